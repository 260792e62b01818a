// Edge functions in half pixels as SDL's software renderer has them, solved per row for the span
// inside instead of tested per pixel; colours stepped along the span exactly.
#include "frontend/sdl/surface_fill.h"

#include "frontend/sdl/pixel_blend.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace frontend {
namespace {

// A point in half pixels: whole-pixel corners come out even, so pixel centres, which are odd, are
// integers too.
struct Fixed {
    std::int64_t x, y;
};

// Cut to a whole pixel toward zero (as SDL does), then in half pixels. Far points are kept in
// range; they only need to stay far.
Fixed fixedOf(SDL_FPoint p) {
    // Clamping before the cast keeps a huge float from overflowing, and the products in cross and
    // the colour sums within 64 bits. 3.7 becomes 6, -0.5 becomes 0.
    const auto cut = [](float v) { return static_cast<std::int64_t>(std::clamp(v, -1.0e6f, 1.0e6f)) * 2; };
    return {cut(p.x), cut(p.y)};
}

// Twice the signed area of a, b and (cx, cy): positive when they turn clockwise on screen, where y
// grows downward. It is linear in cx and cy, so fillOne can step it by additions.
std::int64_t cross(const Fixed& a, const Fixed& b, std::int64_t cx, std::int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Gives a pixel centre exactly on an edge shared by two triangles to just one of them; otherwise
// blended seams would be drawn twice or left open. The winding decides which edge directions count
// as top or left.
bool topLeft(const Fixed& a, const Fixed& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0 and its remainder: an estimate through `inverse` (1 / d) made exact.
struct QR {
    std::int64_t q, r;
};
// The estimate may be off by rounding and truncates toward zero, so the loops settle it until 0 <=
// r < d. For n = -7, d = 4 it starts at q = -1, r = -3 and ends at q = -2, r = 1.
QR divFloor(std::int64_t n, std::int64_t d, double inverse) {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) * inverse);
    std::int64_t r = n - q * d;
    while (r < 0) {
        --q;
        r += d;
    }
    while (r >= d) {
        ++q;
        r -= d;
    }
    return {q, r};
}
QR divFloor(std::int64_t n, std::int64_t d) { return divFloor(n, d, 1.0 / static_cast<double>(d)); }

struct Format {
    int r, g, b, a;  // shifts
};

struct Target {
    std::uint8_t* pixels;
    int pitch;
    Format f;
    bool blend;

