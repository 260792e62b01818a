// The board's live state.
#include "board/board_state.h"

#include <algorithm>

#include "board/tube_controller.h"

namespace board {
namespace {

// The contents a tube was built with; colour-0 portions count as portions.
TubeContents builtContents(const TubeController& tube) {
    // A tube is read once here, from its own fields; later changes reach the state only through
    // pour and takeBack.
    TubeContents contents;
    // Clamped at both ends, so a negative count gives an empty tube and one above the capacity
    // cannot push past it.
    const int count = std::clamp(tube.filledColors, 0, kTubeCapacity);
    for (int i = 0; i < count; ++i) {
        // A portion without a colour name reads as 0: filledColors 3 with two names gives those
        // two colours, then a 0.
        const int color = i < static_cast<int>(tube.colorNames.size()) ? static_cast<int>(tube.colorNames[i]) : 0;
        contents.push(static_cast<ColorNumber>(std::clamp(color, 0, 255)));
    }
    return contents;
}

}  // namespace

// Tubes are matched by address. A handle whose tube is gone matches nothing, since a reference
// never has a null address.
int BoardState::indexOf(const TubeController& tube) const {
    for (size_t i = 0; i < tubes.size(); ++i)
        if (tubes[i].get() == &tube) return static_cast<int>(i);
    return -1;
}

int BoardState::portionsToPour(const TubeController& sender, const TubeController& receiver) const {
    return board::portionsToPour(contents, Pour{indexOf(sender), indexOf(receiver)});
}

int BoardState::pour(const TubeController& sender, const TubeController& receiver) {
    return applyPour(contents, Pour{indexOf(sender), indexOf(receiver)});
}

void BoardState::takeBack(const TubeController& sender, const TubeController& receiver, int portions) {
    // An undo runs against the pour, so the original receiver is the source here.
    const int from = indexOf(receiver), to = indexOf(sender);
    // The indices go straight into contents below, so a tube unknown to the board (-1) has to end
    // the undo here.
    if (from < 0 || to < 0 || from == to) return;
    // Stops early when the source runs out or the target is full: asked for 3 with room for 2, it
    // moves 2.
    for (int i = 0; i < portions && !contents[from].empty() && contents[to].room() > 0; ++i)
        contents[to].push(contents[from].pop());
}

void BoardState::addRecord(Record node) {
    // Drops from the front, so the oldest record goes first: at capacity 20 the 21st record pushes
    // out the first. The empty check ends the loop when capacity is 0.
    while (static_cast<int>(recordingNodes.size()) >= capacity && !recordingNodes.empty())
        recordingNodes.erase(recordingNodes.begin());
    recordingNodes.push_back(std::move(node));
}

void BoardState::follow(const std::vector<platform::Handle<TubeController>>& boardTubes) {
    // The board is the same when the known tubes still open the new list in the same order. With 5
    // known tubes and a list of 6 that starts with them, only the sixth is read below, and the
    // contents already poured stay.
    const bool sameBoard = !tubes.empty() && boardTubes.size() >= tubes.size() &&
                           std::equal(tubes.begin(), tubes.end(), boardTubes.begin(),
                                      [](const auto& a, const auto& b) { return a.get() && a.get() == b.get(); });
    if (!sameBoard) {
        tubes.clear();
        contents.clear();
    }
    // After a clear this starts at 0 and reads the whole board.
    for (size_t i = tubes.size(); i < boardTubes.size(); ++i) {
        const TubeController* tube = boardTubes[i].get();
        tubes.push_back(boardTubes[i]);
        // A missing tube still gets an empty entry, so index i means the same tube in both lists.
        contents.push_back(tube ? builtContents(*tube) : TubeContents{});
    }
}

}  // namespace board
