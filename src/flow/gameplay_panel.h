// The gameplay panel (content/ui/GamePlay.json): the mode and level, the moves, the moves left or
// the time left, the star bar and its thresholds in each mode, the stars a win earns, the pause
// button, the no-more-moves notice, and the two notices a level start may bring (a mode unlocked,
// the level-8 extra tube).
#pragma once

#include <string>
#include <vector>

#include "flow/handler_table.h"
#include "flow/panel.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Image;
class Panel;
class PanelGroup;
class Text;
}  // namespace platform

namespace flow {

class GameplayPanel : public Panel {
public:
    explicit GameplayPanel(UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "gameplay"; }
    // Builds the layout on the scene's canvas and finds the widgets.
    void build() override;
    void registerHandlers(HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override;
    // Esc closes the extra-tube gift, else pauses a level in play.
    Back back() override;
    const platform::Panel* panel() const { return panel_; }

    // The widgets, found by name once; none when absent.
    platform::GameObject* gameplayB = nullptr;
    platform::Image* starFillbar = nullptr;
    platform::Text* modeText = nullptr;
    platform::Image* threeStar = nullptr;
    platform::Image* twoStar = nullptr;
    platform::Image* oneStar = nullptr;
    platform::Text* movesText = nullptr;
    platform::Animator* movesTextAnim = nullptr;
    platform::Button* pauseBtn = nullptr;
    platform::GameObject* gpNmmTxt = nullptr;
    // The level-8 gift of an extra tube, with the count it leaves.
    platform::GameObject* gpPowerTutPanel = nullptr;
    platform::Text* gpPowerXtraCount = nullptr;
    std::string goldenStar = "UI/StarGolden";
    std::string greyStar = "UI/StarGrey";
    // Classic thresholds: the most pours that still earn 3, 2, 1 stars.
    int moves3Star = 0, moves2Star = 0, moves1Star = 0;
    // Timed: the limit, the time played and left, and the whole seconds that still earn 3, 2, 1.
    float totalTime = 0, elapsedTime = 0, timeLeft = 0;
    float time3Star = 0, time2Star = 0, time1Star = 0;

    void SetGameplayPanel();
    void SetStarBarAndText();
    void MoveGameplayBar();
    // The interactable flag at once, the alpha in frame steps of `speed` (1 is at once).
    void GamePlayPanelOnOff(bool canClick, float value, float speed);
    // The stars of a level won now.
    int EarnedStars() const;
    // One frame of the Timed countdown; ends the level when the time is used up.
    void countdown(float deltaSeconds);
    // Game seconds until the countdown shows something new (the next whole second, a star
    // lost, the limit); infinity outside Timed play.
    double secondsToNextTick() const;
    void UI_Game_ClosePowerTut();
    bool giftShown() const;

private:
    void greyStars(int earned);
    void extraTubeGift();
    static constexpr Handler<GameplayPanel> kHandlers[] = {
        {"UI_Game_ClosePowerTut", &GameplayPanel::UI_Game_ClosePowerTut},
    };

    const platform::Panel* panel_ = nullptr;
};

}  // namespace flow
