/*
 * Runs a sort as a frame-by-frame routine over two parallel lists, the plain tubes and the handles
 * of their board tubes, matched by index. Starting fills both lists and launches the routine,
 * which picks a sender, stores its top colour in `currColorVal` and then asks for a receiver,
 * handed back through `receTube`. That colour must be set before the search, since the matching
 * reads it.
 */
#include "levels/sort_algo.h"

#include "board/colors.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "levels/random_int_array.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"

namespace levels {

using board::TubeController;

Tube::Tube(int c1, int c2, int c3, int c4) {
    for (const int c : {c1, c2, c3, c4}) {
        if (c <= 0) break;
        tube.push_back(c);
    }
}

// Counts runs, not distinct colours: 1, 2, 1 gives 3.
int Tube::TubeColors() const {
    int runs = 0;
    int last = 0;
    for (const int c : tube) {
        if (c != 0 && c != last) {
            ++runs;
            last = c;
        }
    }
    return runs;
}

bool Tube::IsTubeSorted() const {
    return tube.size() >= 4 && tube[0] == tube[1] && tube[1] == tube[2] && tube[2] == tube[3];
}

// Replaces any seed given earlier, so `useSeed` counts only after this has run.
void SortAlgo::awake() { rnd.seed(clockSeed(engine().clock())); }

void SortAlgo::start() {
    board::LevelManager* level = board::LevelManager::instance();
    // Without a level manager the goal is 0, which the routine meets at its first check, ending
    // with 0 moves.
    colorToSort = level ? level->colorsToSort : 0;
    GetAllTubes();
    routine_ = startRoutine(SortWater());
}

bool SortAlgo::isRunning() const { return routine_ != 0 && engine().routines().isRunning(routine_); }

void SortAlgo::GetAllTubes() {
    tcs.clear();
    tubes.clear();
    // Both point into the list just cleared and would dangle once it is refilled.
    senderTube = receTube = nullptr;
    for (TubeController* tube : scene().findObjectsOfType<TubeController>()) {
        tcs.push_back(platform::handleTo(*tube));
        tubes.emplace_back(static_cast<int>(tube->GetColorIndex(1)), static_cast<int>(tube->GetColorIndex(2)),
                           static_cast<int>(tube->GetColorIndex(3)), static_cast<int>(tube->GetColorIndex(4)));
    }
}

int SortAlgo::indexOf(const Tube* tube) const {
    if (!tube || tubes.empty() || tube < tubes.data() || tube >= tubes.data() + tubes.size()) return -1;
    return static_cast<int>(tube - tubes.data());
}

TubeController* SortAlgo::boardTube(const Tube* tube) {
    const int index = indexOf(tube);
    return index < 0 || index >= static_cast<int>(tcs.size()) ? nullptr : tcs[static_cast<size_t>(index)].get();
}

// An empty tube has no runs and a full one-colour tube is already sorted, so a match has room for
// a portion.
Tube* SortAlgo::firstOneRunMatch(const Tube& sendTube) {
    for (Tube& t : tubes)
        if (&t != &sendTube && t.TubeColors() == 1 && t.TopColorVal() == currColorVal && !t.IsTubeSorted()) return &t;
    return nullptr;
}

void SortAlgo::TubeTryCategSwitch(const Tube& sendTube) {
    receTube = firstOneRunMatch(sendTube);
    if (!receTube) {
        engine().log().info("rece is null");
        receTube = firstOneRunMatch(sendTube);
    }
}

// Prefers a tube holding only the current colour, then an empty one, and last a mixed tube with
// that colour on top and room left.
void SortAlgo::GetReceiverTube(const Tube& sendTube) {
    receTube = nullptr;
    if (sendTube.TubeColors() == 1)
        TubeTryCategSwitch(sendTube);
    else
        receTube = firstOneRunMatch(sendTube);
    if (receTube) return;
    for (Tube& t : tubes)
        if (t.IsTubeEmpty()) {
            receTube = &t;
            return;
        }
    for (Tube& t : tubes) {
        if (t.TubeColors() >= 2 && t.TopColorVal() == currColorVal && t.TopIndex() < 4) {
            if (&t == &sendTube) return;
            receTube = &t;
            engine().log().info("more color=" + std::to_string(t.TopColorVal()) + "<=>" + std::to_string(currColorVal));
            return;
        }
    }
}

platform::Routine SortAlgo::SortWater() {
    moves = 0;
    sortedColors = 0;
    platform::Log& log = engine().log();
    for (;;) {
        if (sortedColors == colorToSort || moves >= kMoveCap) {
            log.info("Estimated min moves=>" + std::to_string(moves));
            done_ = true;
            co_return;
        }
        // Each pass yields here first, so the `continue` paths below cannot spin within one frame.
        co_await platform::nextFrame();

        std::vector<Tube*> candidates;
        for (Tube& t : tubes)
            if (!t.IsTubeEmpty() && t.TubeColors() >= 2 && !t.IsTubeSorted()) candidates.push_back(&t);
        // With no mixed tube left, the previous sender stays chosen.
        if (!candidates.empty())
            senderTube = candidates[static_cast<size_t>(rnd.range(0, static_cast<int>(candidates.size())))];
        log.info("NewSenderTube=>" + std::to_string(indexOf(senderTube)));
        if (!senderTube) continue;
        // The run count limits the portions taken in this turn: 1, 2, 2, 3 has three runs, so at
        // most 3, 2 and 2 leave.
        int totalColor = senderTube->TubeColors();
        if (totalColor <= 0) continue;
        co_await platform::nextFrame();

        for (;;) {
            // Read again for each portion, as the last removal may have bared another colour.
            currColorVal = senderTube->TopColorVal();
            GetReceiverTube(*senderTube);
            if (!receTube) break;

            senderTube->RemoveLastEntity();
            if ((tc = boardTube(senderTube))) {
                --tc->filledColors;
                if (tc->data && tc->data->anim) tc->data->anim->setTrigger("Start_" + std::to_string(tc->filledColors));
            }
            receTube->SetColorOnIndex(currColorVal);
            if ((tc = boardTube(receTube))) {
                // The old count is the position to fill, so it rises only afterwards: with 2
                // filled, position 2 is set and "Start_3" fires.
                tc->SetColorOnIndex(std::max(tc->filledColors, 0), board::Colors::GetColor(currColorVal, &log));
                ++tc->filledColors;
                if (tc->data && tc->data->anim) tc->data->anim->setTrigger("Start_" + std::to_string(tc->filledColors));
            }
            tc = nullptr;
            ++moves;

            if (receTube->IsTubeSorted()) {
                ++sortedColors;
                receTube = nullptr;
                break;
            }
            receTube = nullptr;
            --totalColor;
            if (senderTube->TubeColors() >= 1 && totalColor > 0) {
                co_await platform::nextFrame();
                continue;
            }
            break;
        }
    }
}

}  // namespace levels
