// The privacy notice (content/ui/Privacy.json): over the menu until the player accepts it once
// ("PrivacyAccepted" 1); it links to the privacy page.
#pragma once

#include "flow/handler_table.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class PrivacyPanel {
public:
    static constexpr const char* kLayout = "Privacy";

    explicit PrivacyPanel(UIManager& ui) : ui_(ui) {}

    void build();
    void registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

    platform::GameObject* privacyPanel = nullptr;

    void showIfDue();
    // It belongs to the menu: it goes when the menu does.
    void hide();
    bool shown() const;
    void UI_Privacy_Accept();

private:
    static constexpr Handler<PrivacyPanel> kHandlers[] = {
        {"UI_Privacy_Accept", &PrivacyPanel::UI_Privacy_Accept},
    };

    UIManager& ui_;
};

}  // namespace flow
