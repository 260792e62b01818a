// The gameplay panel (content/ui/GamePlay.json): the mode and level, the moves or the moves left,
// the star bar and its thresholds in each mode, the pause button, the no-more-moves notice.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Animator;
class Button;
class GameObject;
class Image;
class Panel;
class Text;
}  // namespace platform

namespace flow {

class UIManager;

class GameplayPanel {
public:
    explicit GameplayPanel(UIManager& ui) : ui_(ui) {}

    // Builds the layout on the scene's canvas and finds the widgets; false without either.
    bool build();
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
    std::string goldenStar = "UI/StarGolden";
    std::string greyStar = "UI/StarGrey";
    // Classic thresholds: the most pours that still earn 3, 2, 1 stars.
    int moves3Star = 0, moves2Star = 0, moves1Star = 0;

    void SetGameplayPanel();
    void SetStarBarAndText();
    void MoveGameplayBar();

private:
    UIManager& ui_;
    const platform::Panel* panel_ = nullptr;
};

}  // namespace flow
