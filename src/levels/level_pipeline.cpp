// Dealing, proving and picking the shipped levels.
#include "levels/level_pipeline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "board/colors.h"
#include "levels/exact_solver.h"

namespace levels {

using board::BoardContents;
using board::ColorWaterLevel;

int colorsForLevel(const ModePlan& plan, int n) {
    const double climb = 1.0 - std::exp(-static_cast<double>(n - 1) / plan.scale);
    int colors = static_cast<int>(std::lround(plan.minColors + (plan.maxColors - plan.minColors) * climb));
    if (isBeat(n)) ++colors;
    else if (n % 5 == 0) --colors;
    return std::clamp(colors, plan.minColors, plan.maxColors);
}

bool isBeat(int n) { return n % 10 == 0; }

float referenceTime(int pours) { return 8.0f + 3.0f * static_cast<float>(pours); }

bool carriesKey(int n) { return n >= 10 && n % 5 == 0; }

namespace {

// Colours at random from the 18, four portions each, dealt into full tubes plus two empty ones;
// dealt again while a tube comes out complete.
BoardContents deal(std::mt19937_64& rng, int colors) {
    std::vector<int> palette(board::kColorCount);
    for (int c = 0; c < board::kColorCount; ++c) palette[static_cast<size_t>(c)] = c + 1;
    std::shuffle(palette.begin(), palette.end(), rng);
    while (true) {
        std::vector<int> portions;
        for (int c = 0; c < colors; ++c) portions.insert(portions.end(), 4, palette[static_cast<size_t>(c)]);
        std::shuffle(portions.begin(), portions.end(), rng);
        BoardContents board(static_cast<size_t>(colors + 2));
        for (int i = 0; i < colors * 4; ++i) board[static_cast<size_t>(i / 4)].push(static_cast<board::ColorNumber>(portions[i]));
        if (board::completeTubes(board) == 0) return board;
    }
}

struct Candidate {
    BoardContents board;
    SolverResult result;
};

// Proven candidates for one level; unsolvable or unknown deals are dealt again.
std::vector<Candidate> candidatesFor(std::uint64_t seed, int colors, int count) {
    std::mt19937_64 rng(seed);
    std::vector<Candidate> found;
    for (int attempt = 0; static_cast<int>(found.size()) < count && attempt < count * 50; ++attempt) {
        Candidate c{deal(rng, colors), {}};
        c.result = solveExactly(c.board, colors, {4'000'000, 20});
        if (c.result.status == SolverResult::Status::Solved && c.result.fewestPours > 0) found.push_back(std::move(c));
    }
    return found;
}

}  // namespace

board::Loaded<board::PresetBook> buildMode(const ModePlan& plan, const PipelineOptions& options,
                                           const std::function<void(int)>& progress, const std::atomic<bool>* stop) {
    std::vector<std::vector<Candidate>> perLevel(static_cast<size_t>(plan.levels));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex reporting;
    const int threads = options.threads > 0 ? options.threads
                                            : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const std::uint64_t modeSeed = options.seed ^ std::hash<std::string>{}(plan.mode);
    const auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < plan.levels;) {
            if (stop && stop->load()) return;
            const int n = i + 1;
            perLevel[static_cast<size_t>(i)] =
                candidatesFor(modeSeed * 1000003ull + static_cast<std::uint64_t>(n), colorsForLevel(plan, n),
                              options.candidates);
            const int finished = ++done;
            std::lock_guard lock(reporting);
            if (progress) progress(finished);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (stop && stop->load()) return board::Loaded<board::PresetBook>::failure("stopped before the end");

    board::PresetBook book;
    book.mode = plan.mode;
    for (int i = 0; i < plan.levels; ++i) {
        const int n = i + 1;
        std::vector<Candidate>& options_ = perLevel[static_cast<size_t>(i)];
        if (options_.empty())
            return board::Loaded<board::PresetBook>::failure("level " + std::to_string(n) + ": no solvable board found");
        std::sort(options_.begin(), options_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.result.fewestPours < b.result.fewestPours; });
        // Beats take the hardest, breathers the easiest, the rest the middle one.
        const size_t pick = isBeat(n) ? options_.size() - 1 : n % 5 == 0 ? 0 : options_.size() / 2;
        const Candidate& chosen = options_[pick];
        ColorWaterLevel level;
        level.name = board::presetName(n);
        level.tubesToSort = static_cast<int>(chosen.board.size()) - 2;
        level.minMovesToSort = chosen.result.fewestPours;
        level.minTimeToSort = referenceTime(chosen.result.fewestPours);
        level.haveKey = carriesKey(n);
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

std::vector<std::string> checkLevel(const ColorWaterLevel& level) {
    std::vector<std::string> problems;
    BoardContents board = level.contents();
    std::map<int, int> tally;
    for (const board::TubeContents& tube : board)
        for (int p = 0; p < tube.count; ++p) ++tally[tube.slots[static_cast<size_t>(p)]];
    if (board::completeTubes(board) > 0) problems.push_back("a tube is complete at the start");
    // The limits and the stars follow from these two; the game plays a level without them as 1.
    if (level.minMovesToSort < 1) problems.push_back("minMovesToSort " + std::to_string(level.minMovesToSort) + " below 1");
    if (!(level.minTimeToSort > 0)) problems.push_back("minTimeToSort " + std::to_string(level.minTimeToSort) + " not above 0");
    for (const auto& [color, count] : tally)
        if (count != 4) problems.push_back("colour " + std::to_string(color) + " has " + std::to_string(count) + " portions");
    if (static_cast<int>(board.size()) != static_cast<int>(tally.size()) + 2)
        problems.push_back(std::to_string(board.size()) + " tubes for " + std::to_string(tally.size()) + " colours");
    if (level.tubesToSort != static_cast<int>(tally.size()))
        problems.push_back("tubesToSort " + std::to_string(level.tubesToSort) + " for " + std::to_string(tally.size()) + " colours");
    if (static_cast<int>(level.solution.size()) != level.minMovesToSort)
        problems.push_back("the stored solution has " + std::to_string(level.solution.size()) + " pours, minMovesToSort " +
                           std::to_string(level.minMovesToSort));
    for (size_t i = 0; i < level.solution.size(); ++i)
        if (board::applyPour(board, level.solution[i]) == 0) {
            problems.push_back("pour " + std::to_string(i + 1) + " of the stored solution is not legal");
            return problems;
        }
    if (!board::isWon(board, level.tubesToSort)) problems.push_back("the stored solution does not win");
    return problems;
}

}  // namespace levels