    std::uint32_t pack(int r, int g, int b, int a) const {
        return (static_cast<std::uint32_t>(r) << f.r) | (static_cast<std::uint32_t>(g) << f.g) |
               (static_cast<std::uint32_t>(b) << f.b) | (static_cast<std::uint32_t>(a) << f.a);
    }
};

// Fills one triangle of either winding: edge values set up at the clipped box's first pixel give
// each row one span k0..k1, counted from bx0, and also weight the vertex colours. Corners (0,0),
// (4,0), (0,4) give area 64 and pixels 0 to 2 in the first row; the centre of pixel 3 lies on the
// slanted edge, which is not top-left.
void fillOne(const Target& t, const SDL_Rect& clip, const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const Fixed d0 = fixedOf(v0.position), d1 = fixedOf(v1.position), d2 = fixedOf(v2.position);
    std::int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const std::int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const std::int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    // Vertices are even, so the shifts lose nothing; bx1 and by1 are exclusive. The clip must lie
    // inside the surface, since the writes below are bounded by nothing else.
    const std::int64_t bx0 = std::max<std::int64_t>(minX >> 1, clip.x);
    const std::int64_t by0 = std::max<std::int64_t>(minY >> 1, clip.y);
    const std::int64_t bx1 = std::min<std::int64_t>((minX >> 1) + ((maxX - minX) >> 1), clip.x + clip.w);
    const std::int64_t by1 = std::min<std::int64_t>((minY >> 1) + ((maxY - minY) >> 1), clip.y + clip.h);
    if (bx0 >= bx1 || by0 >= by1) return;

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Per edge: the value at the box's first pixel centre, its steps in x and y, the top-left bias.
    const Fixed* a[3] = {&d1, &d2, &d0};
    // Edge e lies opposite vertex e, so its value is that vertex's weight; the three add up to
    // area at any point.
    const Fixed* b[3] = {&d2, &d0, &d1};
    std::int64_t row[3], sx[3], sy[3];
    const std::int64_t px = bx0 * 2 + 1, py = by0 * 2 + 1;
    // Each edge bounds the span at floor((value + bias) / |sx|); that quotient is stepped row by
    // row with its remainder, so no row divides.
    std::int64_t edgeQ[3], edgeR[3], edgeD[3], stepQ[3], stepR[3];
    for (int e = 0; e < 3; ++e) {
        row[e] = sign * cross(*a[e], *b[e], px, py);
        sx[e] = sign * (a[e]->y - b[e]->y) * 2;
        sy[e] = sign * (b[e]->x - a[e]->x) * 2;
        // Inside means biased >= 0: a top or left edge accepts a value of 0, the others need at
        // least 1.
        const std::int64_t biased = row[e] + (topLeft(*a[e], *b[e], clockwise) ? 0 : -1);
        if (sx[e] == 0) {
            // Parallel to the rows: only the sign of the value matters; keep it in edgeQ.
            edgeQ[e] = biased;
            stepQ[e] = sy[e];
            edgeD[e] = 1;
            edgeR[e] = stepR[e] = 0;
            continue;
        }
        // With sx = 4 and biased = -7 the quotient is -2, so the span starts at pixel 2, where -7
        // + 8 = 1; with sx = -4 and biased = 7 it is 1, the last pixel still inside.
        edgeD[e] = sx[e] > 0 ? sx[e] : -sx[e];
        const QR at = divFloor(biased, edgeD[e]);
        const QR step = divFloor(sy[e], edgeD[e]);
        edgeQ[e] = at.q;
        edgeR[e] = at.r;
        stepQ[e] = step.q;
        stepR[e] = step.r;
    }
    const double inverseArea = 1.0 / static_cast<double>(area);

    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    const bool uniform = c[0].r == c[1].r && c[1].r == c[2].r && c[0].g == c[1].g && c[1].g == c[2].g &&
                         c[0].b == c[1].b && c[1].b == c[2].b && c[0].a == c[1].a && c[1].a == c[2].a;
    if (uniform && t.blend && c[0].a == 0) return;
    const std::uint32_t alphaMask = 0xffu << t.f.a;
    const std::uint32_t solid = t.pack(c[0].r, c[0].g, c[0].b, c[0].a);
    // Channel numerators step by these per pixel (the weights' steps times the vertex colours).
    const auto channel = [&](int k) {
        const auto at = [&](int e) {
            const SDL_Color& col = c[e];
            return static_cast<std::int64_t>(k == 0 ? col.r : k == 1 ? col.g : k == 2 ? col.b : col.a);
        };
        return std::array<std::int64_t, 3>{at(0), at(1), at(2)};
    };
    std::array<std::int64_t, 3> chan[4];
    for (int k = 0; k < 4; ++k) chan[k] = channel(k);
    // Channels that differ between the vertices step along the span; the others stay put.
    bool vary[4];
    std::int64_t dq[4], dr[4];
    for (int k = 0; k < 4; ++k) {
        vary[k] = !(chan[k][0] == chan[k][1] && chan[k][1] == chan[k][2]);
        dq[k] = dr[k] = 0;
        if (!vary[k]) continue;
        // The floor keeps the remainder nonnegative even for a falling channel: -5 over 64 is
        // stored as -1 and 59, so a carry only ever adds one.
        const QR step = divFloor(sx[0] * chan[k][0] + sx[1] * chan[k][1] + sx[2] * chan[k][2], area);
        dq[k] = step.q;
        dr[k] = step.r;
    }
    for (std::int64_t y = by0; y < by1; ++y) {
        std::int64_t k0 = 0, k1 = bx1 - bx0 - 1;
        for (int e = 0; e < 3; ++e) {
            if (sx[e] > 0)
                k0 = std::max(k0, -edgeQ[e]);
            else if (sx[e] < 0)
                k1 = std::min(k1, edgeQ[e]);
            else if (edgeQ[e] < 0)
                k1 = -1;
        }
        // The weights leave out the bias, which serves the inside test alone, and must be taken
        // before row moves on to the next line.
        const std::int64_t w[3] = {row[0] + k0 * sx[0], row[1] + k0 * sx[1], row[2] + k0 * sx[2]};
        // Runs before the empty-span check so that skipped rows still advance. Both remainders are
        // below the divisor, so one carry is enough.
        for (int e = 0; e < 3; ++e) {
            row[e] += sy[e];
            edgeQ[e] += stepQ[e];
            edgeR[e] += stepR[e];
            const bool carry = edgeR[e] >= edgeD[e];
            edgeQ[e] += carry;
            edgeR[e] -= carry ? edgeD[e] : 0;
        }
        if (k0 > k1) continue;
        auto* out = reinterpret_cast<std::uint32_t*>(t.pixels + y * t.pitch) + (bx0 + k0);
        const int n = static_cast<int>(k1 - k0 + 1);
        if (uniform) {
            if (!t.blend || c[0].a == 255) {
                std::fill(out, out + n, solid);
            } else {
                blendSolid(out, n, solid, c[0].a, alphaMask);
            }
            continue;
        }
        // Each channel is its weighted sum over the area, stepped exactly: quotient and remainder.
        std::int64_t q[4] = {c[0].r, c[0].g, c[0].b, c[0].a}, r[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            if (!vary[k]) continue;
            const QR at = divFloor(w[0] * chan[k][0] + w[1] * chan[k][1] + w[2] * chan[k][2], area, inverseArea);
            q[k] = at.q;
            r[k] = at.r;
        }
        const auto byte = [](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, 0, 255)); };
        for (int i = 0; i < n; ++i) {
            const int al = byte(q[3]);
            const std::uint32_t src = t.pack(byte(q[0]), byte(q[1]), byte(q[2]), al);
            if (t.blend)
                blendPixel(out[i], src, static_cast<std::uint32_t>(al), alphaMask);
            else
                out[i] = src;
            for (int k = 0; k < 4; ++k) {
                q[k] += dq[k];
                r[k] += dr[k];
                const bool carry = r[k] >= area;
                q[k] += carry;
                r[k] -= carry ? area : 0;
            }
        }
    }
}

}  // namespace

