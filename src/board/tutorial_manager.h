// The tutorial's gate on taps: each tube of the tutorial board lists the steps at which it must
// be tapped.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace board {

class TutorialManager : public platform::Component {
public:
    std::vector<int> vals;

    // The step expected next; back to 1 whenever a tutorial tube is created.
    static inline int tutorialVal = 1;
    // The tube tapped last in the tutorial.
    static inline platform::Handle<TutorialManager> lastTut;
    static void resetStatics() {
        tutorialVal = 1;
        lastTut = {};
    }

    TutorialManager() { tutorialVal = 1; }
};

}  // namespace board
