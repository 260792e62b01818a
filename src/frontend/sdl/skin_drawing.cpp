// Drawing a skin's glass from its look. Skin 1's round tube keeps the drawing it had before its
// look became data (its file holds the values that reproduce it).
#include "frontend/sdl/skin_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "assets/key_glint.h"
#include "board/liquid_geometry.h"
#include "frontend/sdl/shape_points.h"
#include "frontend/sdl/world_sprites.h"

namespace frontend {

using assets::SkinLook;
using platform::Color;
using platform::Vec2;

namespace {

using namespace shapes;

Color scaled(Color c, float r, float g, float b, float a) {
    return {std::min(c.r * r, 1.0f), std::min(c.g * g, 1.0f), std::min(c.b * b, 1.0f), std::min(c.a * a, 1.0f)};
}

// The right wall of the other outlines, from the top down to the bottom's middle.
std::vector<Vec2> rightWall(const SkinLook& s, Vec2 h) {
    // The order from the top down matters: insetWall takes the inside from that direction, widthAt
    // looks for segments that go downwards, and mirrored treats the last point as the bottom's
    // middle.
    std::vector<Vec2> wall;
    using O = SkinLook::Outline;
    // Both ends are included, so `steps` gives steps + 1 points. Angles from 0 to -kPi / 2 run
    // from the right side down to the lowest point, which keeps the wall's order.
    const auto arc = [&](Vec2 centre, float rx, float ry, float from, float to, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / steps;
            wall.push_back(centre + Vec2{rx * std::cos(a), ry * std::sin(a)});
        }
    };
    switch (s.outline) {
        case O::Round:
        case O::Flared:
        case O::Barrel:
        case O::Waisted: {
            // A waisted wall is widest at its lower end, where w is 1 + bulge, so its round bottom
            // needs that radius to meet it without a step. The flared and barrel widths are back
            // at 1 there.
            const float r = (s.outline == O::Waisted ? 1 + s.bulge : 1.0f) * h.x;
            // The round bottom's centre lies one radius above the lowest point, capped at the
            // glass's top for a glass too short to hold the radius.
            const float c = std::min(-h.y + r, h.y);
            constexpr int kSteps = 12;
            // The loop stops at t = 1/12, because the arc's first point is the one at t = 0.
            // Adding it here too would leave a segment of no length, from which insetWall could
            // take no normal.
            for (int i = 0; i < kSteps; ++i) {
                const float t = 1.0f - static_cast<float>(i) / kSteps;  // 1 at the top
                float w = 1;
                if (s.outline == O::Flared) w = 1 + s.bulge * t * t;
                if (s.outline == O::Barrel) w = 1 + s.bulge * std::sin(kPi * t);
                if (s.outline == O::Waisted) w = 1 + s.bulge * (1 - std::sin(kPi * t));
                wall.push_back({w * h.x, c + t * (h.y - c)});
            }
            arc({0, c}, r, r, 0, -kPi / 2, 8);
            break;
        }
        case O::Flat: {
            const float r = std::clamp(s.corner, 0.02f, 1.0f) * h.x;
            wall.push_back({h.x, h.y});
            arc({h.x - r, -h.y + r}, r, r, 0, -kPi / 2, 6);
            wall.push_back({0, -h.y});
            break;
        }
        case O::Flask: {
            // A neck of the glass's width on a round bulb.
            const float rx = (1 + std::max(s.bulge, 0.02f)) * h.x, ry = 0.5f * h.y;
            const float yc = -h.y + ry;
            // The bulb's ellipse has the neck's half width where the cosine is h.x / rx, and u is
            // the sine there. With a bulge of 0.25, rx is 1.25 h.x, the cosine 0.8 and u 0.6, so
            // the neck meets the bulb 0.6 ry above its centre. The minimum bulge of 0.02 keeps rx
            // above h.x and the root real.
            const float u = std::sqrt(1 - (h.x / rx) * (h.x / rx));
            wall.push_back({h.x, h.y});
            arc({0, yc}, rx, ry, std::asin(u), -kPi / 2, 16);
            break;
        }
        case O::Faceted: {
            // The height where the straight wall turns inwards: a corner of 0.25 puts it at -0.75
            // h.y. drawSkinFront repeats this expression for the edges seen through the front, so
            // the two must change together.
            const float kink = -h.y * (1 - std::clamp(s.corner, 0.1f, 0.6f));
            wall.push_back({h.x, h.y});
            wall.push_back({h.x, kink});
            wall.push_back({0.5f * h.x, -h.y});
            wall.push_back({0, -h.y});
            break;
        }
        case O::Polyline:
            // The look's points are in half sizes, x in half widths and y in half heights, and
            // have to be listed from the top down like the other walls.
            for (const Vec2 p : s.points) wall.push_back({p.x * h.x, p.y * h.y});
            // A list that stops short of the middle gets a flat bottom at its last height. The
            // wall then ends on the centre line, as insetWall and mirrored expect.
            if (!wall.empty() && wall.back().x > 0) wall.push_back({0, wall.back().y});
            break;
    }
    return wall;
}

// The wall moved `inset` inwards along its normals (the top point only across).
std::vector<Vec2> insetWall(const std::vector<Vec2>& wall, float inset, float topInset) {
    // One point comes out for each point in, so outlines of the same look at different insets can
    // be paired index by index in a strip. A negative inset moves the wall outwards, which is how
    // the glow's halo is made.
    const size_t n = wall.size();
    std::vector<Vec2> out(n);
    // The wall runs downwards, so a quarter turn of its direction points inside: straight down,
    // (0, -1), gives (-1, 0), towards the centre line. The minimum length guards the division when
    // two points coincide.
    const auto normal = [&](size_t i) {  // of the segment from i to i + 1, pointing inside
        const Vec2 d = wall[i + 1] - wall[i];
        const float len = std::max(std::hypot(d.x, d.y), 1e-6f);
        return Vec2{d.y / len, -d.x / len};
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = wall[i];
        if (i == 0) {
            p = {p.x - inset, p.y - topInset};
        } else if (i + 1 == n) {
            // The last point moves straight up, so it stays on the centre line and the two halves
            // still meet.
            p = {p.x, p.y + inset};
        } else {
            // An inner point moves along the bisector of its two normals, far enough that both
            // segments shift by `inset`. At a right angle the dot product is 0.707, so the point
            // moves 1.41 insets. The floor of 0.3 limits the move at sharp corners to about 3.3
            // insets.
            const Vec2 a = normal(i - 1), b = normal(i);
            Vec2 m{a.x + b.x, a.y + b.y};
            const float len = std::max(std::hypot(m.x, m.y), 1e-6f);
            m = {m.x / len, m.y / len};
            const float k = inset / std::max(m.x * b.x + m.y * b.y, 0.3f);
            p = {p.x + m.x * k, p.y + m.y * k};
        }
        // A deep inset can't carry a point over the centre line into the mirrored half. The
        // bottom's middle becomes exactly 0.001 here, the limit mirrored tests against, so the two
        // values belong together.
        out[i] = {std::max(p.x, 0.001f), p.y};
    }
    return out;
}

// Joins the left half, from the top down, to the right half, from the bottom up, in the same order
// as roundContour. The middle is kept once, so a wall of n points gives 2n - 1. The slabs in
// drawSkinBack rely on this: point i and point n - 1 - i of the outline face each other.
std::vector<Vec2> mirrored(const std::vector<Vec2>& wall) {
    std::vector<Vec2> out;
    for (const Vec2 p : wall) out.push_back({-p.x, p.y});
    for (size_t i = wall.size(); i-- > 0;) {
        if (i + 1 == wall.size() && wall[i].x <= 0.001f) continue;  // the bottom's middle once
        out.push_back(wall[i]);
    }
    return out;
}

// The glass's half width at a height (0 below the bottom).
float widthAt(const std::vector<Vec2>& wall, float y) {
    if (wall.empty()) return 0;
    // Above the mouth the top's width carries on, so a caller that asks a little too high still
    // gets a usable width.
    if (y >= wall.front().y) return wall.front().x;
    for (size_t i = 0; i + 1 < wall.size(); ++i) {
        const Vec2 a = wall[i], b = wall[i + 1];
        // The first segment that spans y decides, and a flat one gives its wider end instead of
        // dividing by zero. Between (1, 0) and (0.5, -1), a y of -0.25 gives 0.5 + 0.5 * 0.75 =
        // 0.875.
        if (y <= a.y && y >= b.y) return a.y - b.y < 1e-6f ? std::max(a.x, b.x) : b.x + (a.x - b.x) * (y - b.y) / (a.y - b.y);
    }
    return 0;
}

// Checks that the polygon turns the same way at its corners, in either direction. Turns below 1e-7
// are passed over, so points along a straight wall don't count against it. An empty polygon passes
// as convex.
bool isConvex(const std::vector<Vec2>& polygon) {
    const size_t n = polygon.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::abs(cross) < 1e-7f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// The shape is built round the origin, moved to `centre` and then put through `map`, so centre and
// half size are in the map's source units. roundedRect limits the radius to the smaller half size,
// so a radius equal to the half height gives fully round ends.
void capsule(Painter& p, Vec2 centre, Vec2 half, float radius, const Affine2& map, Color color, bool soft = true) {
    std::array<Vec2, kRoundedPoints> shape;
    roundedRect(shape, half, radius, 0);
    const Affine2 at = map.after(Affine2::translate(centre));
    if (soft)
        p.convexSoft(shape.data(), kRoundedPoints, at, color);
    else
        p.convex(shape.data(), kRoundedPoints, at, color);
}

// A band down one side, `from` and `to` inside the wall, its colour fading from top to bottom.
void sideBand(Painter& p, const std::vector<Vec2>& wall, float side, float from, float to, float yTop, float yBottom,
              const Affine2& map, Color top, Color bottom) {
    // The width is looked up again at each row, so the band follows a wall that curves. `from` and
    // `to` are distances from the wall, and `side` is -1 for the left and 1 for the right.
    constexpr int kSteps = 10;
    Vec2 prevA{}, prevB{};
    Color prevC = top;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float y = yTop + (yBottom - yTop) * t;
        const float w = widthAt(wall, y);
        const Vec2 a{side * (w - from), y}, b{side * (w - to), y};
        const Color c = lerp(top, bottom, t);
        // The first row has nothing above it and is just stored. Each later row closes a quad with
        // the one before, sharing its points and colour, so the fade runs on without a seam.
        if (i > 0) p.quad(prevA, prevB, b, a, map, prevC, prevC, c, c);
        prevA = a;
        prevB = b;
        prevC = c;
    }
}

void drawPattern(Painter& p, const SkinLook& s, const std::vector<Vec2>& wall, Vec2 h, const Affine2& map, Color c) {
    // The pattern keeps clear of the rounded bottom and the rim. For half sizes of 20 and 60 it
    // runs from -41 to 48, and two rows land in the middle of their halves, at -18.75 and 25.75.
    const float low = -h.y + 0.95f * h.x, high = h.y - 0.2f * h.y;
    // A count of zero draws nothing: the divisions by n are reached from inside the loops over k,
    // which then don't run.
    const int n = s.patternCount;
    const auto rowY = [&](int k) { return low + (high - low) * (static_cast<float>(k) + 0.5f) / n; };
    const float margin = 0.2f * h.x;
    switch (s.pattern) {
        case SkinLook::Pattern::None: return;
        case SkinLook::Pattern::Rings:
            // Each ring bows down a little, as a ring round a cylinder seen from above.
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                std::array<Vec2, 9> ring;
                for (int i = 0; i < 9; ++i) {
                    const float x = -1 + 2 * static_cast<float>(i) / 8;
                    ring[static_cast<size_t>(i)] = {x * w, y - 0.025f * h.y * (1 - x * x)};
                }
                p.polyline(ring.data(), 9, 0.05f * h.x, map, c);
            }
            return;
        case SkinLook::Pattern::Dots:
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                // Rows alternate between three dots at -0.6, 0 and 0.6 of the width and two at
                // -0.3 and 0.3, so the dots of one row sit between those of the next.
                const int across = k % 2 ? 2 : 3;
                for (int i = 0; i < across; ++i) {
                    const float x = across == 3 ? (static_cast<float>(i) - 1) * 0.6f * w : (i ? 0.3f : -0.3f) * w;
                    p.ellipse({x, y}, 0.07f * h.x, 0.07f * h.x, map, c, withAlpha(c, c.a * 0.6f), 10);
                }
            }
            return;
        case SkinLook::Pattern::Diamonds:
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                // Half a row's spacing times 0.8, so a diamond leaves a fifth of its row's height
                // free.
                const float dx = 0.2f * h.x, dy = 0.5f * (high - low) / n * 0.8f;
                for (const float x : k % 2 ? std::array<float, 2>{-0.45f * w, 0.45f * w} : std::array<float, 2>{0, 0}) {
                    const std::array<Vec2, 4> d{Vec2{x, y + dy}, Vec2{x + dx, y}, Vec2{x, y - dy}, Vec2{x - dx, y}};
                    p.convex(d.data(), 4, map, c);
                    // Even rows hold one diamond, but both arms of the conditional need the same
                    // array type, so the middle is listed twice. Without the break a translucent
                    // colour would be laid on it twice.
                    if (k % 2 == 0) break;
                }
            }
            return;
        case SkinLook::Pattern::Stripes:
            for (int k = 0; k < n; ++k) {
                // The stripe's place as a share of the width: four stripes stand at -0.6, -0.2,
                // 0.2 and 0.6. Scaling by the width at each height makes them bend with the wall.
                const float f = -0.8f + 1.6f * (static_cast<float>(k) + 0.5f) / n;
                std::array<Vec2, 8> line;
                for (int i = 0; i < 8; ++i) {
                    const float y = high + (low - high) * static_cast<float>(i) / 7;
                    line[static_cast<size_t>(i)] = {f * (widthAt(wall, y) - margin * 0.5f), y};
                }
                p.polyline(line.data(), 8, 0.05f * h.x, map, c);
            }
            return;
        case SkinLook::Pattern::Waves:
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                std::array<Vec2, 13> wave;
                for (int i = 0; i < 13; ++i) {
                    const float x = -1 + 2 * static_cast<float>(i) / 12;
                    // Two full waves cross the glass, and each row starts a quarter wave further
                    // on, so the fifth row lines up with the first.
                    wave[static_cast<size_t>(i)] = {x * w, y + 0.03f * h.y * std::sin((x + 0.25f * k) * 2 * kPi)};
                }
                p.polyline(wave.data(), 13, 0.045f * h.x, map, c);
            }
            return;
        case SkinLook::Pattern::Scales:
            // Rows of small arcs, each row shifted half an arc, as a fish's scales.
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                const int across = 3;
                // With arcs of radius w / 3, even rows have four centres, at -w, -w/3, w/3 and w,
                // and odd rows three, at -2w/3, 0 and 2w/3. The clamp below cuts the outer arcs of
                // the even rows at the wall.
                const float r = w / across;
                for (int i = 0; i < across + (k % 2 ? 0 : 1); ++i) {
                    const float cx = -w + r * (2 * static_cast<float>(i) + (k % 2 ? 1 : 0));
                    // The small tolerance keeps the arc centred on the wall when rounding puts it
                    // just past w. Where the glass is narrower than the margin, w is negative and
                    // the arcs are skipped, so std::clamp isn't given reversed bounds.
                    if (std::abs(cx) > w + 1e-4f) continue;
                    std::array<Vec2, 7> arc;
                    for (int j = 0; j < 7; ++j) {
                        const float a = kPi * (1 + static_cast<float>(j) / 6);
                        arc[static_cast<size_t>(j)] = {std::clamp(cx + r * std::cos(a), -w, w), y + 0.5f * r * std::sin(a)};
                    }
                    p.polyline(arc.data(), 7, 0.04f * h.x, map, c);
                }
            }
            return;
        case SkinLook::Pattern::Stars:
            for (int k = 0; k < n; ++k) {
                const float y = rowY(k), w = widthAt(wall, y) - margin;
                const int across = k % 2 ? 2 : 1;
                for (int i = 0; i < across; ++i) {
                    const float x = across == 1 ? 0 : (i ? 0.5f : -0.5f) * w;
                    const float r = 0.16f * h.x, in = 0.065f * h.x;
                    std::array<Vec2, 10> star;
                    for (int j = 0; j < 10; ++j) {
                        // Ten corners 36 degrees apart, starting straight up, with even ones at
                        // the tips and odd ones in the notches between them.
                        const float a = kPi * (0.5f + static_cast<float>(j) / 5), rr = j % 2 ? in : r;
                        star[static_cast<size_t>(j)] = {x + rr * std::cos(a), y + rr * std::sin(a)};
                    }
                    // A star is not convex: a fan of its five points round the middle.
                    for (int j = 0; j < 10; j += 2) {
                        // Each tip forms a convex four-sided piece with the middle and the notches
                        // beside it. The tip at j = 0 needs corner 9 before it, hence the wrap; j
                        // + 1 is at most 9 and needs none.
                        const std::array<Vec2, 4> point{Vec2{x, y}, star[static_cast<size_t>((j + 9) % 10)],
                                                        star[static_cast<size_t>(j)], star[static_cast<size_t>(j + 1)]};
                        p.convex(point.data(), 4, map, c);
                    }
                }
            }
            return;
        case SkinLook::Pattern::Spiral:
            // Lines winding up the glass, the front turns stronger than the back ones.
            for (int k = 0; k < n; ++k) {
                constexpr int kSteps = 24;
                std::array<Vec2, kSteps + 1> line;
                for (int i = 0; i <= kSteps; ++i) {
                    const float t = static_cast<float>(i) / kSteps;
                    const float y = low + (high - low) * t;
                    // Each line makes one and a half turns from low to high, and k / n spreads the
                    // lines evenly round the glass: two lines are half a turn apart. The sine
                    // turns the angle into a place across the front.
                    const float a = (t * 1.5f + static_cast<float>(k) / n) * 2 * kPi;
                    line[static_cast<size_t>(i)] = {std::sin(a) * (widthAt(wall, y) - margin), y};
                }
                p.polyline(line.data(), kSteps + 1, 0.045f * h.x, map, c);
            }
            return;
    }
}

