// The player measure: dead ends, fatal first pours and a simulated good player.
#include "levels/player_measure.h"

#include <algorithm>
#include <mutex>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <unordered_map>

#include "levels/exact_solver.h"
#include "levels/parallel_for.h"

namespace levels {

using board::BoardContents;
using board::Pour;

namespace {

// The board with tube order ignored, as bytes.
std::string spaceKey(const BoardContents& board) {
    // Each tube becomes its count and then its portions, and the tubes are sorted before joining.
    // Tubes holding 1 2 and 3 give the bytes 1 3 2 1 2 in either order; the leading count marks
    // where each tube ends.
    std::vector<std::string> tubes;
    tubes.reserve(board.size());
    for (const board::TubeContents& t : board) {
        std::string tube(1, static_cast<char>(t.count));
        for (int p = 0; p < t.count; ++p) tube += static_cast<char>(t.slots[static_cast<size_t>(p)]);
        tubes.push_back(std::move(tube));
    }
    std::sort(tubes.begin(), tubes.end());
    std::string key;
    for (const std::string& t : tubes) key += t;
    return key;
}

// A fixed hash of the board as given, the same with every standard library.
std::uint64_t boardSeed(const BoardContents& board) {
    // Tube order and every slot, filled or not, go into the hash, unlike in spaceKey, so the same
    // tubes in another order may get other draws.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const board::TubeContents& t : board) {
        h = (h ^ static_cast<std::uint64_t>(t.count)) * 0x100000001B3ull;
        for (const board::ColorNumber c : t.slots) h = (h ^ c) * 0x100000001B3ull;
    }
    return h;
}

// Draws by modulo, so every standard library draws the same.
int draw(std::mt19937_64& rng, int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

// Legal pours that are not a pure tube poured whole into an empty one (that only moves it).
std::vector<Pour> sensiblePours(const BoardContents& board) {
    std::vector<Pour> pours;
    const int n = static_cast<int>(board.size());
    for (int from = 0; from < n; ++from) {
        const board::TubeContents& source = board[static_cast<size_t>(from)];
        // Complete tubes are never a source here, while wholeSpace tries every legal pour without
        // this filter.
        if (source.empty() || source.complete()) continue;
        for (int to = 0; to < n; ++to) {
            if (to == from || board::portionsToPour(board, {from, to}) == 0) continue;
            if (source.pure() && board[static_cast<size_t>(to)].empty()) continue;
            pours.push_back({from, to});
        }
    }
    return pours;
}

struct Space {
    // False when the walk met the cap; the other fields are then left at their defaults and mean
    // nothing.
    bool complete = false;
    std::vector<char> winnable;  // per board, in the order met
    // Counts distinct boards one pour from the start, not pours: `firstPours` has all of them,
    // `fatalFirst` those from which no win can be reached.
    int fatalFirst = 0;
    int firstPours = 0;
};

// Every board reachable from `start` (up to `cap`), and which of them can still be won.
Space wholeSpace(const BoardContents& start, int colorsToSort, int cap) {
    Space space;
    // `index`, `boards` and `parents` share one numbering: a board's number is its place in both
    // vectors, and the start is 0.
    std::unordered_map<std::string, int> index;
    std::vector<BoardContents> boards;
    std::vector<std::vector<int>> parents;
    std::deque<int> queue;
    index.emplace(spaceKey(start), 0);
    boards.push_back(start);
    parents.emplace_back();
    queue.push_back(0);
    std::vector<int> won;
    std::vector<int> firstChildren;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (board::isWon(boards[static_cast<size_t>(at)], colorsToSort)) {
            won.push_back(at);
            continue;  // the game ends there
        }
        const int n = static_cast<int>(boards[static_cast<size_t>(at)].size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                if (from == to) continue;
                BoardContents next = boards[static_cast<size_t>(at)];
                if (board::applyPour(next, {from, to}) == 0) continue;
                // The number offered is the place a new board takes when pushed below; for a board
                // already met, emplace keeps the old number.
                auto [it, fresh] = index.emplace(spaceKey(next), static_cast<int>(boards.size()));
                if (fresh) {
                    // A space of exactly `cap` boards is still counted whole: with a cap of 3000
                    // it is the 3001st distinct board that gives up.
                    if (static_cast<int>(boards.size()) >= cap) return space;
                    boards.push_back(std::move(next));
                    parents.emplace_back();
                    queue.push_back(it->second);
                }
                std::vector<int>& p = parents[static_cast<size_t>(it->second)];
                // Each board is expanded once, so its pours arrive together and a look at the last
                // parent is enough to keep duplicates out.
                if (p.empty() || p.back() != at) p.push_back(at);
                // Moving a pure tube into an empty one gives board 0 again, which is not counted
                // as a first pour.
                if (at == 0 && it->second != 0 &&
                    std::find(firstChildren.begin(), firstChildren.end(), it->second) == firstChildren.end())
                    firstChildren.push_back(it->second);
            }
    }
    space.complete = true;
    space.winnable.assign(boards.size(), 0);
    for (const int w : won) space.winnable[static_cast<size_t>(w)] = 1;
    // Spreads from the won boards to their parents. A board is flagged as it is pushed, so it
    // enters once and cycles end; whatever stays 0 is a dead end.
    std::vector<int> walk(won);
    while (!walk.empty()) {
        const int at = walk.back();
        walk.pop_back();
        for (const int p : parents[static_cast<size_t>(at)])
            if (!space.winnable[static_cast<size_t>(p)]) {
                space.winnable[static_cast<size_t>(p)] = 1;
                walk.push_back(p);
            }
    }
    space.firstPours = static_cast<int>(firstChildren.size());
    for (const int c : firstChildren) space.fatalFirst += !space.winnable[static_cast<size_t>(c)];
    return space;
}

bool deadEnd(const BoardContents& board, int colorsToSort, std::uint64_t states) {
    if (board::isWon(board, colorsToSort)) return false;
    // A search that runs out of `states` counts as a dead end too, so the count can be too high
    // but not too low.
    return solveExactly(board, colorsToSort, {states, 1e9}).status != SolverResult::Status::Solved;
}

// One game of the good player; true when it wins within `limit` pours.
bool goodPlayerWins(BoardContents board, int colorsToSort, std::vector<Pour> plan, int limit, std::mt19937_64& rng,
                    std::uint64_t states) {
    // From `next` on, `plan` is the rest of a solution of the current board; every branch below
    // has to keep that true.
    size_t next = 0;
    for (int pours = 0; !board::isWon(board, colorsToSort); ++pours) {
        // Gives up as soon as the pours made and the rest of the plan pass the limit: with a limit
        // of 23, 10 made and 14 left already lose. A plan that runs out without a win loses as
        // well, which also keeps plan[next] in range.
        if (pours + static_cast<int>(plan.size() - next) > limit || next >= plan.size()) return false;
        if (draw(rng, 10) < 9) {
            board::applyPour(board, plan[next++]);
            continue;
        }
        // (A plan read from a file may hold pours that are not sensible, or not legal.)
        const std::vector<Pour> choices = sensiblePours(board);
        const Pour pour = choices.empty() ? plan[next] : choices[static_cast<size_t>(draw(rng, static_cast<int>(choices.size())))];
        // A random pour that happens to be the planned one leaves the plan valid and spares a
        // solve.
        if (pour == plan[next]) {
            board::applyPour(board, plan[next++]);
            continue;
        }
        board::applyPour(board, pour);
        // `pours` does not yet include the pour just made, hence the + 1.
        if (board::isWon(board, colorsToSort)) return pours + 1 <= limit;
        SolverResult r = solveExactly(board, colorsToSort, {states, 1e9});
        if (r.status != SolverResult::Status::Solved) return false;
        // The new solution starts at the board after the stray pour, so the plan is followed from
        // its first pour again.
        plan = std::move(r.solution);
        next = 0;
    }
    return true;
}

}  // namespace