bool canFillDirectly(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || !surface->format || surface->format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface)) return false;
    const SDL_PixelFormat& f = *surface->format;
    // Each channel must fill one whole byte. A format without alpha has a mask of 0 and fails
    // here, so the alpha shift can be relied on.
    const auto byteMask = [](Uint32 mask, int shift) { return mask == (0xffu << shift) && shift % 8 == 0; };
    return byteMask(f.Rmask, f.Rshift) && byteMask(f.Gmask, f.Gshift) && byteMask(f.Bmask, f.Bshift) &&
           byteMask(f.Amask, f.Ashift);
}

bool directFillClip(SDL_Renderer* renderer, const SDL_Surface* surface, SDL_Rect& clip) {
    // With a render target set, drawing goes to a texture and not to the output's surface.
    if (!renderer || !surface || SDL_GetRenderTarget(renderer) || !canFillDirectly(surface)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // fillTriangles takes vertices as surface pixels, so a shifted or scaled view is refused.
    if (viewport.x != 0 || viewport.y != 0 || sx != 1 || sy != 1) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    clip = whole;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect r;
        SDL_RenderGetClipRect(renderer, &r);
        // No overlap still returns true, with an empty clip that makes fillTriangles draw nothing.
        if (!SDL_IntersectRect(&whole, &r, &clip)) clip = {0, 0, 0, 0};
    }
    return true;
}

void fillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, bool blend) {
    if (!canFillDirectly(surface) || clip.w <= 0 || clip.h <= 0) return;
    const SDL_PixelFormat& f = *surface->format;
    const Target t{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                   {f.Rshift, f.Gshift, f.Bshift, f.Ashift}, blend};
    if (indices) {
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // A triangle with an index out of range is skipped and the rest are still drawn; one
            // or two leftover indices are ignored.
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            fillOne(t, clip, vertices[a], vertices[b], vertices[c]);
        }
    } else {
        for (int i = 0; i + 2 < vertexCount; i += 3) fillOne(t, clip, vertices[i], vertices[i + 1], vertices[i + 2]);
    }
}

}  // namespace frontend
