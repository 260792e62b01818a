// The tubes a board can reach, found from its starting tubes, and their pour tables.
#include "levels/tube_alphabet.h"

#include <algorithm>

namespace levels {

using board::kTubeCapacity;
using board::TubeContents;

namespace {

// Count in bits 0-2, the bottom slot in the highest five bits and each slot above it five bits
// lower: numbers sort by contents bottom first, a tube just before the tubes it can grow into,
// so a pour moves a tube's number only a few places along a sorted board.
constexpr int kSlotShift(int i) { return 3 + 5 * (kTubeCapacity - 1 - i); }

std::uint32_t pack(const TubeContents& tube) {
    auto code = static_cast<std::uint32_t>(tube.count);
    for (int i = 0; i < tube.count; ++i) code |= static_cast<std::uint32_t>(tube.slots[i]) << kSlotShift(i);
    return code;
}

TubeContents unpack(std::uint32_t code) {
    TubeContents tube;
    const int count = static_cast<int>(code & 7);
    for (int i = 0; i < count; ++i) tube.push(static_cast<board::ColorNumber>((code >> kSlotShift(i)) & 31));
    return tube;
}

}  // namespace

TubeAlphabet::TubeAlphabet(const board::BoardContents& start) {
    bool used[kMaxSolverColor + 1] = {};
    for (std::size_t t = 0; t < start.size(); ++t) {
        const TubeContents& tube = start[t];
        for (int i = 0; i < tube.count; ++i) {
            if (tube.slots[i] > kMaxSolverColor) {
                error_ = "tubes[" + std::to_string(t) + "]: colour " + std::to_string(tube.slots[i]) +
                         " is past the " + std::to_string(kMaxSolverColor) + " colours the solver packs";
                return;
            }
            used[tube.slots[i]] = true;
        }
    }
    // The bottom part of each starting tube, with more of its top colour; one colour on empty.
    for (const TubeContents& tube : start) {
        TubeContents part;
        for (int length = 1; length <= tube.count; ++length) {
            part.push(tube.slots[length - 1]);
            TubeContents more = part;
            codes_.push_back(pack(more));
            while (more.count < kTubeCapacity) {
                more.push(part.top());
                codes_.push_back(pack(more));
            }
        }
    }
    codes_.push_back(0);
    for (int color = 0; color <= kMaxSolverColor; ++color) {
        if (!used[color]) continue;
        TubeContents one;
        while (one.count < kTubeCapacity) {
            one.push(static_cast<board::ColorNumber>(color));
            codes_.push_back(pack(one));
        }
    }
    std::sort(codes_.begin(), codes_.end());
    codes_.erase(std::unique(codes_.begin(), codes_.end()), codes_.end());

    tubes_.resize(codes_.size());
    for (Id id = 0; id < codes_.size(); ++id) {
        const TubeContents tube = unpack(codes_[id]);
        Tube& t = tubes_[id];
        t.count = static_cast<std::uint8_t>(tube.count);
        t.top = tube.top();
        t.run = static_cast<std::uint8_t>(tube.run());
        t.bottom = tube.count ? tube.slots[0] : 0;
        for (int i = 1; i < tube.count; ++i) t.changes += tube.slots[i] != tube.slots[i - 1] ? 1 : 0;
        t.complete = tube.complete();
        std::fill(std::begin(t.lifted), std::end(t.lifted), kNoTube);
        std::fill(std::begin(t.topped), std::end(t.topped), kNoTube);
        TubeContents less = tube;
        t.lifted[0] = id;
        for (int k = 1; k <= t.run; ++k) {
            less.pop();
            t.lifted[k] = idOf(less);
        }
        TubeContents more = tube;
        t.topped[0] = id;
        for (int k = 1; tube.count && k <= tube.room(); ++k) {
            more.push(tube.top());
            t.topped[k] = idOf(more);
        }
    }
    filled_.assign((kMaxSolverColor + 1) * (kTubeCapacity + 1), kNoTube);
    for (int color = 0; color <= kMaxSolverColor; ++color) {
        if (!used[color]) continue;
        TubeContents one;
        for (int k = 1; k <= kTubeCapacity; ++k) {
            one.push(static_cast<board::ColorNumber>(color));
            filled_[static_cast<std::size_t>(color) * (kTubeCapacity + 1) + k] = idOf(one);
        }
    }
}

TubeAlphabet::Id TubeAlphabet::idOf(const TubeContents& tube) const {
    if (tube.count < 0 || tube.count > kTubeCapacity) return kNoTube;
    for (int i = 0; i < tube.count; ++i)
        if (tube.slots[i] > kMaxSolverColor) return kNoTube;
    const std::uint32_t code = pack(tube);
    const auto at = std::lower_bound(codes_.begin(), codes_.end(), code);
    return at != codes_.end() && *at == code ? static_cast<Id>(at - codes_.begin()) : kNoTube;
}

TubeContents TubeAlphabet::contents(Id id) const { return unpack(codes_[id]); }

}  // namespace levels
