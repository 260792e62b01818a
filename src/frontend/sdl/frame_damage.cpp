// Matching a frame's calls against the last frame's, and merging the rects that changed.
#include "frontend/sdl/frame_damage.h"

#include <algorithm>

namespace frontend {

namespace {

// The confetti's 30 bits each stay a rect of their own.
constexpr size_t kMaxRects = 40;

// Hashes exactly the fields that same() compares, so equal calls get equal keys. The index stays
// out because item slots shift when widgets come and go.
std::uint64_t keyOf(const DrawOp& op) {
    Signature s;
    s.bits(op.look).add(op.layer).add(op.bounds.x).add(op.bounds.y).add(op.bounds.w).add(op.bounds.h);
    return s.value();
}

bool same(const DrawOp& a, const DrawOp& b) {
    return a.look == b.look && a.layer == b.layer && a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y &&
           a.bounds.w == b.bounds.w && a.bounds.h == b.bounds.h;
}

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

}  // namespace

Signature& Signature::add(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return bits(h ^ s.size());
}

std::uint64_t Signature::value() const {
    std::uint64_t z = h_ + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void FrameDamage::add(const SDL_Rect& r, const SDL_Rect& screen) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &screen, &clipped) == SDL_TRUE) rects_.push_back(clipped);
}

// Leaves rects_ empty when the calls are unchanged and in the same order, and covers the screen
// when full is set or valid_ is not. Otherwise a moved call adds both places: its new bounds in
// the loop, its old ones from the unused leftovers.
void FrameDamage::update(const std::vector<DrawOp>& ops, bool full, const SDL_Rect& screen) {
    rects_.clear();
    if (full || !valid_) {
        add(screen, screen);
    } else if (ops.size() != previous_.size() || !std::equal(ops.begin(), ops.end(), previous_.begin(), same)) {
        // Calls that stayed, found by their look and place; the rest changed.
        keys_.clear();
        for (size_t i = 0; i < previous_.size(); ++i) keys_.emplace_back(keyOf(previous_[i]), static_cast<int>(i));
        std::sort(keys_.begin(), keys_.end());
        used_.assign(previous_.size(), 0);
        // Highest old position matched so far. If A B C becomes C A B, C sets it to 2, and A and
        // B, at 0 and 1, are added for redrawing.
        int latest = -1;
        for (const DrawOp& op : ops) {
            const std::uint64_t key = keyOf(op);
            int found = -1;
            // -1 sorts before real indices, so the search starts at the key's first entry. same()
            // then guards against hash collisions, and used_ makes two identical calls claim
            // separate partners.
            for (auto it = std::lower_bound(keys_.begin(), keys_.end(), std::make_pair(key, -1));
                 it != keys_.end() && it->first == key; ++it)
                if (!used_[static_cast<size_t>(it->second)] && same(previous_[static_cast<size_t>(it->second)], op)) {
                    found = it->second;
                    break;
                }
            if (found < 0) {
                add(op.bounds, screen);
                continue;
            }
            used_[static_cast<size_t>(found)] = 1;
            // Drawn before something it used to be drawn after: where they overlap, the order changed.
            if (found < latest)
                add(op.bounds, screen);
            else
                latest = found;
        }
        for (size_t i = 0; i < previous_.size(); ++i)
            if (!used_[i]) add(previous_[i].bounds, screen);
        merge();
    }
    previous_.assign(ops.begin(), ops.end());
    valid_ = true;
}

void FrameDamage::merge() {
    // Overlapping or close rects become one when that adds little area; too many become their hull.
    bool merged = true;
    // Starts over after each merge because a grown rect may now suit one already passed; each
    // merge removes a rect, so the loop ends.
    while (merged && rects_.size() > 1) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects_[i], &rects_[j], &u);
                // Two 100 x 100 rects with a gap of 10 join: 21000 is within 20000 * 5 / 4 + 4096
                // = 29096. With a gap of 200 the union is 40000 and they stay apart.
                if (area(u) <= (area(rects_[i]) + area(rects_[j])) * 5 / 4 + 4096) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
    }
    if (rects_.size() > kMaxRects) {
        SDL_Rect hull = rects_[0];
        for (const SDL_Rect& r : rects_) SDL_UnionRect(&hull, &r, &hull);
        rects_.assign(1, hull);
    }
}

}  // namespace frontend
