// OutBtnClick: the menu's age notice and retry panels (content/ui/AgeRetry.json). The privacy
// shortcut `yszcBtn` and `retryBtn` start hidden; the age badge on the menu opens the age notice.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class OutBtnClick : public Panel {
public:
    static constexpr const char* kLayout = "AgeRetry";

    explicit OutBtnClick(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "age and retry"; }
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override;
    // Esc closes the age notice, else the retry panel.
    Back back() override;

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

};

}  // namespace flow
