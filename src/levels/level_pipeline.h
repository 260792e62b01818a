// The shipped levels: a seeded, repeatable pipeline that deals candidate boards, proves their
// minimum with the exact solver, measures their difficulty along optimal play and picks, level by
// level, boards that follow a difficulty curve.
//
// The curve: colours climb from `minColors` to `maxColors` as ln(1 + (n - 1) / a) /
// ln(1 + (peakLevel - 1) / a), a = peakLevel / 12 (quick at first, slower up to the peak), then
// hold; every tenth level is a beat (one colour more, the hardest
// candidate by the measure), every fifth a breather (one colour fewer, the easiest). The other
// levels take the candidate at a rank of the measure that rises through the mode, from more
// candidates late in the mode, and, past 40 % of the mode, more and more boards with a single
// empty tube (up to 12 %, the hardest of their candidates); every 50th level from the 75th is a
// breather with three empty tubes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/content_files.h"

namespace levels {

struct ModePlan {
    std::string mode;
    int levels = 0;
    int peakLevel = 1150;  // the first level at the top colour count
    int maxColors = 14;
    int minColors = 2;
};

struct PipelineOptions {
    std::uint64_t seed = 20261223;
    int candidates = 4;      // boards proven per level early in the mode
    int lateCandidates = 10;  // ... and at its end
    int threads = 0;         // 0: one per core
};

// The colours of level `n` (1-based) and whether it is a beat or a breather.
int colorsForLevel(const ModePlan& plan, int n);
bool isBeat(int n);
bool isBreather(int n);
// Empty tubes of level `n`: 2, 1 (from 40 % of the mode on, a share of the ordinary levels
// rising to 12 %) or 3 (every 50th level from the 75th, a breather).
int emptyTubesForLevel(const ModePlan& plan, int n);

// The limits, all from the proven minimum `proven`:
// the room above the minimum: max(2, ceil(0.1 x proven)) pours, none for a perfect-play level;
int movesMargin(int proven, bool perfectPlay);
// minMovesToSort (Hard's limit, Classic's three stars): proven + margin;
int movesToSort(int proven, bool perfectPlay);
// minTimeToSort: 3 s + 1.75 s per pour of minMovesToSort (three stars; Timed's limit is four
// times it, 7 s a pour and 12 s to look).
float referenceTime(int minMovesToSort);
// Perfect play (no room) only on small Hard beats: proven minimum at most 16.
bool isPerfectPlay(const std::string& mode, int n, int proven);
// Every fifth level from the 10th carries a key.
bool carriesKey(int n);

// Builds every level of the plan. `progress(done)` is called as levels complete; `stop` ends the
// run early (the result is then incomplete and `error` says so). `used` holds the canonical forms
// of boards already shipped (other modes); the new levels never repeat one and are added to it.
board::Loaded<board::PresetBook> buildMode(const ModePlan& plan, const PipelineOptions& options,
                                           const std::function<void(int done)>& progress,
                                           const std::atomic<bool>* stop = nullptr,
                                           std::set<std::string>* used = nullptr);

// The checks every shipped level passes; empty when it does, else one line per problem.
std::vector<std::string> checkLevel(const board::ColorWaterLevel& level);

}  // namespace levels
