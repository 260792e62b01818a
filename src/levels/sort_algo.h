// The move-count estimate of the authoring scene: a greedy, partly random sorting played on plain
// copies of the board's tubes, one portion a frame and mirrored on the board, whose portion moves
// (capped at 50) are logged as "Estimated min moves=>N".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/services/random.h"

namespace board {
class TubeController;
}

namespace levels {

// One tube's colour numbers, bottom first.
struct Tube {
    std::vector<int> tube;

    Tube() = default;
    // Stops before the first value that is 0 or less.
    Tube(int c1, int c2, int c3, int c4);

    // Runs of equal colours, bottom to top.
    int TubeColors() const;
    int TopColorVal() const { return tube.empty() ? 0 : tube.back(); }
    bool IsTubeSorted() const;
    bool IsTubeEmpty() const { return tube.empty(); }
    int TopIndex() const { return static_cast<int>(tube.size()); }
    bool SetColorOnIndex(int color) {
        tube.push_back(color);
        return true;
    }
    void RemoveLastEntity() {
        if (!tube.empty()) tube.pop_back();
    }
};

class SortAlgo : public platform::Behaviour {
public:
    static constexpr int kMoveCap = 50;

    std::vector<Tube> tubes;
    int moves = 0;
    // Point into `tubes`, which does not change size once filled.
    Tube* senderTube = nullptr;
    Tube* receTube = nullptr;
    int currColorVal = 0;
    int colorToSort = 0;
    int sortedColors = 0;
    std::vector<platform::Handle<board::TubeController>> tcs;
    board::TubeController* tc = nullptr;
    platform::Random rnd{0};

    // Repeatable choices instead of clock-seeded ones; call before the solver starts.
    void useSeed(std::uint64_t seed) { rnd.seed(seed); }

    void GetAllTubes();
    void GetReceiverTube(const Tube& sendTube);
    void TubeTryCategSwitch(const Tube& sendTube);
    platform::Routine SortWater();

    bool isRunning() const;
    // The routine logged its estimate and ended.
    bool done() const { return done_; }

    // Frame hooks.
    void awake() override;
    void start() override;

private:
    int indexOf(const Tube* tube) const;
    Tube* firstOneRunMatch(const Tube& sendTube);
    board::TubeController* boardTube(const Tube* tube);

    platform::RoutineId routine_ = 0;
    bool done_ = false;
};

}  // namespace levels
