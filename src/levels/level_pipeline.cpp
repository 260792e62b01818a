// Dealing, proving, measuring and picking the shipped levels.
#include "levels/level_pipeline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>

#include "levels/board_identity.h"
#include "levels/difficulty.h"
#include "levels/exact_solver.h"
#include "levels/level_deals.h"
#include "levels/parallel_for.h"
#include "levels/player_measure.h"

namespace levels {

using board::BoardContents;
using board::ColorWaterLevel;

namespace {

// How far level `n` lies through the mode, from 0 at level 1 to 1 at the last. A mode of one level
// counts as its own end, which also avoids dividing by zero.
double shareOfMode(const ModePlan& plan, int n) {
    return plan.levels > 1 ? std::clamp(static_cast<double>(n - 1) / (plan.levels - 1), 0.0, 1.0) : 1.0;
}

}  // namespace

// Levels 10, 20, 30 are beats and 5, 15, 25 breathers. Colours, empty tubes, the pick and the keys
// all follow this rhythm, so changing it here shifts each of them.
bool isBeat(int n) { return n % 10 == 0; }
bool isBreather(int n) { return n % 5 == 0 && !isBeat(n); }

// Also called again when the chosen level is written, so it must stay a pure function of the plan
// and `n`. The larger of `maxColors` and `lastColors` must not be below `minColors`, or the final
// clamp has no valid range.
int colorsForLevel(const ModePlan& plan, int n) {
    // Quick at first, slower and slower up to the peak: ln(1 + (n - 1) / a) / ln(1 + (peak - 1) / a)
    // with a = peak / 12.
    const double a = std::max(1.0, plan.peakLevel / 12.0);
    // With a peak at 120, `a` is 10 and level 11 has climbed ln 2 / ln 12.9, about 0.27: from 4
    // towards 12 colours that is 6.17, rounded to 6. A peak at level 1 would make the divisor
    // zero, hence the separate case.
    const double climb =
        plan.peakLevel > 1 ? std::clamp(std::log1p((n - 1) / a) / std::log1p((plan.peakLevel - 1) / a), 0.0, 1.0) : 1.0;
    int colors = static_cast<int>(std::lround(plan.minColors + (plan.maxColors - plan.minColors) * climb));
    const int top = std::max(plan.maxColors, plan.lastColors);
    // Past the peak a straight line leads on to `lastColors`, if that is higher. From 12 at level
    // 100 to 14 at level 200, level 150 gets 13.
    if (top > plan.maxColors && n > plan.peakLevel && plan.levels > plan.peakLevel)
        colors = static_cast<int>(std::lround(plan.maxColors + (top - plan.maxColors) * static_cast<double>(n - plan.peakLevel) /
                                                                   (plan.levels - plan.peakLevel)));
    if (isBeat(n)) ++colors;
    else if (isBreather(n)) --colors;
    // The clamp comes after the beat and breather step, so a breather already at `minColors` stays
    // there and a beat at the top gets no extra colour.
    return std::clamp(colors, plan.minColors, top);
}

// This is what a level asks for, not always what it gets: `candidatesFor` can fall back from one
// empty tube to two.
int emptyTubesForLevel(const ModePlan& plan, int n) {
    // Levels 75, 125, 175 and so on. The test must precede the next one, which would otherwise
    // catch them as multiples of five; that next test also keeps beats and breathers from ever
    // asking for one empty tube.
    if (n >= 75 && n % 50 == 25) return 3;
    if (n % 5 == 0) return 2;
    // The share of one-empty boards climbs from none at 40 % of the mode to the plan's at its end,
    // spread evenly by the golden ratio's sequence.
    const double late = std::clamp((shareOfMode(plan, n) - 0.4) / 0.6, 0.0, 1.0);
    // The fractional part depends on `n` and the phase alone, so no random state is involved. With
    // a share of 0.4 and `late` at 0.5, the levels whose fraction is below 0.2 get one empty tube,
    // about one in five of those that reach this line.
    const double spread = std::fmod((n + plan.oneEmptyPhase) * 0.6180339887498949, 1.0);
    return spread < plan.oneEmptyShare * late ? 1 : 2;
}

// The room above the proven minimum: 21 pours with 6 colours give 2.1, rounded up to 3, and 40
// pours with 10 colours give 6. The tiny subtraction keeps a product that floating point lifts
// just above a whole number from gaining an extra move.
int movesMargin(int proven, int colors) {
    if (colors > 8) return std::max(3, static_cast<int>(std::ceil(0.15 * proven - 1e-9)));
    return std::max(2, static_cast<int>(std::ceil(0.1 * proven - 1e-9)));
}

int movesToSort(int proven, int colors) { return proven + movesMargin(proven, colors); }

float referenceTime(int minMovesToSort) { return 5.0f + 3.0f * static_cast<float>(minMovesToSort); }

// Multiplied out to stay in integers: 3 fatal of 9 first pours is fair, 4 of 9 is not. A measure
// of 0 of 0 passes too.
bool fairOneEmpty(const board::PlayerMeasure& measure) { return 3 * measure.fatalFirst <= measure.firstPours; }

// Returns an index into `easiestFirst`, which must already be sorted. The 0 returned for an empty
// list is not a usable index, so callers rule that case out first.
size_t pickCandidate(const ModePlan& plan, int n, const std::vector<board::PlayerMeasure>& easiestFirst, bool oneEmpty) {
    if (easiestFirst.empty()) return 0;
    // Beats and one-empty boards take the hardest, breathers the easiest, the rest a rank that
    // rises through the mode from the middle to the hardest.
    const double rank = 0.5 + 0.5 * shareOfMode(plan, n);
    const size_t last = easiestFirst.size() - 1;
    // With 11 candidates `last` is 10, so an ordinary first level takes index 5 and an ordinary
    // last level index 10.
    size_t pick = isBeat(n) || oneEmpty ? last
                  : n % 5 == 0          ? 0
                                        : static_cast<size_t>(std::lround(rank * static_cast<double>(last)));
    // Hard: of the boards the good player wins as often, the one with the fewest dead ends (the
    // limit, not traps, should beat a good player).
    if (plan.mode == "Hard")
        for (size_t i = 0; i < easiestFirst.size(); ++i) {
            const board::PlayerMeasure& a = easiestFirst[i];
            const board::PlayerMeasure& b = easiestFirst[pick];
            // Ratios are compared by cross-multiplying in 64 bits, so 8 wins of 10 equal 4 of 5
            // without rounding. `pick` moves during the loop, but only to a board with the same
            // win rate and strictly fewer dead ends, so a tie leaves the current pick in place.
            if (static_cast<long long>(a.wins) * b.games == static_cast<long long>(b.wins) * a.games &&
                static_cast<long long>(a.deadEnds) * b.boards < static_cast<long long>(b.deadEnds) * a.boards)
                pick = i;
        }
    return pick;
}

// Beats and breathers from level 10 on; level 5 has no key.
bool carriesKey(int n) { return n >= 10 && n % 5 == 0; }

namespace {

// The solution inside `result` names tubes by their index in `board`, so the two must stay
// together and the tubes must not be reordered.
struct Candidate {
    BoardContents board;
    SolverResult result;
    Difficulty difficulty;
    PlayerMeasure measure;
    std::string form;
};

// Proven and measured candidates for one level; unsolvable or unknown boards are dealt again, and
// so are one-empty boards that are not fair (`fairOneEmpty`): when none of those is, the level
// takes two empty tubes. Budgets are counted in states, never in seconds, so every machine builds
// the same levels.
std::vector<Candidate> candidatesFor(std::uint64_t seed, int colors, int empties, int count) {
    // The generator belongs to this call and is seeded from its argument, so the deals do not
    // depend on which thread runs it or what ran before. Adding or reordering draws changes the
    // boards built from the same seed.
    std::mt19937_64 rng(seed);
    std::vector<Candidate> found;
    // The attempts are capped, so the result can hold fewer than `count` candidates, or none.
    const int attempts = empties == 1 ? count * 20 : count * 50;
    for (int attempt = 0; static_cast<int>(found.size()) < count && attempt < attempts; ++attempt) {
        const std::vector<int> palette = drawColors(rng, colors);
        Candidate c;
        // One empty tube needs the backward scramble, here with at least 8 reverse pours per
        // colour, 80 for ten. It returns an empty board when it fails, which the next line skips.
        c.board = empties == 1 ? scrambleBackward(rng, palette, 8 * colors) : dealBoard(rng, palette, empties);
        if (c.board.empty()) continue;
        // The time limit is set so high that it does not decide the outcome; a limit that did
        // would make the result depend on the machine's speed. The memory limit keeps its default.
        c.result = solveExactly(c.board, colors, {4'000'000, 1e9});
        if (c.result.status != SolverResult::Status::Solved || c.result.fewestPours <= 0) continue;
        c.measure = measurePlayer(c.board, colors, c.result.solution, movesToSort(c.result.fewestPours, colors));
        // Checked before the difficulty is measured, so a board about to be dropped costs no
        // further work.
        if (empties == 1 && !fairOneEmpty(c.measure)) continue;
        c.difficulty = measureDifficulty(c.board, colors, c.result.solution);
        c.form = boardIdentityKey(c.board);
        found.push_back(std::move(c));
    }
    // Recurses at most once, since the second call asks for two empty tubes. It starts again from
    // the same seed.
    if (found.empty() && empties == 1) return candidatesFor(seed, colors, 2, count);
    return found;
}

// Round 0 is the first deal, and each later round shifts the seed by a multiple of a constant, so
// a redeal sees new boards yet can be repeated. The arithmetic is unsigned, where wrapping round
// is well defined.
std::uint64_t levelSeed(std::uint64_t modeSeed, int n, int round) {
    return modeSeed * 1000003ull + static_cast<std::uint64_t>(n) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(round);
}

// Grows from `candidates` at level 1 to `lateCandidates` at the end: 8 and 20 give 14 halfway. A
// smaller `lateCandidates` leaves the count flat.
int candidateCount(const ModePlan& plan, const PipelineOptions& options, int n) {
    const double late = std::max(options.lateCandidates, options.candidates) - options.candidates;
    return options.candidates + static_cast<int>(std::lround(late * shareOfMode(plan, n)));
}

}  // namespace

// Works in two passes: candidates for all levels are dealt and measured in parallel, then one
// thread picks level by level. The picks share the set of used forms, so making them in level
// order keeps the outcome independent of thread timing.
board::Loaded<board::PresetBook> buildMode(const ModePlan& plan, const PipelineOptions& options,
                                           const std::function<void(int)>& progress, const std::atomic<bool>* stop,
                                           std::set<std::string>* used) {
    // Sized before the workers start, so each writes only its own slot and needs no lock.
    std::vector<std::vector<Candidate>> perLevel(static_cast<size_t>(plan.levels));
    std::atomic<int> done{0};
    std::mutex reporting;
    // A fixed hash, the same with every standard library.
    std::uint64_t modeSeed = options.seed;
    // Mixes in the mode's name, so modes built from one seed get different deals. The cast to
    // unsigned char matters because the signedness of plain char varies between platforms.
    for (const char ch : plan.mode) modeSeed = (modeSeed ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
    parallelFor(plan.levels, options.threads, [&](int i) {
        const int n = i + 1;
        perLevel[static_cast<size_t>(i)] = candidatesFor(levelSeed(modeSeed, n, 0), colorsForLevel(plan, n),
                                                         emptyTubesForLevel(plan, n), candidateCount(plan, options, n));
        const int finished = ++done;
        // The lock keeps calls to `progress` from overlapping. The count is taken before it, so a
        // callback may see 8 before 7.
        std::lock_guard lock(reporting);
        if (progress) progress(finished);
    }, stop);
    // Must come before the picking, because a stopped run may leave slots unfilled. The caller's
    // `used` set has not been touched yet.
    if (stop && stop->load()) return board::Loaded<board::PresetBook>::failure("stopped before the end");

    std::set<std::string> local;
    // With a set from the caller, picks add up across calls, so several modes can avoid each
    // other's boards; without one, only this book's own picks count. Forms added before a later
    // level fails stay in the caller's set.
    std::set<std::string>& forms = used ? *used : local;
    board::PresetBook book;
    book.mode = plan.mode;
    for (int i = 0; i < plan.levels; ++i) {
        const int n = i + 1;
        std::vector<Candidate>& pool_ = perLevel[static_cast<size_t>(i)];
        // A board shipped before is never shipped again; small boards may need more deals.
        for (int round = 1; round <= 20; ++round) {
            std::erase_if(pool_, [&](const Candidate& c) { return forms.count(c.form) > 0; });
            if (!pool_.empty()) break;
            pool_ = candidatesFor(levelSeed(modeSeed, n, round), colorsForLevel(plan, n), emptyTubesForLevel(plan, n),
                                  candidateCount(plan, options, n));
        }
        if (pool_.empty())
            return board::Loaded<board::PresetBook>::failure("level " + std::to_string(n) + ": no new solvable board found");
        // Easiest for the player first; the difficulty along optimal play, then the pours, part
        // the boards the player measure cannot tell apart.
        std::stable_sort(pool_.begin(), pool_.end(), [](const Candidate& a, const Candidate& b) {
            // Asking in both directions separates easier, harder and equal; only equal boards
            // reach the difficulty and the pours. The sort is stable, so complete ties keep the
            // order of dealing and the pick can be repeated.
            if (harderForPlayer(b.measure, a.measure)) return true;
            if (harderForPlayer(a.measure, b.measure)) return false;
            return a.difficulty.value != b.difficulty.value ? a.difficulty.value < b.difficulty.value
                                                            : a.result.fewestPours < b.result.fewestPours;
        });
        std::vector<board::PlayerMeasure> measures;
        for (const Candidate& c : pool_) measures.push_back(c.measure);
        // Reads the board itself instead of `emptyTubesForLevel`, because the level may have
        // fallen back to two empty tubes. A pool comes from a single `candidatesFor` call, so its
        // first board speaks for all.
        const size_t pick = pickCandidate(plan, n, measures, emptyTubes(pool_.front().board) == 1);
        const Candidate& chosen = pool_[pick];
        forms.insert(chosen.form);
        ColorWaterLevel level;
        level.name = board::presetName(n);
        level.tubesToSort = colorsForLevel(plan, n);
        level.provenMinMoves = chosen.result.fewestPours;
        // Each figure feeds the next: 25 proven pours with 8 colours give 28 moves, and 28 moves
        // give a time of 89. `checkShippedRules` recomputes both with the same functions.
        level.minMovesToSort = movesToSort(level.provenMinMoves, level.tubesToSort);
        level.minTimeToSort = referenceTime(level.minMovesToSort);
        level.haveKey = carriesKey(n);
        level.difficulty = chosen.difficulty.value;
        level.measure = chosen.measure;
        // Empty tubes are written too, in place, because the stored solution refers to tubes by
        // index.
        for (const board::TubeContents& tube : chosen.board) {
            board::WaterName water;
            for (int p = 0; p < tube.count; ++p) water.waterNames.push_back(tube.slots[static_cast<size_t>(p)]);
            level.tubes.push_back(std::move(water));
        }
        level.solution = chosen.result.solution;
        book.levels.push_back(std::move(level));
    }
    return {std::move(book), {}};
}

// Gathers every problem it can instead of stopping at the first; an empty list means the level
// passed. The replay at the end changes `board`, so the checks on the starting position have to
// come before it.
std::vector<std::string> checkLevel(const ColorWaterLevel& level) {
    std::vector<std::string> problems;
    BoardContents board = level.contents();
    std::map<int, int> tally;
    for (const board::TubeContents& tube : board)
        for (int p = 0; p < tube.count; ++p) ++tally[tube.slots[static_cast<size_t>(p)]];
    if (board::completeTubes(board) > 0) problems.push_back("a tube is complete at the start");
    // The limits and the stars follow from these; the game plays a level without them as 1.
    if (level.minMovesToSort < 1) problems.push_back("minMovesToSort " + std::to_string(level.minMovesToSort) + " below 1");
    if (level.provenMinMoves < 1) problems.push_back("provenMinMoves " + std::to_string(level.provenMinMoves) + " below 1");
    if (level.minMovesToSort < level.provenMinMoves)
        problems.push_back("minMovesToSort " + std::to_string(level.minMovesToSort) + " below provenMinMoves " +
                           std::to_string(level.provenMinMoves) + ": the level cannot be won within its limit");
    if (level.perfectPlay && level.minMovesToSort != level.provenMinMoves)
        problems.push_back("perfectPlay but minMovesToSort " + std::to_string(level.minMovesToSort) + " is not provenMinMoves " +
                           std::to_string(level.provenMinMoves));
    // Written as a negation so that NaN is reported as well.
    if (!(level.minTimeToSort > 0)) problems.push_back("minTimeToSort " + std::to_string(level.minTimeToSort) + " not above 0");
    if (level.difficulty < 0) problems.push_back("difficulty " + std::to_string(level.difficulty) + " below 0");
    for (const auto& [color, count] : tally)
        if (count != 4) problems.push_back("colour " + std::to_string(color) + " has " + std::to_string(count) + " portions");
    // Boards have one, two or three empty tubes besides one tube per colour.
    const int spare = static_cast<int>(board.size()) - static_cast<int>(tally.size());
    // Both sizes were cast to int first, so 9 tubes for 10 colours give -1 instead of a huge
    // unsigned number.
    if (spare < 1 || spare > 3)
        problems.push_back(std::to_string(board.size()) + " tubes for " + std::to_string(tally.size()) + " colours");
    if (level.tubesToSort != static_cast<int>(tally.size()))
        problems.push_back("tubesToSort " + std::to_string(level.tubesToSort) + " for " + std::to_string(tally.size()) + " colours");
    if (static_cast<int>(level.solution.size()) != level.provenMinMoves)
        problems.push_back("the stored solution has " + std::to_string(level.solution.size()) + " pours, provenMinMoves " +
                           std::to_string(level.provenMinMoves));
    // Replays the solution on the board. Together with the length check this shows that
    // `provenMinMoves` pours are enough, not that fewer would fail. An illegal pour ends the
    // check, since the later ones assume a position that was not reached.
    for (size_t i = 0; i < level.solution.size(); ++i)
        if (board::applyPour(board, level.solution[i]) == 0) {
            problems.push_back("pour " + std::to_string(i + 1) + " of the stored solution is not legal");
            return problems;
        }
    if (!board::isWon(board, level.tubesToSort)) problems.push_back("the stored solution does not win");
    return problems;
}

// Compares stored figures with what the current formulas give, so a change to `movesToSort` or
// `referenceTime` makes levels built earlier fail until they are rebuilt. It does not replay the
// solution; `checkLevel` does.
std::vector<std::string> checkShippedRules(const ColorWaterLevel& level) {
    std::vector<std::string> problems;
    const board::PlayerMeasure& m = level.measure;
    const auto within = [&](const char* what, int part, int whole) {
        // A total below 1 is reported even when the part is 0, which catches a level that was
        // never measured. `fairOneEmpty` alone would accept its 0 of 0.
        if (part < 0 || part > whole || whole < 1)
            problems.push_back(std::string("player measure: ") + what + " " + std::to_string(part) + " of " + std::to_string(whole));
    };
    within("dead ends", m.deadEnds, m.boards);
    within("fatal first pours", m.fatalFirst, m.firstPours);
    within("good-player wins", m.wins, m.games);
    if (level.perfectPlay) problems.push_back("perfectPlay: no level asks for perfect play");
    const int figure = movesToSort(level.provenMinMoves, level.tubesToSort);
    if (level.minMovesToSort != figure)
        problems.push_back("minMovesToSort " + std::to_string(level.minMovesToSort) + " is not " + std::to_string(figure) +
                           " (provenMinMoves " + std::to_string(level.provenMinMoves) + " and its room)");
    // The tolerance absorbs float rounding only; one move more or less shifts the time by 3, far
    // beyond it.
    if (std::abs(level.minTimeToSort - referenceTime(level.minMovesToSort)) > 1e-3f)
        problems.push_back("minTimeToSort " + std::to_string(level.minTimeToSort) + " is not " +
                           std::to_string(referenceTime(level.minMovesToSort)));
    if (emptyTubes(level.contents()) == 1 && !fairOneEmpty(m))
        problems.push_back("one empty tube and " + std::to_string(m.fatalFirst) + " of " + std::to_string(m.firstPours) +
                           " distinct first pours fatal (more than a third)");
    return problems;
}

}  // namespace levels