// The band of the stopper under the rim, and its top edge.
struct Collar {
    // `top` is a height in the glass's coordinates, `height` is measured down from it, and `half`
    // is half the band's width.
    float top, height, half;
};
Collar collarOf(const SkinLook& s, Vec2 h) {
    // This is the rim's lower edge: drawRim centres the rim 0.6 of its half height below the
    // glass's top, and it reaches one more half height down. With a rimHeight of 0.05 both lie at
    // 0.92 h.y. Move one and the band overlaps the rim or leaves a gap.
    const float top = h.y - 1.6f * s.rimHeight * h.y;
    const float height = s.stopper == SkinLook::Stopper::Cork ? 0.12f * h.y : 0.07f * h.y;
    return {top, height, 1.06f * h.x};
}

void drawStopper(Painter& p, const SkinLook& s, Vec2 h, const Affine2& map, Color body) {
    if (s.stopper == SkinLook::Stopper::None) return;
    const Collar k = collarOf(s, h);
    const Color light = mix(body, {1, 1, 1, body.a}, 0.35f), dark = mix(body, {0, 0, 0, body.a}, 0.3f);
    const Vec2 centre{0, k.top - k.height / 2};
    // The dark shape lies under a smaller one in the body's colour, raised by a tenth of the
    // height. That leaves 0.04 of the height dark above and 0.24 below, which reads as shade on
    // the underside.
    capsule(p, centre, {k.half, k.height / 2}, k.height * 0.2f, map, dark);
    capsule(p, centre + Vec2{0, k.height * 0.1f}, {k.half * 0.97f, k.height * 0.36f}, k.height * 0.15f, map, body, false);
    p.quad({-k.half * 0.9f, k.top - k.height * 0.15f}, {k.half * 0.9f, k.top - k.height * 0.15f},
           {k.half * 0.9f, k.top - k.height * 0.3f}, {-k.half * 0.9f, k.top - k.height * 0.3f}, map, light, light,
           withAlpha(light, 0), withAlpha(light, 0));
    if (s.stopper == SkinLook::Stopper::Cork)
        for (int i = 0; i < 5; ++i) {
            const float x = (-0.8f + 0.4f * static_cast<float>(i)) * k.half;
            p.ellipse({x, centre.y + (i % 2 ? 0.2f : -0.2f) * k.height}, 0.05f * h.x, 0.08f * k.height, map, dark, dark, 8);
        }
    if (s.stopper == SkinLook::Stopper::Studs)
        // Round studs along the band, each with a point of light.
        for (int i = 0; i < 5; ++i) {
            const float x = (-0.8f + 0.4f * static_cast<float>(i)) * k.half;
            const float r = 0.09f * h.x;
            p.ellipse({x, centre.y}, r, r, map, light, dark, 10);
            p.ellipse({x - 0.3f * r, centre.y + 0.3f * r}, 0.35f * r, 0.35f * r, map, {1, 1, 1, body.a}, withAlpha(light, 0), 8);
        }
    if (s.stopper == SkinLook::Stopper::Crown)
        // Points standing up beside the mouth, never over it, so the pour reads.
        for (const float side : {-1.0f, 1.0f})
            for (const float x : {0.86f, 1.02f}) {
                // The outer points reach 1.02 + 0.07 = 1.09 half widths to the side and 1.09 half
                // heights up. skinReach holds the same numbers and must follow any change here.
                const float cx = side * x * h.x;
                const std::array<Vec2, 3> point{Vec2{cx - 0.07f * h.x, k.top}, Vec2{cx, h.y + 0.09f * h.y},
                                                Vec2{cx + 0.07f * h.x, k.top}};
                p.convex(point.data(), 3, map, body);
            }
}

