// The board being played: its colours and limits, its tubes in board order, its state as a value,
// the layout in use, tap input through the camera and hit areas, the recount that declares the
// win, and the extra tube.
#pragma once

#include <vector>

#include "board/board_state.h"
#include "board/level_records.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {
class Camera;
class Collider2D;
}  // namespace platform

namespace board {

class TubeController;

class LevelManager : public platform::Behaviour {
public:
    int colorsToSort = 4;
    int colorsSorted = 0;
    int minMoveToSort = 1;
    float minTimeToSort = 15.0f;
    platform::Camera* mainCam = nullptr;
    platform::Vec2 mousePos;
    platform::Collider2D* hit = nullptr;

    static platform::Handle<LevelManager> inst;
    static std::vector<platform::Handle<TubeController>> tubes;
    static LevelPoseFormat currFormat;
    // The live board's state (one board is played at a time: the one built last).
    static BoardState boardState;
    static LevelManager* instance() { return inst.get(); }
    static void resetStatics();

    void LevelEnabled();
    void ReCountSortedTubes();
    bool IsSending() const;
    bool IsReceiving() const;
    // A tube is lifted or takes part in a pour.
    static bool pouring();
    // Not pouring and no routine waiting: the tubes show the board's state.
    bool atRest() const;
    int RemainColToSort() const { return colorsToSort - colorsSorted; }
    void AddExtraTube();

    // The tubes under the board, in board order; the state follows them.
    void collectTubes();
    // Live tubes of `tubes`, in order.
    static std::vector<TubeController*> liveTubes();

    // Frame hooks.
    void awake() override;
    void start() override;
    void update() override;
    // Taps come as input; nothing changes between them.
    double quietSeconds() const override { return kForever; }

private:
    void applyLayout();
    void setCameraSize(float size);
};

}  // namespace board
