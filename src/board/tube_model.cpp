// The plain rules of tube contents and pours.
#include "board/tube_model.h"

namespace board {

// Works out pours on plain tube values, with no link to the scene. The board form of
// portionsToPour checks the indices and hands over to the tube form, and applyPour moves the
// number they agree on. Colour lists are checked for length before any push, as push itself has no
// bounds check.
std::optional<TubeContents> TubeContents::fromColors(const std::vector<int>& bottomFirst) {
    if (bottomFirst.size() > static_cast<size_t>(kTubeCapacity)) return std::nullopt;
    TubeContents tube;
    for (const int color : bottomFirst) {
        if (color < 0 || color > 255) return std::nullopt;
        tube.push(static_cast<ColorNumber>(color));
    }
    return tube;
}

int TubeContents::run() const {
    if (count <= 1) return count;
    const ColorNumber color = top();
    int length = 0;
    for (int i = count - 1; i >= 0 && slots[i] == color; --i) ++length;
    return length;
}

int portionsToPour(const TubeContents& from, const TubeContents& to) {
    // A tube of one colour that is not yet full may still be poured, even into an empty tube.
    if (from.empty() || from.complete() || to.room() == 0) return 0;
    if (!to.empty() && to.top() != from.top()) return 0;
    // A run of 3 into a room of 2 moves 2 and leaves one portion of that colour behind.
    return from.run() < to.room() ? from.run() : to.room();
}

int portionsToPour(const BoardContents& board, Pour pour) {
    const int size = static_cast<int>(board.size());
    if (pour.from == pour.to || pour.from < 0 || pour.to < 0 || pour.from >= size || pour.to >= size) return 0;
    return portionsToPour(board[pour.from], board[pour.to]);
}

int applyPour(BoardContents& board, Pour pour) {
    // Fixed before the loop, because each pop shortens the run and each push takes room, which
    // would change the answer midway.
    const int moved = portionsToPour(board, pour);
    for (int i = 0; i < moved; ++i) board[pour.to].push(board[pour.from].pop());
    return moved;
}

int completeTubes(const BoardContents& board) {
    int complete = 0;
    // An empty tube is pure but not complete, so it does not add to the count.
    for (const TubeContents& tube : board) complete += tube.complete() ? 1 : 0;
    return complete;
}

bool isWon(const BoardContents& board, int colorsToSort) { return completeTubes(board) >= colorsToSort; }

std::string describe(const BoardContents& board) {
    std::string text = "[";
    for (size_t t = 0; t < board.size(); ++t) {
        if (t > 0) text += ",";
        text += "[";
        for (int i = 0; i < board[t].count; ++i) {
            if (i > 0) text += ",";
            text += std::to_string(board[t].slots[i]);
        }
        text += "]";
    }
    return text + "]";
}

}  // namespace board
