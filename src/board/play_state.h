// The flags of play that the board reads and the game flow sets: a level is in play, sound is on,
// the button debounce, the tubes showing a hint and the last hint search's moves. The game flow's
// coordinator shows them under its own names.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace board {

class TubeController;

// A candidate pour of the hint search.
struct Move {
    platform::Handle<TubeController> source;
    platform::Handle<TubeController> destination;
};

struct PlayState {
    // A level is in play: gates taps, the countdown and the win and loss flows.
    static inline bool isGameplaying = false;
    static inline bool isAudioOn = true;
    static inline std::string lastBtnPressed = "PlayBtn";
    static inline std::vector<platform::Handle<TubeController>> blinkingTubes;
    static inline std::vector<Move> availableMoves;

    static void reset() {
        isGameplaying = false;
        isAudioOn = true;
        lastBtnPressed = "PlayBtn";
        blinkingTubes.clear();
        availableMoves.clear();
    }
};

}  // namespace board