void drawRim(Painter& p, const SkinLook& s, Vec2 h, const Affine2& map, Color look, Color edge) {
    if (s.rim == SkinLook::Rim::None) return;
    // Scales the rim's opacity with the edge's: an edge alpha of 0.75 gives the body 0.7 and the
    // shine 0.5, and half that alpha halves both.
    const float e = edge.a / 0.75f;
    const Vec2 rimHalf{h.x * s.rimWidth, s.rimHeight * h.y};
    // The rim's centre lies 0.6 of its half height under the glass's top, so 0.4 of it stands
    // above. skinReach and collarOf both count on this offset.
    const Affine2 at = map.after(Affine2::translate({0, h.y - rimHalf.y * 0.6f}));
    const Color body = tint({0.92f * edge.r, 0.97f * edge.g, edge.b, 0.7f * e}, look);
    const Color shine = tint({edge.r, edge.g, edge.b, 0.5f * e}, look);
    std::array<Vec2, kRoundedPoints> rim, inner;
    switch (s.rim) {
        case SkinLook::Rim::None: return;
        case SkinLook::Rim::Metal: {
            // A polished ring: dark at its edges, a bright band across its top half, a glint.
            const Color metal = tint(s.rimColor, look), dark = mix(metal, {0, 0, 0, metal.a}, 0.45f),
                        bright = mix(metal, {1, 1, 1, metal.a}, 0.6f);
            roundedRect(rim, rimHalf, rimHalf.y * 0.5f, 0);
            p.convexSoft(rim.data(), kRoundedPoints, at, dark);
            const float x = rimHalf.x * 0.96f, y = rimHalf.y * 0.82f;
            // The two quads share the row at 0.15 y in the plain metal colour, so the shading has
            // no break there. They stop short of the ring's outline, which leaves the dark shape
            // showing as a border.
            p.quad({-x, y}, {x, y}, {x, 0.15f * y}, {-x, 0.15f * y}, at, bright, bright, metal, metal);
            p.quad({-x, 0.15f * y}, {x, 0.15f * y}, {x, -y}, {-x, -y}, at, metal, metal, dark, dark);
            p.ellipse({-rimHalf.x * 0.5f, rimHalf.y * 0.45f}, rimHalf.x * 0.22f, rimHalf.y * 0.3f, at,
                      {1, 1, 1, 0.9f * metal.a}, withAlpha(bright, 0), 12);
            return;
        }
        case SkinLook::Rim::Lip:
        case SkinLook::Rim::Spout:
            roundedRect(rim, rimHalf, rimHalf.y, 0);
            p.convexSoft(rim.data(), kRoundedPoints, at, body);
            // Radius and inset shrink together, so the shine's outline stays parallel to the rim's
            // round ends.
            roundedRect(inner, rimHalf, rimHalf.y, rimHalf.y * 0.45f);
            p.convex(inner.data(), kRoundedPoints, at, shine);
            if (s.rim == SkinLook::Rim::Spout) {
                // A pouring lip on the left, turned a little down.
                const std::array<Vec2, 3> spout{Vec2{-rimHalf.x + 0.1f * h.x, rimHalf.y}, Vec2{-rimHalf.x - 0.12f * h.x, rimHalf.y * 1.4f},
                                                Vec2{-rimHalf.x + 0.1f * h.x, -rimHalf.y}};
                // The spout's tip is 0.12 half widths beyond the rim and 1.4 rim half heights
                // above the rim's centre, which makes 0.8 above the glass's top. skinReach allows
                // for exactly that.
                p.convex(spout.data(), 3, at, body);
            }
            return;
        case SkinLook::Rim::Flange:
            roundedRect(rim, rimHalf, rimHalf.y * 0.3f, 0);
            p.convexSoft(rim.data(), kRoundedPoints, at, body);
            p.quad({-rimHalf.x, -rimHalf.y}, {rimHalf.x, -rimHalf.y}, {rimHalf.x * 0.9f, -rimHalf.y * 1.8f},
                   {-rimHalf.x * 0.9f, -rimHalf.y * 1.8f}, at, withAlpha(body, body.a * 0.5f), withAlpha(body, body.a * 0.5f),
                   withAlpha(body, 0), withAlpha(body, 0));
            roundedRect(inner, {rimHalf.x, rimHalf.y * 0.35f}, rimHalf.y * 0.1f, 0);
            p.convex(inner.data(), kRoundedPoints, at.after(Affine2::translate({0, rimHalf.y * 0.4f})), shine);
            return;
        case SkinLook::Rim::Bead:
            roundedRect(rim, rimHalf, rimHalf.y, 0);
            p.convexSoft(rim.data(), kRoundedPoints, at, body);
            p.ellipse({-rimHalf.x * 0.55f, rimHalf.y * 0.3f}, rimHalf.x * 0.3f, rimHalf.y * 0.45f, at, shine,
                      withAlpha(shine, 0), 14);
            p.ellipse({rimHalf.x * 0.6f, rimHalf.y * 0.25f}, rimHalf.x * 0.12f, rimHalf.y * 0.35f, at, shine,
                      withAlpha(shine, 0), 10);
            return;
    }
}

