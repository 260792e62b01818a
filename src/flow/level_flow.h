// One level flow for the app, the script runner and the test worlds: starts a level at once or
// behind the screen fade. How a level ends is the won and lose panels' business; both lead back
// here.
#pragma once

#include <functional>
#include <optional>

#include "board/level_records.h"

namespace flow {

class UIManager;

class LevelFlow {
public:
    explicit LevelFlow(UIManager& ui) : ui_(ui) {}

    // Builds the stored mode and level (the tutorial board while "IsTutorialPlayed" is not 1) and
    // starts play at once; false, logged by the build, when no board could be built.
    bool startLevel();
    // Builds this preset as the level in play, in the stored mode.
    bool startPreset(const board::ColorWaterLevel& preset);
    // Starts the stored level: from the menu at once, otherwise behind the screen fade (after
    // the review prompt, when one is due). From the menu, true when the board was built.
    bool LoadLevel(bool isMainmenu);

    // The review prompt's panel, when there is one: shown instead of the level when a prompt is
    // due; its buttons call LoadLevel(false) again.
    std::function<void()> showReviewPanel;
    bool reviewPromptDue() const;

private:
    bool build();
    void endLastLevel();
    void play(bool hideMenu = true);

    UIManager& ui_;
    // The last board that was built, to fall back on when a build fails.
    std::optional<board::ColorWaterLevel> lastBuilt_;
};

}  // namespace flow
