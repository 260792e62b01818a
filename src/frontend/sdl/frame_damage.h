// What changed on screen between two frames. Each frame lists its draw calls in order with the
// pixels each may touch and a signature of everything that decides its look; a call with the same
// signature over the same pixels, in the same order relative to the others, draws what it drew
// last time, so only the rects of calls that came, went, changed or moved need drawing again.
#pragma once

#include <SDL_rect.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend {

struct DrawOp {
    SDL_Rect bounds{};  // output pixels; everything the call may touch
    std::uint64_t look = 0;
    int layer = 0;  // which renderer draws it
    int index = 0;  // that renderer's own item
};

// A running hash of the inputs of one draw call.
class Signature {
public:
    Signature& bits(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001b3ULL;
        h_ ^= h_ >> 31;
        return *this;
    }
    Signature& add(int v) { return bits(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)) | (std::uint64_t{1} << 40)); }
    Signature& add(std::uint32_t v) { return bits(static_cast<std::uint64_t>(v) | (std::uint64_t{3} << 40)); }
    Signature& add(bool v) { return bits(v ? 0x9e37 : 0x7f4a); }
    Signature& add(float v) { return bits(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)) | (std::uint64_t{2} << 40)); }
    Signature& add(std::string_view s);
    std::uint64_t value() const;

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

class FrameDamage {
public:
    // Compares this frame's calls with the last one's (kept for the next comparison). `full`, or
    // no last frame: the whole screen.
    void update(const std::vector<DrawOp>& ops, bool full, const SDL_Rect& screen);
    // Rects to draw again, inside the screen, not overlapping much; empty when nothing changed.
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // The next update redraws everything.
    void invalidate() { valid_ = false; }

private:
    void add(const SDL_Rect& r, const SDL_Rect& screen);
    void merge();

    std::vector<DrawOp> previous_;
    std::vector<std::pair<std::uint64_t, int>> keys_;
    std::vector<char> used_;
    std::vector<SDL_Rect> rects_;
    bool valid_ = false;
};

}  // namespace frontend
