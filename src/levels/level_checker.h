// The preset checker of the authoring scene: walks its boards one tube a frame and reports every
// board that breaks a playable level's rules (a tube already complete, a colour not four times,
// not exactly two tubes more than colours) as "Something went wrong with Level=>NAME".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/colors.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace board {
class LevelManager;
}

namespace levels {

struct TubeColors {
    board::ColorNames colName = board::ColorNames::Empty;
    int val = 0;
    TubeColors(board::ColorNames colName, int val) : colName(colName), val(val) {}
};

class LevelChecker : public platform::Behaviour {
public:
    std::vector<platform::Handle<board::LevelManager>> levels;
    std::string lvlChecking;
    std::vector<TubeColors> allColors;
    // The host's pause, called with each report; the command line has none.
    std::function<void()> pause;

    int reports() const { return reports_; }
    bool done() const { return done_; }

    // Frame hooks.
    void start() override;

private:
    platform::Routine checkLevels();
    void report(const std::string& name);
    void tally(board::ColorNames color);

    int reports_ = 0;
    bool done_ = false;
};

}  // namespace levels