// The foot's sizes are fixed shares of the half sizes, and skinReach repeats how far they extend.
// The disc, for example, ends at 1.015 + 0.035 = 1.05 half heights below the centre. A changed
// foot needs its new reach there, or the area worked out for the glass will cut it off.
void drawFoot(Painter& p, const SkinLook& s, Vec2 h, const Affine2& map, Color body) {
    const Color light = mix(body, {1, 1, 1, body.a}, 0.4f);
    switch (s.foot) {
        case SkinLook::Foot::None: return;
        case SkinLook::Foot::Disc:
            capsule(p, {0, -h.y - 0.015f * h.y}, {0.95f * h.x, 0.035f * h.y}, 0.035f * h.y, map, body);
            capsule(p, {0, -h.y - 0.005f * h.y}, {0.7f * h.x, 0.012f * h.y}, 0.012f * h.y, map, light, false);
            return;
        case SkinLook::Foot::Stand: {
            const std::array<Vec2, 4> stem{Vec2{-0.3f * h.x, -0.97f * h.y}, Vec2{0.3f * h.x, -0.97f * h.y},
                                           Vec2{0.8f * h.x, -1.065f * h.y}, Vec2{-0.8f * h.x, -1.065f * h.y}};
            p.convex(stem.data(), 4, map, withAlpha(body, body.a * 0.8f));
            capsule(p, {0, -1.07f * h.y}, {1.0f * h.x, 0.022f * h.y}, 0.022f * h.y, map, body);
            p.quad({-0.15f * h.x, -0.975f * h.y}, {0.1f * h.x, -0.975f * h.y}, {0.3f * h.x, -1.06f * h.y},
                   {-0.45f * h.x, -1.06f * h.y}, map, light, light, withAlpha(light, 0), withAlpha(light, 0));
            return;
        }
        case SkinLook::Foot::Pedestal: {
            // Two steps, the lower wider, with light along their tops.
            capsule(p, {0, -0.985f * h.y}, {0.72f * h.x, 0.03f * h.y}, 0.01f * h.y, map, body);
            capsule(p, {0, -1.05f * h.y}, {1.0f * h.x, 0.035f * h.y}, 0.012f * h.y, map, body);
            capsule(p, {0, -0.965f * h.y}, {0.62f * h.x, 0.008f * h.y}, 0.008f * h.y, map, light, false);
            capsule(p, {0, -1.025f * h.y}, {0.88f * h.x, 0.008f * h.y}, 0.008f * h.y, map, light, false);
            return;
        }
        case SkinLook::Foot::Claws:
            for (const Vec2 at : {Vec2{-0.62f * h.x, -0.94f * h.y}, Vec2{0, -1.0f * h.y}, Vec2{0.62f * h.x, -0.94f * h.y}}) {
                p.ellipse(at, 0.17f * h.x, 0.05f * h.y, map, light, body, 14);
            }
            return;
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference can be held on to.
const SkinLook& defaultSkinLook() {
    static const SkinLook look;
    return look;
}

std::vector<Vec2> skinOutline(const SkinLook& s, Vec2 h, float inset) {
    // A plain round tube has its own contour of 17 points; the other looks go through wall, inset
    // and mirror. The choice depends on the look and not on the inset, so two outlines of one look
    // have equal point counts. A negative inset gives an outline outside the glass.
    if (s.outline == SkinLook::Outline::Round && s.bulge == 0) return roundContour(h, inset, 0);
    return mirrored(insetWall(rightWall(s, h), inset, 0));
}

// Paints what lies behind the liquid: the glow, the glass's fill, then the shade of the far wall.
// It has to come before the liquid, and drawSkinFront after it.
void drawSkinBack(Painter& p, const SkinLook& s, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const std::vector<Vec2> outline = skinOutline(s, h, 0);
    const int n = static_cast<int>(outline.size());
    if (s.glow.a > 0) {
        const std::vector<Vec2> halo = skinOutline(s, h, -s.glowWidth * h.x);
        // The strip reads n points from both outlines, so the halo is drawn only when its count
        // matches.
        if (static_cast<int>(halo.size()) == n)
            p.strip(halo.data(), outline.data(), n, map, tint(withAlpha(s.glow, 0), look.color), tint(s.glow, look.color),
                    true);
    }
    const Color glass = tint(s.glass, look.color);
    if (isConvex(outline)) {
        p.convexSoft(outline.data(), n, map, glass);
    } else {
        // Slab by slab across from wall to wall: the outline may go in and out.
        for (int i = 0; i + 1 < (n + 1) / 2; ++i) {
            // Each slab joins two neighbouring points on the left with the two facing them on the
            // right. With seven points the slabs are 0-6-5-1, 1-5-4-2 and 2-4-3-3, the last
            // closing to a triangle at the bottom's middle.
            const std::array<Vec2, 4> slab{outline[static_cast<size_t>(i)], outline[static_cast<size_t>(n - 1 - i)],
                                           outline[static_cast<size_t>(n - 2 - i)], outline[static_cast<size_t>(i + 1)]};
            p.convex(slab.data(), 4, map, glass);
        }
    }
    // The far wall, a little darker inside the outline, gives the glass its thickness.
    const std::vector<Vec2> inner = skinOutline(s, h, 0.2f * h.x);
    const Color far = scaled(s.glass, 0.85f / 0.78f, 0.93f / 0.88f, 1, 0.12f / 0.16f);
    p.strip(outline.data(), inner.data(), n, map, tint(far, look.color), tint(withAlpha(far, 0.0f), look.color), false);
}

// Paints what lies in front of the liquid. The order is from the glass outwards: edge and streaks,
// then pattern, stopper, rim and foot, so the fittings cover the ends of the marks beneath them.
void drawSkinFront(Painter& p, const SkinLook& s, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const bool round = s.outline == SkinLook::Outline::Round && s.bulge == 0;
    const std::vector<Vec2> outer = skinOutline(s, h, 0), inner = skinOutline(s, h, 0.09f * h.x);
    const float e = s.edge.a / 0.75f;
    p.strip(outer.data(), inner.data(), static_cast<int>(outer.size()), map, tint(s.edge, look.color),
            tint({0.9f * s.edge.r, 0.96f * s.edge.g, s.edge.b, 0.4f * e}, look.color), false);
    // A long streak of light on the left, a short one on the right.
    const float bottom = -h.y + h.x;
    const Color bright = tint({1, 1, 1, 0.42f * s.highlight}, look.color),
                faint = tint({1, 1, 1, 0.02f * s.highlight}, look.color),
                soft = tint({1, 1, 1, 0.22f * s.highlight}, look.color);
    if (round) {
        const float x0 = -h.x + 0.2f * h.x, x1 = -h.x + 0.34f * h.x;
        p.quad({x0, h.y - 0.12f * h.y}, {x1, h.y - 0.12f * h.y}, {x1, bottom}, {x0, bottom}, map, bright, bright, faint,
               faint);
        const float r0 = h.x - 0.3f * h.x, r1 = h.x - 0.22f * h.x;
        p.quad({r0, h.y - 0.2f * h.y}, {r1, h.y - 0.2f * h.y}, {r1, 0.2f * h.y}, {r0, 0.2f * h.y}, map, soft, soft, faint,
               faint);
    } else if (s.highlight > 0) {
        const std::vector<Vec2> wall = rightWall(s, h);
        // The same distances from the wall as the straight quads of the round tube, but measured
        // from the real width at each height, so the streaks keep inside a wall that bulges or
        // narrows.
        sideBand(p, wall, -1, 0.2f * h.x, 0.34f * h.x, h.y - 0.12f * h.y, bottom, map, bright, faint);
        sideBand(p, wall, 1, 0.3f * h.x, 0.22f * h.x, h.y - 0.2f * h.y, 0.2f * h.y, map, soft, faint);
    }
    // Three points are enough for the round tube because drawPattern starts 0.95 h.x above the
    // bottom, just under the end of the straight wall. The sloping last segment still gives a
    // width of 0.95 h.x there.
    const std::vector<Vec2> wall = round ? std::vector<Vec2>{{h.x, h.y}, {h.x, bottom}, {0, -h.y}} : rightWall(s, h);
    if (s.outline == SkinLook::Outline::Faceted) {
        // The prism's edges seen through the front.
        const float kink = -h.y * (1 - std::clamp(s.corner, 0.1f, 0.6f));
        const Color line = tint(withAlpha(s.edge, 0.3f * s.highlight), look.color);
        for (const float side : {-1.0f, 1.0f}) {
            const std::array<Vec2, 3> edge{Vec2{side * 0.5f * h.x, h.y - 0.05f * h.y}, Vec2{side * 0.5f * h.x, kink + 0.12f * h.y},
                                           Vec2{side * 0.25f * h.x, -h.y + 0.04f * h.y}};
            p.polyline(edge.data(), 3, 0.045f * h.x, map, line);
        }
    }
    drawPattern(p, s, wall, h, map, tint(withAlpha(s.edge, s.patternAlpha), look.color));
    drawStopper(p, s, h, map, tint(s.stopperColor, look.color));
    drawRim(p, s, h, map, look.color, s.edge);
    drawFoot(p, s, h, map, tint(s.footColor, look.color));
}

namespace {

// The sheen's band at a moment: its middle line (half heights, rising up the glass over a pulse,
// tilted a little across), its half thickness and how bright it is.
struct SheenBand {
    float centre, slope, half, strength;
};
// The middle line climbs from -1.25 to 1.2 while the strength follows half a sine: halfway through
// the pulse the centre is at -0.025 and the strength is 1. Past the pulse t stays at 1, where the
// sine of the rounded kPi is a hair below zero, so sheenSpan reports nothing to draw.
SheenBand sheenBand(float seconds) {
    const float t = static_cast<float>(
        std::clamp(assets::KeyGlint::phaseAt(seconds) / assets::KeyGlint::kPulse, 0.0, 1.0));
    return {-1.25f + 2.45f * t, 0.07f, 0.12f, std::sin(kPi * t)};
}
constexpr float kSheenTop = 0.94f;  // in half heights: under the rim

}  // namespace

// Gives the rows the band touches, in half heights, and returns false when there are none. `low`
// and `high` may be left unset or crossed in that case, so they count only after true.
bool sheenSpan(const SkinLook& s, float seconds, float& low, float& high) {
    const SheenBand band = sheenBand(seconds);
    if (s.sheen.a <= 0 || band.strength <= 0) return false;
    // The tilt shifts the band by `slope` at the walls, so the span is wider than the band by that
    // much on both sides. Halfway through the pulse it runs from -0.215 to 0.165.
    low = std::max(band.centre - band.half - band.slope, -1.0f);
    high = std::min(band.centre + band.half + band.slope, kSheenTop);
    return low < high;
}

void drawSkinSheen(Painter& p, const SkinLook& s, const SpriteLook& look, const Affine2& map) {
    // Up the glass once in each glint's pulse, on the glints' clock, fading in and out; only the
    // band's rows are drawn, so a frame redraws that strip of the glass and no more.
    float low = 0, high = 0;
    if (!sheenSpan(s, look.seconds, low, high)) return;
    const SheenBand band = sheenBand(look.seconds);
    const Color c = tint(s.sheen, look.color);
    const Vec2 h = look.size * 0.5f;
    // The inset equals the width of the edge strip in drawSkinFront, so the sheen stays on the
    // glass inside that strip.
    const std::vector<Vec2> wall = insetWall(rightWall(s, h), 0.09f * h.x, 0);
    constexpr int kRows = 10, kColumns = 4;
    // One corner of the grid: v is the height in half heights and u runs from -1 at the left wall
    // to 1 at the right. d measures the distance from the tilted middle line in half thicknesses,
    // so the alpha is full on the line, half at d = 0.5 and zero from d = 1 on.
    const auto vertex = [&](int row, int column, Vec2& at, Color& color) {
        const float v = low + (high - low) * static_cast<float>(row) / kRows;
        const float u = -1 + 2 * static_cast<float>(column) / kColumns;
        at = {u * widthAt(wall, v * h.y), v * h.y};
        const float d = std::abs(v - (band.centre + band.slope * u)) / band.half;
        color = withAlpha(c, c.a * band.strength * std::max(0.0f, 1 - d));
    };
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kColumns; ++k) {
            Vec2 p0, p1, p2, p3;
            Color c0, c1, c2, c3;
            vertex(r + 1, k, p0, c0);
            vertex(r + 1, k + 1, p1, c1);
            vertex(r, k + 1, p2, c2);
            vertex(r, k, p3, c3);
            // Quads whose four corners are transparent are skipped; the tilt leaves such corners
            // inside the span.
            if (c0.a + c1.a + c2.a + c3.a > 0) p.quad(p0, p1, p2, p3, map, c0, c1, c2, c3);
        }
}

Vec2 skinReach(const SkinLook& s, Vec2 size) {
    // In half sizes: x in half widths, y in half heights; the outline and glow at the glass's own
    // proportions (a round bottom and a glow are measured in half widths).
    const Vec2 h{std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f)};
    // A glow widens the glass, so its halo's outline is measured instead of the glass's own.
    const std::vector<Vec2> outline = skinOutline(s, h, s.glow.a > 0 ? -s.glowWidth * h.x : 0);
    float x = 0, top = 1, bottom = 1;
    for (const Vec2 p : outline) {
        x = std::max(x, std::abs(p.x) / h.x);
        top = std::max(top, p.y / h.y);
        bottom = std::max(bottom, -p.y / h.y);
    }
    // The glow's width is in half widths while `bottom` is in half heights, hence the ratio. For
    // half sizes of 20 and 60 and a glowWidth of 0.3, the reach becomes 1 + 0.3 * 20 / 60 = 1.1.
    if (s.glow.a > 0) bottom = std::max(bottom, 1 + s.glowWidth * h.x / h.y);
    if (s.rim != SkinLook::Rim::None) {
        x = std::max(x, s.rimWidth + (s.rim == SkinLook::Rim::Spout ? 0.12f : 0));
        // Matches drawRim: 0.4 of the rim's half height stands above the glass, and a spout's tip
        // reaches twice that.
        top = std::max(top, 1 + 0.4f * s.rimHeight * (s.rim == SkinLook::Rim::Spout ? 2.0f : 1.0f));
    }
    if (s.stopper != SkinLook::Stopper::None) x = std::max(x, 1.06f);
    if (s.stopper == SkinLook::Stopper::Crown) {
        x = std::max(x, 1.09f);
        top = std::max(top, 1.09f);
    }
    // These limits restate the far edges of drawFoot's shapes: the stand ends at 1.07 + 0.022 =
    // 1.092, the pedestal at 1.05 + 0.035 = 1.085, and the claws reach 0.62 + 0.17 = 0.79 to the
    // side.
    if (s.foot == SkinLook::Foot::Disc) {
        x = std::max(x, 0.95f);
        bottom = std::max(bottom, 1.05f);
    } else if (s.foot == SkinLook::Foot::Stand) {
        x = std::max(x, 1.0f);
        bottom = std::max(bottom, 1.092f);
    } else if (s.foot == SkinLook::Foot::Pedestal) {
        x = std::max(x, 1.0f);
        bottom = std::max(bottom, 1.085f);
    } else if (s.foot == SkinLook::Foot::Claws) {
        x = std::max(x, 0.79f);
        bottom = std::max(bottom, 1.05f);
    }
    // The one-pixel soft edge is the renderer's fringe; this is the shapes' own reach.
    return {x * 0.5f, std::max(top, bottom) * 0.5f};
}

