// Shape tessellation and clipping for procedural sprites.
#include "frontend/sdl/mesh.h"

#include "frontend/sdl/surface_fill.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace frontend {
namespace {

// Turns shapes into independent triangles, three vertices at a time with a colour at each, held in
// one list that later steps rewrite in place. Circles, rounded rects, stars and lines become an
// outline for fan(), while arcs and rings build their own strips; both fade out over `feather`
// pixels. Clipping and recolouring act on what has been gathered so far, so call them after the
// shapes they should change and before the ones they should not. draw() leaves the list as it is,
// so a mesh can be drawn again.
constexpr float kPi = std::numbers::pi_v<float>;

MeshPoint add(MeshPoint a, MeshPoint b) { return {a.x + b.x, a.y + b.y}; }
MeshPoint scaled(MeshPoint a, float s) { return {a.x * s, a.y * s}; }
// A vector too short to have a direction becomes zero instead of dividing by zero, so repeated
// outline points add nothing to a corner's normal.
MeshPoint normalised(MeshPoint a) {
    const float len = std::sqrt(a.x * a.x + a.y * a.y);
    return len > 1e-6f ? MeshPoint{a.x / len, a.y / len} : MeshPoint{0, 0};
}
// Keeps red, green and blue so that a fringe fades in alpha alone; fading towards black would
// darken the rim.
platform::Color transparent(platform::Color c) { return {c.r, c.g, c.b, 0}; }

// Enough segments that a chord never strays far from the curve at this radius.
int segmentsFor(float radius, float sweep) {
    // Radius 100 gives 90 segments for a full turn and 23 for a quarter; radius 10 would give 9
    // and is raised to 16.
    const int full = std::clamp(static_cast<int>(radius * 0.9f), 16, 160);
    return std::max(2, static_cast<int>(std::ceil(full * sweep / (2 * kPi))));
}

// With y pointing down, minus the cosine puts angle 0 at the top and a quarter turn at the right.
MeshPoint onCircle(MeshPoint c, float r, float angle) {
    return {c.x + r * std::sin(angle), c.y - r * std::cos(angle)};
}

MeshVertex mix(const MeshVertex& a, const MeshVertex& b, float t) {
    return {{platform::lerp(a.p.x, b.p.x, t), platform::lerp(a.p.y, b.p.y, t)}, platform::lerp(a.c, b.c, t)};
}

// Clamped before the cast, because a tinted or overbright channel outside 0-1 would not fit in a
// byte.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

platform::Color Paint::at(MeshPoint p) const {
    // The height test also guards the division below.
    if (top == bottom || y1 == y0) return top;
    return platform::lerp(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
}

platform::Color operator*(platform::Color a, platform::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Mesh::triangle(MeshVertex a, MeshVertex b, MeshVertex c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Mesh::fan(MeshPoint centre, std::span<const MeshPoint> outline, const Paint& paint) {
    const size_t n = outline.size();
    if (n < 3) return;
    // Twice the signed area: positive means clockwise on screen, since y points down. Its sign
    // lets outlines of either winding get outward normals.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const MeshPoint& a = outline[i];
        const MeshPoint& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area > 0 ? 1.0f : -1.0f;
    const MeshVertex mid{centre, paint.at(centre)};
    std::vector<MeshPoint> edgeNormal(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshPoint& a = outline[i];
        const MeshPoint& b = outline[(i + 1) % n];
        // The edge turned a quarter. Along the top of a clockwise shape the edge (1, 0) gives (0,
        // -1), which points up and out.
        edgeNormal[i] = normalised({(b.y - a.y) * side, -(b.x - a.x) * side});
    }
    std::vector<MeshPoint> outer(n);
    for (size_t i = 0; i < n; ++i) {
        const MeshPoint& before = edgeNormal[(i + n - 1) % n];
        const MeshPoint& after = edgeNormal[i];
        const MeshPoint avg = normalised(add(before, after));
        // Keep the fringe about one pixel wide at corners without spiking at sharp points.
        const float d = std::max(avg.x * after.x + avg.y * after.y, 0.5f);
        // d is the cosine of half the corner's turn, so dividing by it keeps the fringe `feather`
        // wide across both edges. At a right angle that is 1.6 / 0.707, about 2.26 pixels; the
        // floor of 0.5 caps the push at twice `feather`.
        outer[i] = add(outline[i], scaled(avg, feather / d));
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const MeshVertex a{outline[i], paint.at(outline[i])};
        const MeshVertex b{outline[j], paint.at(outline[j])};
        triangle(mid, a, b);
        if (feather > 0) {
            const MeshVertex fa{outer[i], transparent(a.c)};
            const MeshVertex fb{outer[j], transparent(b.c)};
            triangle(a, fa, fb);
            triangle(a, fb, b);
        }
    }
}

void Mesh::convex(std::span<const MeshPoint> outline, const Paint& paint) {
    if (outline.size() < 3) return;
    MeshPoint c{};
    for (const MeshPoint& p : outline) c = add(c, p);
    // The average of the points lies inside a convex outline, which is what fan() needs of its
    // centre.
    fan(scaled(c, 1.0f / outline.size()), outline, paint);
}

void Mesh::circle(MeshPoint centre, float radius, const Paint& paint) { ellipse(centre, radius, radius, paint); }

void Mesh::ellipse(MeshPoint centre, float rx, float ry, const Paint& paint) {
    if (rx <= 0 || ry <= 0) return;
    // The larger radius sets the count, so a flat ellipse stays smooth along its long side.
    const int n = segmentsFor(std::max(rx, ry), 2 * kPi);
    std::vector<MeshPoint> pts(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        pts[i] = {centre.x + rx * std::sin(a), centre.y - ry * std::cos(a)};
    }
    fan(centre, pts, paint);
}

// Each segment is a quad between the radii plus a fringe quad on either curved side. The two
// straight ends get no fringe.
void Mesh::arc(MeshPoint centre, float outer, float inner, float from, float to, const Paint& paint) {
    if (outer <= inner || to <= from) return;
    const int n = segmentsFor(outer, to - from);
    for (int i = 0; i < n; ++i) {
        const float a0 = from + (to - from) * i / n;
        // Worked out the same way as the next segment's a0, so neighbours share exact corners and
        // no crack opens between them.
        const float a1 = from + (to - from) * (i + 1) / n;
        const MeshPoint o0 = onCircle(centre, outer, a0), o1 = onCircle(centre, outer, a1);
        const MeshPoint i0 = onCircle(centre, inner, a0), i1 = onCircle(centre, inner, a1);
        const MeshVertex vo0{o0, paint.at(o0)}, vo1{o1, paint.at(o1)}, vi0{i0, paint.at(i0)}, vi1{i1, paint.at(i1)};
        triangle(vi0, vo0, vo1);
        triangle(vi0, vo1, vi1);
        if (feather <= 0) continue;
        const MeshVertex fo0{onCircle(centre, outer + feather, a0), transparent(vo0.c)};
        const MeshVertex fo1{onCircle(centre, outer + feather, a1), transparent(vo1.c)};
        triangle(vo0, fo0, fo1);
        triangle(vo0, fo1, vo1);
        // A hole narrower than the fringe would give a negative radius, which puts points on the
        // far side of the centre.
        const float in = std::max(inner - feather, 0.0f);
        const MeshVertex fi0{onCircle(centre, in, a0), transparent(vi0.c)};
        const MeshVertex fi1{onCircle(centre, in, a1), transparent(vi1.c)};
        triangle(fi0, vi0, vi1);
        triangle(fi0, vi1, fi1);
    }
}

void Mesh::ring(MeshPoint centre, float outer, float inner, const Paint& paint) {
    arc(centre, outer, inner, 0, 2 * kPi, paint);
}

std::vector<MeshPoint> roundedRectOutline(float x, float y, float w, float h, float radius) {
    // At most half the shorter side, so corners cannot overlap: a 100 by 20 rect asked for radius
    // 50 gets 10 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    std::vector<MeshPoint> pts;
    if (radius < 0.5f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const int n = std::max(3, segmentsFor(radius, kPi / 2));
    // Corner centres clockwise from top-left, each sweeping a quarter turn.
    const MeshPoint corners[4] = {{x + radius, y + radius}, {x + w - radius, y + radius},
                                  {x + w - radius, y + h - radius}, {x + radius, y + h - radius}};
    for (int c = 0; c < 4; ++c) {
        const float start = -kPi / 2 + c * kPi / 2;
        // Both ends of each quarter turn are included, so the straight sides are simply the joins
        // from one corner's last point to the next corner's first.
        for (int i = 0; i <= n; ++i) pts.push_back(onCircle(corners[c], radius, start + (kPi / 2) * i / n));
    }
    return pts;
}

void Mesh::roundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    if (w <= 0 || h <= 0) return;
    const auto pts = roundedRectOutline(x, y, w, h, radius);
    fan({x + w / 2, y + h / 2}, pts, paint);
}

void Mesh::line(MeshPoint a, MeshPoint b, float width, const Paint& paint) {
    // When a and b coincide the direction is zero, all four points fall together and nothing
    // visible is drawn.
    const MeshPoint d = normalised({b.x - a.x, b.y - a.y});
    const MeshPoint n = scaled({-d.y, d.x}, width / 2);
    const MeshPoint pts[4] = {add(a, n), add(b, n), add(b, scaled(n, -1)), add(a, scaled(n, -1))};
    convex(pts, paint);
}

void Mesh::star(MeshPoint centre, float outer, float inner, const Paint& paint) {
    MeshPoint pts[10];
    // Steps of 36 degrees: even points are tips, the first straight up, and odd points are the
    // notches.
    for (int i = 0; i < 10; ++i) pts[i] = onCircle(centre, i % 2 ? inner : outer, kPi * i / 5);
    fan(centre, pts, paint);
}

// Rebuilds the list one triangle at a time: kept whole, dropped, or cut and split again. The cut
// edge gets no fringe of its own.
void Mesh::clipHalfPlane(float a, float b, float c) {
    std::vector<MeshVertex> out;
    out.reserve(vertices_.size());
    auto side = [&](const MeshVertex& v) { return a * v.p.x + b * v.p.y + c; };
    for (size_t t = 0; t + 2 < vertices_.size(); t += 3) {
        const MeshVertex* tri = &vertices_[t];
        const float s[3] = {side(tri[0]), side(tri[1]), side(tri[2])};
        if (s[0] >= 0 && s[1] >= 0 && s[2] >= 0) {
            out.insert(out.end(), tri, tri + 3);
            continue;
        }
        if (s[0] < 0 && s[1] < 0 && s[2] < 0) continue;
        // One corner inside leaves three points, two corners inside leave four, so four places are
        // enough.
        MeshVertex poly[4];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (s[i] >= 0) poly[count++] = tri[i];
            // The crossing divides the edge in proportion to the distances: 3 inside and -1
            // outside cut at 3 / 4 of the way. Colour is mixed at the same fraction, so gradients
            // and fringes carry on unchanged up to the cut.
            if ((s[i] >= 0) != (s[j] >= 0)) poly[count++] = mix(tri[i], tri[j], s[i] / (s[i] - s[j]));
        }
        for (int i = 1; i + 1 < count; ++i) {
            out.push_back(poly[0]);
            out.push_back(poly[i]);
            out.push_back(poly[i + 1]);
        }
    }
    vertices_ = std::move(out);
}

void Mesh::clipHorizontal(float left, float width, float amount) {
    // A full amount skips the cut, which would otherwise shave off the fringe that lies outside
    // the rect.
    if (amount >= 1) return;
    if (amount <= 0) return clear();
    // Keeps x up to left + width * amount: left 10, width 200 and amount 0.25 cut at 60.
    clipHalfPlane(-1, 0, left + width * amount);
}

void Mesh::clipVertical(float top, float height, float amount) {
    if (amount >= 1) return;
    if (amount <= 0) return clear();
    // Keeps y from the cut downwards: top 10, height 100 and amount 0.3 cut at 80.
    clipHalfPlane(0, 1, -(top + height * (1 - amount)));
}

void Mesh::clipRadial(MeshPoint centre, float amount) {
    if (amount >= 1) return;
    if (amount <= 0) return clear();
    // The sweep in quarter turns at most, each a convex wedge between two half planes.
    const std::vector<MeshVertex> whole = vertices_;
    std::vector<MeshVertex> kept;
    const float sweep = 2 * kPi * amount;
    // Two half planes cannot describe a wedge wider than half a turn, hence the pieces: amount 0.3
    // is 108 degrees, done as 0-90 and 90-108. The small margin stops rounding from adding an
    // empty last piece.
    for (float from = 0; from < sweep - 1e-6f; from += kPi / 2) {
        const float to = std::min(from + kPi / 2, sweep);
        const MeshPoint d0{std::sin(from), -std::cos(from)};
        const MeshPoint d1{std::sin(to), -std::cos(to)};
        // Each wedge cuts a fresh copy, since the previous wedge's result has already lost this
        // one's area.
        vertices_ = whole;
        // Clockwise of d0: cross(d0, p - c) >= 0; anticlockwise of d1: cross(d1, p - c) <= 0.
        clipHalfPlane(-d0.y, d0.x, d0.y * centre.x - d0.x * centre.y);
        clipHalfPlane(d1.y, -d1.x, -(d1.y * centre.x - d1.x * centre.y));
        kept.insert(kept.end(), vertices_.begin(), vertices_.end());
    }
    vertices_ = std::move(kept);
}

void Mesh::multiply(platform::Color tint) {
    for (MeshVertex& v : vertices_) v.c = v.c * tint;
}

void Mesh::desaturate() {
    for (MeshVertex& v : vertices_) {
        // The weights add up to 1, so white stays white; alpha is kept and fringes still fade.
        const float lum = 0.299f * v.c.r + 0.587f * v.c.g + 0.114f * v.c.b;
        v.c = {lum, lum, lum, v.c.a};
    }
}

void Mesh::append(const Mesh& other) { vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end()); }

void Mesh::draw(SDL_Renderer* renderer, SDL_Surface* surface) const {
    if (vertices_.empty() || !renderer) return;
    std::vector<SDL_Vertex> out(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const MeshVertex& v = vertices_[i];
        out[i].position = {v.p.x, v.p.y};
        out[i].color = {toByte(v.c.r), toByte(v.c.g), toByte(v.c.b), toByte(v.c.a)};
        out[i].tex_coord = {0, 0};
    }
    SDL_Rect clip;
    if (directFillClip(renderer, surface, clip)) {
        // What SDL has queued lies below.
        SDL_RenderFlush(renderer);
        fillTriangles(surface, clip, out.data(), static_cast<int>(out.size()), nullptr, 0, true);
        return;
    }
    // Set before each call because the mode is shared renderer state, and Painter switches it off
    // for opaque batches.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

}  // namespace frontend
