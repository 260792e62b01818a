// Batched triangles; colours are converted once per vertex.
#include "frontend/sdl/painter.h"

#include "frontend/sdl/surface_copy.h"
#include "frontend/sdl/surface_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

using platform::Color;
using platform::Vec2;

// Collects shapes as indexed triangles in one shared vertex list and index list until flush()
// sends them out. Points go through the caller's map as they are added, so the lists hold output
// pixels. A shape first calls shape(), which may flush and restart the numbering, and only then
// takes the index of its first vertex. Batches and image copies go straight to the surface where
// directClip() allows; pending work is sent first, so later drawing stays on top.
Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    // A map that flattens everything to a line or point has no inverse; the default map is
    // returned instead of dividing by almost zero.
    if (std::abs(det) < 1e-12f) return {};
    const float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone after the linear part, so it is the old one sent through the
    // inverted matrix and negated.
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

Affine2 Affine2::fromMat4(const platform::Mat4& m) {
    // Stored by column, so x' = a * x + c * y + e and y' = b * x + d * y + f; depth is dropped.
    return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

// The square root of the area factor: stretching by 2 one way and 8 the other gives 4.
float Affine2::meanScale() const { return std::sqrt(std::abs(a * d - b * c)); }

SDL_Color toSdl(Color c, float alpha) {
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

Color mix(Color a, Color b, float t) { return platform::lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

bool Painter::directClip(SDL_Rect& clip) const { return directFillClip(renderer_, surface_, clip); }

void Painter::flush() {
    SDL_Rect clip;
    if (renderer_ && !indices_.empty() && directClip(clip)) {
        // What SDL has queued lies below.
        SDL_RenderFlush(renderer_);
        fillTriangles(surface_, clip, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                      static_cast<int>(indices_.size()), !opaqueRun_);
    } else if (renderer_ && !indices_.empty()) {
        // An opaque run replaces pixels outright and saves the blending work.
        SDL_SetRenderDrawBlendMode(renderer_, opaqueRun_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    // Emptied even when there was no renderer to draw with, so the lists cannot grow without end.
    vertices_.clear();
    indices_.clear();
}

// False when the surface cannot be written directly, and the image is then still to be drawn some
// other way. Those tests come before the flush, so such a refusal leaves the current batch intact.
bool Painter::copyDirectly(const SDL_Surface* image, SDL_Point dest, bool blend) {
    SDL_Rect clip;
    if (!renderer_ || !image || !directClip(clip)) return false;
    // First this batch, then what SDL has queued, so that both end up beneath the image.
    flush();
    SDL_RenderFlush(renderer_);
    return copySurface(image, surface_, dest, clip, blend);
}

// Call before adding vertices: a batch has a single blend mode, and changing it flushes, which
// would leave indices already taken pointing at nothing. With overwrite_ set, translucent shapes
// replace pixels too.
void Painter::shape(bool opaque) {
    if (overwrite_) opaque = true;
    if (opaque != opaqueRun_ && !indices_.empty()) flush();
    opaqueRun_ = opaque;
}

void Painter::zigzag(int first, int count) {
    // Alternating from both ends keeps every triangle local: the software rasteriser scans each
    // triangle's bounding box, and a fan from one corner of a tall shape scans it many times.
    int i = 0, j = count - 1;
    bool fromStart = true;
    while (j - i >= 2) {
        if (fromStart) {
            // Five points give (0, 1, 4), (1, 3, 4) and (1, 2, 3): always count - 2 triangles.
            triangle(first + i, first + i + 1, first + j);
            ++i;
        } else {
            triangle(first + i, first + j - 1, first + j);
            --j;
        }
        fromStart = !fromStart;
    }
}

void Painter::convex(const Vec2* points, int count, const Affine2& map, Color color) {
    if (count < 3 || color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    // Judged on the rounded byte, so an alpha of 0.999 already counts as opaque.
    shape(c.a == 255);
    const int first = add(map.apply(points[0]), c);
    for (int i = 1; i < count; ++i) add(map.apply(points[i]), c);
    zigzag(first, count);
}

void Painter::convex(const Vec2* points, const Color* colors, int count, const Affine2& map) {
    if (count < 3) return;
    bool opaque = true;
    // A single translucent corner makes the whole shape blend, since alpha varies across its
    // triangles.
    for (int i = 0; i < count; ++i) opaque = opaque && toSdl(colors[i]).a == 255;
    shape(opaque);
    const int first = add(map.apply(points[0]), toSdl(colors[0]));
    for (int i = 1; i < count; ++i) add(map.apply(points[i]), toSdl(colors[i]));
    zigzag(first, count);
}

void Painter::convexSoft(const Vec2* points, int count, const Affine2& map, Color color) {
    if (count < 3 || color.a <= 0) return;
    scratch_.clear();
    // Mapped before the fringe is built, so the fringe is measured in output pixels whatever the
    // map's scale.
    for (int i = 0; i < count; ++i) scratch_.push_back(map.apply(points[i]));
    float twice = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = scratch_[i], q = scratch_[(i + 1) % count];
        twice += p.x * q.y - q.x * p.y;
    }
    // The winding after mapping decides which way is out, so a map that mirrors the shape still
    // gets its fringe outside.
    const float side = twice >= 0 ? 1.0f : -1.0f;
    const SDL_Color solid = toSdl(color);
    const SDL_Color clear = toSdl(color, 0);
    // Blended even for a solid colour, because the fringe fades to zero alpha.
    shape(false);
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) add(scratch_[i], solid);
    for (int i = 0; i < count; ++i) {
        // Outward along the bisector of the two edge normals.
        const Vec2 p = scratch_[i];
        const Vec2 prev = scratch_[(i + count - 1) % count], next = scratch_[(i + 1) % count];
        const auto normal = [&](Vec2 from, Vec2 to) {
            const Vec2 edge = to - from;
            const float len = edge.length();
            return len > 1e-6f ? Vec2{edge.y / len * side, -edge.x / len * side} : Vec2{};
        };
        Vec2 n = normal(prev, p) + normal(p, next);
        const float len = n.length();
        n = len > 1e-6f ? n * (1.0f / len) : Vec2{};
        // One pixel out along the bisector. These follow the solid points, so point i's outer
        // partner is first + count + i.
        add(p + n, clear);
    }
    zigzag(first, count);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        triangle(first + i, first + j, first + count + j);
        triangle(first + i, first + count + j, first + count + i);
    }
}

void Painter::strip(const Vec2* outer, const Vec2* inner, int count, const Affine2& map, Color outerColor,
                    Color innerColor, bool closed) {
    if (count < 2) return;
    const SDL_Color co = toSdl(outerColor), ci = toSdl(innerColor);
    shape(co.a == 255 && ci.a == 255);
    // Outer and inner points alternate: pair i sits at 2 * i and 2 * i + 1 from here.
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) {
        add(map.apply(outer[i]), co);
        add(map.apply(inner[i]), ci);
    }
    // A closed strip has one more segment, joining the last pair to the first.
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % count;
        triangle(first + 2 * i, first + 2 * j, first + 2 * j + 1);
        triangle(first + 2 * i, first + 2 * j + 1, first + 2 * i + 1);
    }
}

void Painter::quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, const Affine2& map, Color c0, Color c1, Color c2, Color c3) {
    shape(toSdl(c0).a == 255 && toSdl(c1).a == 255 && toSdl(c2).a == 255 && toSdl(c3).a == 255);
    const int first = add(map.apply(p0), toSdl(c0));
    add(map.apply(p1), toSdl(c1));
    add(map.apply(p2), toSdl(c2));
    add(map.apply(p3), toSdl(c3));
    triangle(first, first + 1, first + 2);
    triangle(first, first + 2, first + 3);
}

