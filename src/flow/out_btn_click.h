// OutBtnClick: the menu's age notice and retry panels (content/ui/AgeRetry.json). The privacy
// shortcut `yszcBtn` and `retryBtn` start hidden; the age badge on the menu opens the age notice.
#pragma once

#include "flow/handler_table.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class OutBtnClick {
public:
    static constexpr const char* kLayout = "AgeRetry";

    explicit OutBtnClick(UIManager& ui) : ui_(ui) {}

    void build();
    void registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

    // The layer holding them, shown only while one of its panels is.
    platform::GameObject* layer = nullptr;
    platform::GameObject* yszcBtn = nullptr;
    platform::GameObject* retryBtn = nullptr;
    platform::GameObject* retryPanel = nullptr;
    platform::GameObject* agePanel = nullptr;

    // A tap on yszcBtn does nothing.
    void YszcBtnClick() {}
    void RetryBtnClick();
    void CloseRetryPanel();
    void OpenAgePanel();
    void CloseAgePanel();

private:
    void show(platform::GameObject* panel, bool on);

    static constexpr Handler<OutBtnClick> kHandlers[] = {
        {"YszcBtnClick", &OutBtnClick::YszcBtnClick},
        {"RetryBtnClick", &OutBtnClick::RetryBtnClick},
        {"CloseRetryPanel", &OutBtnClick::CloseRetryPanel},
        {"OpenAgePanel", &OutBtnClick::OpenAgePanel},
        {"CloseAgePanel", &OutBtnClick::CloseAgePanel},
    };

    UIManager& ui_;
};

}  // namespace flow