PlayerMeasure measurePlayer(const BoardContents& start, int colorsToSort, const std::vector<Pour>& solution, int limit,
                            const MeasureBudget& budget) {
    PlayerMeasure m;
    // One generator serves the sampled walks and then the games, so a draw added, dropped or moved
    // anywhere before a game changes the measure of the same board.
    std::mt19937_64 rng(boardSeed(start));
    const Space space = wholeSpace(start, colorsToSort, budget.exhaustiveUpTo);
    if (space.complete) {
        m.exhaustive = true;
        m.boards = static_cast<int>(space.winnable.size());
        m.deadEnds = static_cast<int>(std::count(space.winnable.begin(), space.winnable.end(), 0));
        m.firstPours = space.firstPours;
        m.fatalFirst = space.fatalFirst;
    } else {
        // Distinct first pours, each solved.
        std::set<std::string> seen;
        const int n = static_cast<int>(start.size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                if (from == to) continue;
                BoardContents next = start;
                // The order matters: an illegal pour is skipped before its board can enter `seen`.
                if (board::applyPour(next, {from, to}) == 0 || !seen.insert(spaceKey(next)).second) continue;
                ++m.firstPours;
                m.fatalFirst += deadEnd(next, colorsToSort, budget.statesPerSolve);
            }
        // An empty solution would make draw() take a remainder by zero. With 20 pours the walks
        // below are 1 to 20 long.
        const int longest = std::max(1, static_cast<int>(solution.size()));
        for (int s = 0; s < budget.samples; ++s) {
            BoardContents board = start;
            const int length = 1 + draw(rng, longest);
            for (int step = 0; step < length && !board::isWon(board, colorsToSort); ++step) {
                const std::vector<Pour> choices = sensiblePours(board);
                // A walk that gets stuck stops early, and its board still counts as a sample.
                if (choices.empty()) break;
                board::applyPour(board, choices[static_cast<size_t>(draw(rng, static_cast<int>(choices.size())))]);
            }
            ++m.boards;
            m.deadEnds += deadEnd(board, colorsToSort, budget.statesPerSolve);
        }
    }
    // Games are played whether or not the space was counted whole; they share start and plan and
    // differ by the generator running on.
    for (int g = 0; g < budget.games; ++g) {
        ++m.games;
        m.wins += goodPlayerWins(start, colorsToSort, solution, limit, rng, budget.statesPerSolve);
    }
    return m;
}

