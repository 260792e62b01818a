// The privacy notice (content/ui/Privacy.json): over the menu until the player accepts it once
// ("PrivacyAccepted" 1); it links to the privacy page.
#pragma once

#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/signal.h"

namespace platform {
class GameObject;
}

namespace flow {

class UIManager;

class PrivacyPanel : public Panel {
public:
    static constexpr const char* kLayout = "Privacy";

    explicit PrivacyPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "privacy"; }
    // Built hidden; it shows with the menu until accepted and goes when the menu does.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override { return shown(); }
    // Only accepting it closes it.
    Back back() override { return Back::Refused; }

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

    platform::Subscription menu_;
};

}  // namespace flow
