// The won panel (content/ui/Won.json): the stars of the win pop in one by one, the progression
// bar fills, the multiplier meter swings, and the coins fly to the counter when the player
// collects them; then the next level follows through the level flow.
//
// What a win stores is written in one commit when the panel fills (best stars, chest stars,
// bank gems, the unlock, the progression, the completed mode, the two win counts); the coins
// are stored whole, with the win they pay for, when the player collects them, before any coin
// flies, so a closed panel, a quit or a crash never loses what was earned.
#pragma once

#include <vector>

#include "flow/handler_table.h"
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

class WonPanel {
public:
    static constexpr const char* kLayout = "Won";
    static constexpr double kFirstWait = 0.7;   // real seconds before the panel fills
    static constexpr double kStarsWait = 0.5;   // game seconds before the stars pop
    static constexpr double kBarWait = 1.0;     // real seconds before the bar fills
    static constexpr double kBarSeconds = 1.0;
    static constexpr double kGiveDelay = 0.1;

    explicit WonPanel(UIManager& ui) : ui_(ui) {}

    void build(const WinRewards& rewards);
    void registerHandlers(HandlerRegistry& registry) { registry.add(*this, kHandlers); }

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

    // Coins this win pays, and whether the skip path brought it here.
    int wpEarnedGems = 0;
    bool isRewardedAdSeen = false;

    // The win flow once play has ended: the panel opens and fills.
    void open(bool isLevelSkiped);
    void AfterWonInter(bool isLevelSkiped);
    platform::Routine GameWon2(bool isLevelSkiped);
    void GameWon3(float currVal);
    void SetEarnedCoin_WP(int val);
    void Give_X_Reward();
    // Stores this win's coins unless they were paid already; true when it paid now.
    bool payCoins();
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

    UIManager& ui_;
    WinRewards rewards_;
    platform::RoutineId fill_ = 0, stars_ = 0;
    // The number of the win on show ("WonLvls" once it is stored), which its coins pay for.
    int winNumber_ = 0;
};

}  // namespace flow
