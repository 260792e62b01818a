// The settings panel.
#include "flow/settings_panel.h"

#include <string>

#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "data/fly_ins/coins_collector.h"
#include "data/wallet.h"
#include "flow/link_opener.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace flow {
namespace {

// Only 1 is on; anything else stored reads as off, and the next press stores 1.
void flip(platform::PrefStore& prefs, board::keys::IntKey key) { key.set(prefs, key.get(prefs) == 1 ? 0 : 1); }

// Finds a marker widget by name and puts a collector on it that flies coins to `target`. social()
// accepts a null collector, so the result is stored as it comes.
data::fly_ins::CoinsCollector* collectorOn(const platform::Panel& panel, const std::string& name, platform::GameObject* target) {
    return data::fly_ins::CoinsCollector::addTo(panel.findWidget(name), target, 10);
}

}  // namespace

void SettingsPanel::build() {
    // Copied before the layout is loaded, so the links and rewards are filled in even when the
    // next step finds no layout and build() stops early.
    settings = ui_.appSettings();
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    // Without a layout every widget pointer stays null. refresh(), shown() and the button methods
    // test for that, so the panel then simply counts as closed.
    if (!panel) return;
    settingsPanelB = &panel->gameObject();
    audioToggleImageB = panel->findWidget<platform::Image>("audioToggleImageB");
    musicToggleImageB = panel->findWidget<platform::Image>("musicToggleImageB");
    hapticsToggleImageB = panel->findWidget<platform::Image>("hapticsToggleImageB");
    fbBarB = panel->findWidget("fbBarB");
    instaBarB = panel->findWidget("instaBarB");
    if (auto* coins = panel->findWidget<platform::Text>("stCoinText"))
        data::Wallet::addCounter(data::Wallet::kCoins, platform::handleTo(*coins));
    // Both collectors fly to the same icon, the one beside the coin counter.
    platform::GameObject* coinIcon = panel->findWidget("stCoinIcon");
    fbCollector = collectorOn(*panel, "stFbCollector", coinIcon);
    instaCollector = collectorOn(*panel, "stInstaCollector", coinIcon);
    // The marks show what the settings pay.
    if (auto* fbMark = panel->findWidget<platform::Text>("fbBarBText")) fbMark->setText("+" + std::to_string(settings.facebookReward));
    if (auto* instaMark = panel->findWidget<platform::Text>("instaBarBText")) instaMark->setText("+" + std::to_string(settings.instaReward));
    // The link becomes the button's text argument, which is how UI_Privacy_OpenUrl receives its
    // `url`.
    if (auto* privacy = panel->findWidget<platform::Button>("stPrivacyBtn"))
        privacy->setHandler("UI_Privacy_OpenUrl", settings.privacyLink);
    // At this point the toggle statics may not have been read from the store yet. UIManager::start
    // does that later through SetSettingsPanel, which calls refresh() again.
    refresh();
}

// The toggles are painted from UIManager's statics, but the reward marks from the store. After
// writing a toggle's key, call UIManager::SetSettingsPanel, since refresh() alone would paint the
// old state.
void SettingsPanel::refresh() {
    const auto paint = [this](platform::Image* image, bool on) {
        if (image) image->sprite = on ? toggleOnSprite : toggleOffSprite;
    };
    paint(audioToggleImageB, UIManager::isAudioOn);
    paint(musicToggleImageB, UIManager::isMusicOn);
    paint(hapticsToggleImageB, UIManager::isVibrationOn);
    const platform::PrefStore& prefs = ui_.engine().prefs();
    // A mark shows only while its flag is 0, the same test social() uses before paying, so a
    // visible mark means a reward is still due.
    if (fbBarB) fbBarB->setActive(board::keys::FacebookRewarded().get(prefs) == 0);
    if (instaBarB) instaBarB->setActive(board::keys::InstaRewarded().get(prefs) == 0);
}

bool SettingsPanel::shown() const { return settingsPanelB && settingsPanelB->activeSelf(); }

void SettingsPanel::UI_Main_Settings() {
    UIManager::showInterstitial();
    playClick();
    // Repainted before it is switched on, so the panel never appears with outdated toggles or
    // marks.
    refresh();
    if (settingsPanelB) settingsPanelB->setActive(true);
}

