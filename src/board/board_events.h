// What the board announces to the layers above it. The board raises each signal at the moment the
// game's rules name; the game flow, the hint search and the economy subscribe. The board never
// knows who listens.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace platform {
class GameObject;
}

namespace board {

struct BoardEvents {
    // Moves used or allowed changed (a pour began, an undo gave one back).
    static inline platform::Signal<> movesChanged;
    // A tube was completed and shines; the celebration belongs at its position.
    static inline platform::Signal<platform::Vec3> tubeCompleted;
    // Liquid first flowed into or out of the tube carrying the level's key.
    static inline platform::Signal<platform::GameObject*> keyPicked;
    // The camera took a board's size (half the visible height).
    static inline platform::Signal<float> cameraSized;
    // A pour that may finish the level holds the pause button (false), and lets it go (true).
    static inline platform::Signal<bool> pauseAllowed;
    // The tutorial moved on to this step; its words changed to this text (empty: unchanged).
    static inline platform::Signal<int, const std::string&> tutorialStepped;
    // The tutorial board was built.
    static inline platform::Signal<> tutorialBuilt;
    // A pour ended with the board at rest and colours left to sort: time to look for moves.
    static inline platform::Signal<> settled;
    // Every colour is sorted (false: played out; the flow may also end a level by a skip).
    static inline platform::Signal<bool> won;
    // No moves left in a mode that counts them.
    static inline platform::Signal<> lost;
    // Another background theme was chosen (its number); the background is redrawn with it.
    static inline platform::Signal<int> themeChosen;

    static void clear() {
        movesChanged.clear();
        tubeCompleted.clear();
        keyPicked.clear();
        cameraSized.clear();
        themeChosen.clear();
        pauseAllowed.clear();
        tutorialStepped.clear();
        tutorialBuilt.clear();
        settled.clear();
        won.clear();
        lost.clear();
    }
};

}  // namespace board
