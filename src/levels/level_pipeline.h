// The shipped levels: a seeded, repeatable pipeline that deals candidate boards, proves their
// minimum with the exact solver, measures their difficulty along optimal play and what a player
// meets on them (player_measure.h), and picks, level by level, boards that follow a curve.
//
// The curve: colours climb from `minColors` to `maxColors` as ln(1 + (n - 1) / a) /
// ln(1 + (peakLevel - 1) / a), a = peakLevel / 12 (quick at first, slower up to the peak), then
// on, evenly, to `lastColors` at the last level; every tenth level is a beat (one colour more,
// the hardest candidate for the player), every fifth a breather (one colour fewer, the easiest).
// The other levels take the candidate at a rank for the player that rises through the mode, from
// more candidates late in the mode, and, past 40 % of the mode, more and more boards with a single
// empty tube (up to `oneEmptyShare`, the hardest of their fair candidates); every 50th level from
// the 75th is a breather with three empty tubes.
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
    int lastColors = 0;           // colours at the last level, climbing on from the peak (0: hold)
    double oneEmptyShare = 0.12;  // one-empty boards among the ordinary levels at the end
    int oneEmptyPhase = 0;        // where they fall: modes with another phase get them elsewhere
};

struct PipelineOptions {
    std::uint64_t seed = 20261223;
    int candidates = 4;      // boards proven per level early in the mode
    int lateCandidates = 12;  // ... and at its end
    int threads = 0;         // 0: one per core
};

// The colours of level `n` (1-based) and whether it is a beat or a breather.
int colorsForLevel(const ModePlan& plan, int n);
bool isBeat(int n);
bool isBreather(int n);
// Empty tubes of level `n`: 2, 1 (from 40 % of the mode on, a share of the ordinary levels
// rising to `oneEmptyShare`) or 3 (every 50th level from the 75th, a breather). A one-empty level
// whose candidates are all unfair ships two empty tubes instead.
int emptyTubesForLevel(const ModePlan& plan, int n);

// The limits, all from the proven minimum `proven` (no level asks for perfect play):
// the room above the minimum: max(3, ceil(0.15 x proven)) pours above 8 colours,
// max(2, ceil(0.1 x proven)) up to 8;
int movesMargin(int proven, int colors);
// minMovesToSort (Hard's limit, Classic's three stars): proven + margin;
int movesToSort(int proven, int colors);
// minTimeToSort: 5 s + 3 s per pour of minMovesToSort (three stars for a player who sees the
// plan and thinks briefly; Timed's limit is four times it).
float referenceTime(int minMovesToSort);
// A one-empty board is fair when at most a third of its distinct first pours are fatal.
bool fairOneEmpty(const board::PlayerMeasure& measure);
// The candidate level `n` takes of `easiestFirst` (sorted by `harderForPlayer`, easiest first):
// the hardest on a beat or a one-empty level, the easiest on a breather, else one at a rank that
// rises from the middle to the hardest through the mode; in Hard, of those the good player wins
// as often as that one, the one with the fewest dead ends.
size_t pickCandidate(const ModePlan& plan, int n, const std::vector<board::PlayerMeasure>& easiestFirst, bool oneEmpty);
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
// The rules of the shipped levels on top of those: a sound stored player measure, no perfect
// play, the limits by the formulas above, fair one-empty boards.
std::vector<std::string> checkShippedRules(const board::ColorWaterLevel& level);

}  // namespace levels