// Handled stops the key here, so the panels underneath do not get it as well.
Back SettingsPanel::back() {
    UI_Settings_CloseBtn();
    return Back::Handled;
}

void SettingsPanel::UI_Settings_CloseBtn() {
    playClick();
    if (settingsPanelB) settingsPanelB->setActive(false);
}

void SettingsPanel::UI_Setting_AudioBtn() {
    // flip() changes only the store. SetSettingsPanel then copies the value to the statics and
    // repaints: a stored 1 becomes 0, isAudioOn becomes false and the off sprite appears.
    flip(ui_.engine().prefs(), board::keys::Audio());
    ui_.SetSettingsPanel();
    // After the switch: turning sound on is heard, off is not.
    playClick();
}

void SettingsPanel::UI_Setting_MusicBtn() {
    flip(ui_.engine().prefs(), board::keys::Music());
    // This call also passes the new value to the engine's audio, so the music follows the switch
    // at once.
    ui_.SetSettingsPanel();
    playClick();
}

void SettingsPanel::UI_Setting_HapticsBtn() {
    playClick();
    flip(ui_.engine().prefs(), board::keys::Vibration());
    // Has to come before the pulse below, because it is what copies the new value into
    // HapticsManager::IsVibrationOn.
    ui_.SetSettingsPanel();
    // Felt only when switched on.
    if (board::HapticsManager* haptics = board::HapticsManager::instance()) haptics->DoHaptics_Heavy();
}

// Opens the page on every press and pays only while that page's flag is 0. `facebook` picks the
// flag, reward, collector and mark together, so the four must stay matched.
void SettingsPanel::social(const std::string& link, bool facebook) {
    playClick();
    openContentLink(ui_.engine(), link);
    platform::PrefStore& prefs = ui_.engine().prefs();
    const board::keys::IntKey flag = facebook ? board::keys::FacebookRewarded() : board::keys::InstaRewarded();
    if (flag.get(prefs) == 0) {
        const int reward = facebook ? settings.facebookReward : settings.instaReward;
        data::fly_ins::CoinsCollector* collector = facebook ? fbCollector : instaCollector;
        // The coins and the flag together: a crash pays once or not at all.
        prefs.transaction([&] {
            // Either branch credits `reward` through the prefs the transaction runs on. Without a
            // collector only the flight is lost, not the coins.
            if (collector)
                collector->payAndFly(prefs, static_cast<float>(reward));
            else
                data::Wallet::AddCurrency(prefs, static_cast<float>(reward), data::Wallet::kCoins);
            // From now on the test above fails: with a reward of 50 the first press adds 50, and a
            // second one just opens the page.
            flag.set(prefs, 1);
        });
    }
    // Outside the test on purpose of order: the mark is hidden after a payment and also when the
    // reward had been paid before.
    if (platform::GameObject* mark = facebook ? fbBarB : instaBarB) mark->setActive(false);
}

void SettingsPanel::UI_Setting_FacebookBtn() { social(settings.facebookLink, true); }

void SettingsPanel::UI_Setting_InstaBtn() { social(settings.instagramLink, false); }

std::string SettingsPanel::contactLink() const {
    // The subject has a space, which a mailto link cannot carry as it is, so "Vialora Support"
    // goes in as "Vialora%20Support". The body is left empty for the player.
    return "mailto:" + settings.supportAddress + "?subject=" + percentEncode(kMailSubject) + "&body=";
}

void SettingsPanel::UI_Settings_ContactUs() {
    playClick();
    openContentLink(ui_.engine(), contactLink());
}

void SettingsPanel::UI_Privacy_OpenUrl(const std::string& url) {
    playClick();
    openContentLink(ui_.engine(), url);
}

void SettingsPanel::UI_Won_Share() {
    playClick();
    // The callback may run after this method has returned, so it holds the engine's log and not
    // `this`.
    platform::Log* log = &ui_.engine().log();
    ui_.engine().services().share.shareText(std::string(kShareText) + settings.downloadLink,
                                            [log](const platform::ShareResult& result) {
                                                log->info("Share result===>" + result.result +
                                                          ", selected app===>" + result.chosenApp);
                                            });
}

}  // namespace flow
