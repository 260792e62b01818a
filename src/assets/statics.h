// Every layer's statics reset in one call: a run, a test world or a command starts and ends with
// them clean. Hold a GameStatics for the length of the run.
#pragma once

namespace assets {

void resetGameStatics();

struct GameStatics {
    GameStatics() { resetGameStatics(); }
    ~GameStatics() { resetGameStatics(); }
    GameStatics(const GameStatics&) = delete;
    GameStatics& operator=(const GameStatics&) = delete;
};

}  // namespace assets
