// The shipped levels: a seeded, repeatable pipeline that deals candidate boards, proves their
// minimum with the exact solver and picks, level by level, boards that follow a difficulty curve.
//
// The curve: colours grow from 2 towards 14 as 2 + 12 (1 - e^(-n / scale)) for level n (a
// shorter scale for Timed, a lower ceiling for Hard, where the limit is the minimum itself);
// every tenth level is a beat (one colour more and the hardest of its candidates), every fifth a
// breather (one colour fewer). Within a level the candidate nearest to the target share of its
// colour count's pour range is taken.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/content_files.h"

namespace levels {

struct ModePlan {
    std::string mode;
    int levels = 0;
    double scale = 250;    // levels for the colours to cover ~63 % of their climb
    int maxColors = 14;
    int minColors = 2;
};

struct PipelineOptions {
    std::uint64_t seed = 20261223;
    int candidates = 4;  // boards proven per level, the pick among them
    int threads = 0;     // 0: one per core
};

// The colours of level `n` (1-based) and whether it is a beat or a breather.
int colorsForLevel(const ModePlan& plan, int n);
bool isBeat(int n);
// Seconds a level's reference time takes for `pours`: 8 s plus 3 s per pour.
float referenceTime(int pours);
// Every fifth level from the 10th carries a key.
bool carriesKey(int n);

// Builds every level of the plan. `progress(done)` is called as levels complete; `stop` ends the
// run early (the result is then incomplete and `error` says so).
board::Loaded<board::PresetBook> buildMode(const ModePlan& plan, const PipelineOptions& options,
                                           const std::function<void(int done)>& progress,
                                           const std::atomic<bool>* stop = nullptr);

// The checks every shipped level passes; empty when it does, else one line per problem.
std::vector<std::string> checkLevel(const board::ColorWaterLevel& level);

}  // namespace levels
