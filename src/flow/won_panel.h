// The won panel (content/ui/Won.json): the stars of the win pop in one by one, the progression
// bar fills, the multiplier meter swings, and the coins fly to the counter when the player
// collects them; then the next level follows through the level flow.
//
// What a win stores is written in one commit when the panel fills (best stars, chest stars,
// bank gems, the unlock, the progression, the completed mode, the two win counts and the base
// coins); the multiplier's extra is stored when the multiplier is taken. Each is marked paid by
// its own key, so a closed window, a quit or a crash never loses what was earned and nothing
// pays twice. Stored coins stay "in flight" on the counters until the player collects them.
#pragma once

#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"
#include "flow/win_rewards.h"
#include "platform/core/routine.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace data::fly_ins {
class CoinsCollector;
}

namespace flow {

class RewardScale;
class UIManager;

class WonPanel : public Panel {
public:
    static constexpr const char* kLayout = "Won";
    static constexpr double kFirstWait = 0.7;   // real seconds before the panel fills
    static constexpr double kStarsWait = 0.5;   // game seconds before the stars pop
    static constexpr double kBarWait = 1.0;     // real seconds before the bar fills
    static constexpr double kBarSeconds = 1.0;
    static constexpr double kGiveDelay = 0.1;

    explicit WonPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "won"; }
    // Reads the win's rewards (content/economy.json) and builds the layout.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override { return shown(); }
    // Next, claim and home lead on; Esc does not.
    Back back() override { return Back::Refused; }

    platform::GameObject* wonPanel = nullptr;
    platform::Animator* wonAnim = nullptr;
    std::vector<platform::Image*> wpEarnedStarsB;
    platform::Text* wpModeTextB = nullptr;
    platform::Image* wpProgBarB = nullptr;
    platform::Text* wpProgTextB = nullptr;
    platform::Animator* wpXRewardAnimB = nullptr;
    RewardScale* rewardScale = nullptr;
    platform::Button* wpXRewardBtnB = nullptr;
    platform::Text* wpXrewardTextB = nullptr;
    platform::Button* wpClaimBtnB = nullptr;
    platform::Text* wpClaimCoinB = nullptr;
    platform::Button* wpNextBtnB = nullptr;
    platform::Text* wpNextBtnTextB = nullptr;
    platform::Button* wpHomeBtn = nullptr;
    platform::GameObject* wpModeDone = nullptr;
    platform::Text* wpCoinText = nullptr;
    data::fly_ins::CoinsCollector* wpXrewardGcB = nullptr;
    data::fly_ins::CoinsCollector* wpNextGcB = nullptr;

    // Coins this win pays.
    int wpEarnedGems = 0;

    // The win flow once play has ended: the panel opens and fills.
    void open(bool isLevelSkiped);
    void AfterWonInter(bool isLevelSkiped);
    platform::Routine GameWon2(bool isLevelSkiped);
    void GameWon3(float currVal);
    void SetEarnedCoin_WP(int val);
    void Give_X_Reward();
    // Coins stored for this win that the counters do not show yet.
    float coinsInFlight() const { return inFlight_; }
    // Closes the panel; the coins it still holds land on the counters.
    void hide();
    bool shown() const;

    void UI_Won_ClaimXRewardBtn();
    void UI_Won_MissBtn();

private:
    static constexpr Handler<WonPanel> kHandlers[] = {
        {"UI_Won_ClaimXRewardBtn", &WonPanel::UI_Won_ClaimXRewardBtn},
        {"UI_Won_MissBtn", &WonPanel::UI_Won_MissBtn},
    };

    void storeWin(bool isLevelSkiped, int level, int stars, int gain, float& currVal);
    void showProgress(float value);
    void meterOn(bool on);
    void holdInFlight(float coins);
    float releaseInFlight();

    WinRewards rewards_;
    platform::RoutineId fill_ = 0, stars_ = 0;
    // The number of the win on show ("WonLvls" once it is stored), which its coins pay for.
    int winNumber_ = 0;
    float inFlight_ = 0;
};

}  // namespace flow
