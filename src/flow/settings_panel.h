// The settings panel (content/ui/Settings.json): sound, music and vibration toggles, the social
// pages (each pays its coins once), contact, privacy and share.
#pragma once

#include <string>

#include "flow/app_settings.h"
#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace data::fly_ins {
class CoinsCollector;
}

namespace flow {

class UIManager;

// The player's choices live in the PrefStore, not here. A toggle button flips its stored value,
// UIManager::SetSettingsPanel carries that to the statics and then calls refresh(), which paints
// it. build() must run first to fill the settings and the widget pointers.
class SettingsPanel : public Panel {
public:
    static constexpr const char* kLayout = "Settings";
    static constexpr const char* kShareText =
        "I love this puzzle game, helps me sharpen my brain. Play with me now! Download it from here: ";
    // Kept as plain text; contactLink() encodes it for the link.
    static constexpr const char* kMailSubject = "Vialora Support";

    explicit SettingsPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "settings"; }
    // Reads the app's links and rewards (content/settings.json) and builds the layout.
    void build() override;
    bool isOpen() const override { return shown(); }
    Back back() override;
    // Two tables are needed because the method signatures differ: one holds methods without an
    // argument, the other those taking a string.
    void registerHandlers(HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kTextHandlers);
    }

    // Not owned. This and the other widget pointers are null until build() finds them, and stay
    // null if the layout has no such widget, so test before use.
    platform::GameObject* settingsPanelB = nullptr;
    platform::Image* audioToggleImageB = nullptr;
    platform::Image* musicToggleImageB = nullptr;
    platform::Image* hapticsToggleImageB = nullptr;
    // refresh() assigns these names to the toggle images, so a changed name shows from the next
    // refresh().
    std::string toggleOnSprite = "UI/ToggleOn";
    std::string toggleOffSprite = "UI/ToggleOff";
    platform::GameObject* fbBarB = nullptr;
    platform::GameObject* instaBarB = nullptr;
    // Null makes social() credit the wallet directly, without a flight.
    data::fly_ins::CoinsCollector* fbCollector = nullptr;
    data::fly_ins::CoinsCollector* instaCollector = nullptr;
    // A copy of UIManager's settings, taken at the start of build().
    AppSettings settings;

    // The toggles' sprites and the reward marks, from the statics and the stored flags.
    void refresh();
    // False when the layout was not loaded.
    bool shown() const;

    void UI_Main_Settings();
    void UI_Settings_CloseBtn();
    void UI_Setting_AudioBtn();
    void UI_Setting_MusicBtn();
    void UI_Setting_HapticsBtn();
    void UI_Setting_FacebookBtn();
    void UI_Setting_InstaBtn();
    void UI_Settings_ContactUs();
    void UI_Privacy_OpenUrl(const std::string& url);
    void UI_Won_Share();

    std::string contactLink() const;

private:
    static constexpr Handler<SettingsPanel> kHandlers[] = {
        {"UI_Main_Settings", &SettingsPanel::UI_Main_Settings},
        {"UI_Settings_CloseBtn", &SettingsPanel::UI_Settings_CloseBtn},
        {"UI_Setting_AudioBtn", &SettingsPanel::UI_Setting_AudioBtn},
        {"UI_Setting_MusicBtn", &SettingsPanel::UI_Setting_MusicBtn},
        {"UI_Setting_HapticsBtn", &SettingsPanel::UI_Setting_HapticsBtn},
        {"UI_Setting_FacebookBtn", &SettingsPanel::UI_Setting_FacebookBtn},
        {"UI_Setting_InstaBtn", &SettingsPanel::UI_Setting_InstaBtn},
        {"UI_Settings_ContactUs", &SettingsPanel::UI_Settings_ContactUs},
        {"UI_Won_Share", &SettingsPanel::UI_Won_Share},
    };
    // The name must match the one build() sets on the privacy button.
    static constexpr TextHandler<SettingsPanel> kTextHandlers[] = {
        {"UI_Privacy_OpenUrl", &SettingsPanel::UI_Privacy_OpenUrl},
    };

    void social(const std::string& link, bool facebook);

};

}  // namespace flow