void drawSkinPreview(Painter& p, const assets::TubeSkin& skin, const SDL_FRect& rect, Color tintColor,
                     const std::vector<Color>& colors) {
    // The shop cell's card first: opaque, so the glass blends over it as it does over the board.
    const Affine2 pixels{1, 0, 0, 1, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const float radius = 0.12f * std::min(rect.w, rect.h);
    capsule(p, {0, 0}, {rect.w * 0.5f, rect.h * 0.5f}, radius, pixels, tint(Color::fromBytes(34, 52, 86), tintColor));
    // Pixel y runs downwards, so this lighter panel sits low on the card and leaves a darker strip
    // of about a fifth of its height at the top.
    capsule(p, {0, rect.h * 0.1f}, {rect.w * 0.5f - 2, rect.h * 0.4f - 2}, radius * 0.8f, pixels,
            tint(Color::fromBytes(44, 70, 112), tintColor));
    const Vec2 size = skin.glassSize;
    const Vec2 reach = skinReach(skin.look, size);
    // The reach times the size is the distance from the centre to the farthest edge, so twice that
    // must fit the rectangle. For a 100 by 200 cell, a 40 by 120 glass and a reach of 0.5 and
    // 0.55, the ratios are 2.5 and 1.52; the smaller one wins, and 0.86 of it leaves a margin.
    const float scale = std::min(rect.w / (2 * reach.x * size.x), rect.h / (2 * reach.y * size.y)) * 0.86f;
    // The glass's y points up and the screen's down, hence the negative scale.
    const Affine2 map{scale, 0, 0, -scale, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    drawGlassWithPortions(p, skin.look, skin.shape, size, map, tintColor, colors);
}

// Draws a still glass with its liquid between the back and the front, so edge, streaks and pattern
// lie over the colours. No sheen is drawn, and the time in the look is fixed at 0.
void drawGlassWithPortions(Painter& p, const SkinLook& skin, const board::TubeShape& shape, Vec2 glassSize,
                           const Affine2& map, Color tintColor, const std::vector<Color>& colors) {
    const SpriteLook look{glassSize, tintColor, 0};
    drawSkinBack(p, skin, look, map);
    board::LiquidLayout layout;
    // The identity matrix lays the liquid out for an upright glass in the glass's own coordinates,
    // and `map` then places it with the rest. Colours past the fourth are ignored, and an empty
    // list leaves the glass empty.
    if (!colors.empty() &&
        board::layoutLiquid(shape, platform::Mat4{}, static_cast<float>(std::min<size_t>(colors.size(), 4)), layout)) {
        for (int k = 0; k < layout.bands; ++k) {
            board::SmallPolygon band;
            if (!board::liquidBand(layout.world, layout, k, band)) continue;
            // Band k takes colour k, which relies on the layout having no more bands than the
            // colour count passed to it.
            p.convex(band.points.data(), band.count, map, tint(colors[static_cast<size_t>(k)], tintColor));
        }
    }
    drawSkinFront(p, skin, look, map);
}

// Accepts the prefix followed by exactly three digits: "ShopBottles/012" gives 12, while
// "ShopBottles/12" and "ShopBottles/000" are refused. Three digits can't overflow an int. After a
// refusal `number` may be unchanged, zero or partly read, so it counts only after true.
bool shopPictureNumber(std::string_view name, std::string_view prefix, int& number) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 3) return false;
    number = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number > 0;
}

bool isSkinPreview(std::string_view name, int& number) { return shopPictureNumber(name, "ShopBottles/", number); }

std::vector<Color> previewPortions() {
    return {Color::fromBytes(0x23, 0x61, 0xFF), Color::fromBytes(0xFF, 0x82, 0x0D)};
}

}  // namespace frontend
