// One level flow for the app, the script runner and the test worlds: starts a level and reacts
// to its end. Until the won and lose panels exist, a won level is followed by the next one and a
// lost one is played again, each after a short pause.
#pragma once

#include "board/level_records.h"

namespace flow {

class UIManager;

class LevelFlow {
public:
    static constexpr double kPauseSeconds = 1.5;

    explicit LevelFlow(UIManager& ui) : ui_(ui) {}

    // Builds the stored mode and level (the tutorial board while "IsTutorialPlayed" is not 1) and
    // starts play; false, logged by the build, when no board could be built.
    bool startLevel();
    // Builds this preset as the level in play, in the stored mode.
    bool startPreset(const board::ColorWaterLevel& preset);
    // The stored level again, from the start (retry).
    void LoadLevel(bool fromMenu);

    // The board was won or lost; play has ended.
    void levelWon();
    void levelLost();
    // A next level or a retry is due.
    bool pending() const;

private:
    void play(bool built);
    void after(void (LevelFlow::*next)());
    void nextLevel();
    void retry();

    UIManager& ui_;
};

}  // namespace flow