std::vector<PlayerMeasure> measureLevels(const std::vector<board::ColorWaterLevel>& levels, int threads,
                                         const std::function<void()>& done) {
    // Sized up front so that each thread writes only its own element without a lock; the mutex
    // just keeps the `done` calls apart.
    std::vector<PlayerMeasure> measures(levels.size());
    std::mutex reporting;
    parallelFor(static_cast<int>(levels.size()), threads, [&](int i) {
        const board::ColorWaterLevel& level = levels[static_cast<size_t>(i)];
        measures[static_cast<size_t>(i)] = measurePlayer(level.contents(), level.tubesToSort, level.solution, level.minMovesToSort);
        std::lock_guard lock(reporting);
        if (done) done();
    });
    return measures;
}

bool harderForPlayer(const PlayerMeasure& a, const PlayerMeasure& b) {
    // Shares compared by cross products, exact in whole numbers.
    const auto less = [](int x, int xOf, int y, int yOf) {
        // 3 dead ends of 24 against 200 of 1000 compares 3 x 1000 with 200 x 24, and 3000 < 4800
        // makes the first share smaller. A total of 0 is taken as 1, so nothing measured reads as
        // a share of 0.
        return static_cast<long long>(x) * std::max(1, yOf) < static_cast<long long>(y) * std::max(1, xOf);
    };
    // Equality is tested on shares as well, so 8 wins of 16 and 4 of 8 tie and the dead ends
    // decide.
    if (a.wins * std::max(1, b.games) != b.wins * std::max(1, a.games)) return less(a.wins, a.games, b.wins, b.games);
    if (a.deadEnds * std::max(1, b.boards) != b.deadEnds * std::max(1, a.boards))
        return less(b.deadEnds, b.boards, a.deadEnds, a.boards);
    // The arguments are swapped here and for dead ends because the larger share is the harder one.
    // Boards equal in all three give false both ways, as sorting needs.
    return less(b.fatalFirst, b.firstPours, a.fatalFirst, a.firstPours);
}

}  // namespace levels