void Painter::ellipse(Vec2 centre, float rx, float ry, const Affine2& map, Color centreColor, Color edgeColor,
                      int segments) {
    if (segments < 3 || (centreColor.a <= 0 && edgeColor.a <= 0)) return;
    const SDL_Color edge = toSdl(edgeColor);
    shape(edge.a == 255 && toSdl(centreColor).a == 255);
    const int first = add(map.apply(centre), toSdl(centreColor));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        add(map.apply({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)}), edge);
    }
    // A fan around the centre vertex; the remainder brings the last rim point back to the first.
    for (int i = 0; i < segments; ++i) triangle(first, first + 1 + i, first + 1 + (i + 1) % segments);
}

void Painter::polyline(const Vec2* points, int count, float width, const Affine2& map, Color color) {
    if (count < 2 || color.a <= 0) return;
    const SDL_Color c = toSdl(color);
    shape(c.a == 255);
    const float half = width * 0.5f;
    for (int i = 0; i + 1 < count; ++i) {
        const Vec2 p = points[i], q = points[i + 1];
        const Vec2 edge = q - p;
        const float len = edge.length();
        // Repeated points have no direction, and the division below would fail on them.
        if (len < 1e-6f) continue;
        // A little longer than the segment so joins close.
        const Vec2 along = edge * (half / len);
        // `along` is half the width long, so turning it a quarter gives the sideways offset as
        // well: a 10 long segment of width 4 becomes a 14 by 4 quad.
        const Vec2 n{-along.y, along.x};
        const int first = add(map.apply(p - along + n), c);
        add(map.apply(q + along + n), c);
        add(map.apply(q + along - n), c);
        add(map.apply(p - along - n), c);
        triangle(first, first + 1, first + 2);
        triangle(first, first + 2, first + 3);
    }
}

}  // namespace frontend
