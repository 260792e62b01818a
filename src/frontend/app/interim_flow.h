// Until the game flow has its own panels: a level in play is started straight away, a won level is
// followed by the next one and a lost level is played again, each after a short pause. Lives apart
// so the game flow can take its place by deleting this file.
#pragma once

namespace platform {
class Engine;
}

namespace frontend {

// Builds the board of the stored mode and level (the tutorial board while "IsTutorialPlayed" is
// not 1) the way the game does, and starts play. False, logged by the game, when no board could be
// built.
bool startLevel(platform::Engine& engine);

class InterimFlow {
public:
    static constexpr double kPauseSeconds = 1.5;

    // Once a frame, after the engine's step; counts real time.
    void afterFrame(platform::Engine& engine);

    bool waiting() const { return waited_ > 0; }

private:
    double waited_ = 0;
};

}  // namespace frontend
