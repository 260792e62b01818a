// UIManager: the one manager of every panel and of the game flow's reactions. It is declared
// once, here, because the board is the lowest layer that calls it; its members are defined in
// the folder of the subsystem that owns them (board/ for what the board needs now, levels/ for
// the hint search, flow/ and economy/ as they grow).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace board {

class TubeController;

// A candidate pour of the hint search.
struct Move {
    platform::Handle<TubeController> source;
    platform::Handle<TubeController> destination;
};

class UIManager : public platform::Behaviour {
public:
    static platform::Handle<UIManager> inst;
    static UIManager* instance() { return inst.get(); }

    // A level is in play: gates taps, the countdown and the win and loss flows.
    static bool isGameplaying;
    static bool isAudioOn;
    static std::string lastBtnPressed;
    static std::vector<platform::Handle<TubeController>> blinkingTubes;
    // Moves allowed (set at level start) and used (+1 per pour, -1 per undo).
    static float totalMoves;
    static int movesUsed;
    static int RemainingMoves() { return static_cast<int>(totalMoves - static_cast<float>(movesUsed)); }
    static void resetStatics();

    std::vector<Move> availableMoves;
    int tubesAdded = 0;
    bool isWonPanelOpened = false;
    // Classic thresholds: the most pours that still earn 3, 2, 1 stars.
    int moves3Star = 0, moves2Star = 0, moves1Star = 0;

    // Widgets of the gameplay panel (content/ui/GamePlay.json), found by name once at set-up;
    // none when absent.
    platform::GameObject* gameplayB = nullptr;
    platform::Image* starFillbar = nullptr;
    platform::Text* modeText = nullptr;
    platform::Image* threeStar = nullptr;
    platform::Image* twoStar = nullptr;
    platform::Image* oneStar = nullptr;
    platform::Text* movesText = nullptr;
    platform::Animator* movesTextAnim = nullptr;
    // The key slots, filled left to right as keys are collected.
    std::vector<platform::GameObject*> keys;
    platform::Button* skipBtn = nullptr;
    platform::Button* undoBtn = nullptr;
    platform::Button* xtratubeBtn = nullptr;
    platform::Button* hintBtn = nullptr;
    platform::Text* hintCountText = nullptr;
    platform::Button* pauseBtn = nullptr;
    platform::GameObject* gpNmmTxt = nullptr;
    platform::GameObject* nmmPanel = nullptr;
    platform::GameObject* losePanel = nullptr;
    platform::Animator* tutorialAnim = nullptr;
    std::string goldenStar = "UI/StarGolden";
    std::string greyStar = "UI/StarGrey";
    // The background theme's world sprite, and the celebration at a completed tube.
    platform::GameObject* bgTheme = nullptr;
    std::string tubeConfetti = "Templates/TubeConfetti";

    // The gameplay panel.
    void SetGameplayPanel();
    void SetStarBarAndText();
    void MoveGameplayBar();
    void SetHintCount();
    // The hint search and dead-end check.
    void GetHintMove(bool show);
    static bool CheckSingleColorToEmpty(const TubeController& source, const TubeController& destin);
    static bool CheckSingleToManyColor(const TubeController& source, const TubeController& destin);
    int SingleToSingleColReturn() const;
    int ManyToSingleColReturn() const;
    // Board-facing members.
    void GameWon(bool isSkipped);
    void GameLose();
    void ShowNoMorePanel();
    void KeyPicked(platform::GameObject* keyObj);
    void AnimatePickedKey(platform::Transform& keyTrans);
    void SetGameplayKeys();
    void AddXtraTubeInLevel();
    void SetThemeScale(float camOrthoSize);
    bool IsPointerOverUIElement() const;
    void BlastTubeConfetti(platform::Vec3 position);

    static constexpr const char* kGamePlayLayout = "GamePlay";

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    void findGamePlayWidgets();
};

}  // namespace board
