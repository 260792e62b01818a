// Each layer kind as shapes. Places are drawn from a hash of the layer's seed, so a theme looks
// the same every time and at every size.
#include "frontend/sdl/theme_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "board/content_files.h"
#include "board/liquid_geometry.h"
#include "board/themes.h"
#include "frontend/sdl/shape_points.h"
#include "frontend/sdl/skin_drawing.h"

namespace frontend {
namespace {

using shapes::hash01;
using shapes::kPi;

using board::ThemeLayer;
using platform::Color;
using platform::Vec2;


// One layer's drawing: its shapes' randomness and the rectangle's coordinates.
struct Layer {
    // References to drawTheme's arguments: a Layer lives for one pass of its loop and must not be
    // kept.
    const ThemeLayer& data;
    Vec2 size;
    Color color;  // tinted, with the layer's alpha
    Painter& p;
    const Affine2& map;

    // The i-th shape's k-th random number.
    float random(int i, int k) const {
        // Depends only on the seed, `i` and `k`, not on the order of calls, so raising a layer's
        // count leaves the earlier scattered shapes where they were. Renumbering the `k` values in
        // a drawing function changes how existing themes look. The unsigned arithmetic may wrap,
        // which is well defined.
        return hash01(static_cast<std::uint32_t>(data.seed) * 0x9E3779B1u + static_cast<std::uint32_t>(i) * 131u +
                      static_cast<std::uint32_t>(k) * 7919u + 17u);
    }
    // u across from the left, v down from the top, both 0..1.
    Vec2 at(float u, float v) const { return {(u - 0.5f) * size.x, (0.5f - v) * size.y}; }
    // Maps 0..1 onto the layer's own band of the height: with top 0.2 and bottom 0.6, 0.5 gives
    // 0.4.
    float v(float t) const { return data.top + t * (data.bottom - data.top); }
    // The layer's size is a fraction of the width, so shapes grow with the rectangle: 0.05 of a
    // width of 8 is 0.4.
    float unit() const { return data.size * size.x; }
    // Scales the layer's alpha instead of replacing it: 0.5 faded by 0.6 is 0.3.
    Color faded(float alpha) const { return withAlpha(color, color.a * alpha); }
};

// Lets a shape be built around its own origin: it is turned there, then moved to `at`, and only
// then goes through the layer's map.
Affine2 turned(const Affine2& map, Vec2 at, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return map.after(Affine2{c, s, -s, c, at.x, at.y});
}

// Soft rings: a clear middle and a brighter rim, a glint near the top.
void bubbles(const Layer& l) {
    for (int i = 0; i < l.data.count; ++i) {
        const Vec2 at = l.at(l.random(i, 0), l.v(l.random(i, 1)));
        const float r = l.unit() * (0.5f + 0.5f * l.random(i, 2));
        // One strength for body, rim and glint, so a faint bubble is faint throughout.
        const float a = 0.6f + 0.4f * l.random(i, 3);
        l.p.ellipse(at, r, r, l.map, l.faded(0.15f * a), l.faded(0.8f * a), 20);
        // The glint's centre lies about 0.5 r up and to the left; with its own radius it reaches
        // about 0.72 r and stays inside the rim.
        l.p.ellipse(at + Vec2{-0.35f * r, 0.35f * r}, 0.22f * r, 0.22f * r, l.map, l.faded(0.9f * a), l.faded(0), 10);
    }
}

void dots(const Layer& l) {
    for (int i = 0; i < l.data.count; ++i) {
        const Vec2 at = l.at(l.random(i, 0), l.v(l.random(i, 1)));
        const float r = l.unit() * (0.6f + 0.4f * l.random(i, 2));
        const Color c = l.faded(0.7f + 0.3f * l.random(i, 3));
        // The same colour for middle and rim makes a flat disc.
        l.p.ellipse(at, r, r, l.map, c, c, 16);
    }
}

// Large soft lights that fade to nothing at their edge.
void glow(const Layer& l) {
    for (int i = 0; i < l.data.count; ++i) {
        const Vec2 at = l.at(l.random(i, 0), l.v(l.random(i, 1)));
        const float r = l.unit() * (0.7f + 0.3f * l.random(i, 2));
        // The rim is the same colour at alpha 0, so the light fades out without shifting towards
        // another hue.
        l.p.ellipse(at, r, r, l.map, l.faded(0.6f + 0.3f * l.random(i, 3)), l.faded(0), 32);
    }
}

// Points of light; the larger ones get four thin spikes.
void stars(const Layer& l) {
    for (int i = 0; i < l.data.count; ++i) {
        const Vec2 at = l.at(l.random(i, 0), l.v(l.random(i, 1)));
        // Multiplying two random numbers makes small stars common and large ones rare. 0.5 and 0.5
        // give 0.475 of the unit, too small for spikes below; 0.8 and 0.8 give 0.748, which gets
        // them.
        const float r = l.unit() * (0.3f + 0.7f * l.random(i, 2) * l.random(i, 3));
        const Color c = l.faded(0.5f + 0.5f * l.random(i, 4));
        l.p.ellipse(at, 0.45f * r, 0.45f * r, l.map, c, withAlpha(c, c.a * 0.3f), 8);
        if (r < 0.55f * l.unit()) continue;
        // The spikes are two thin diamonds crossing at the star's centre, each ten times as long
        // as it is wide.
        const std::array<Vec2, 4> upright{at + Vec2{0, 1.6f * r}, at + Vec2{0.16f * r, 0}, at + Vec2{0, -1.6f * r},
                                          at + Vec2{-0.16f * r, 0}};
        const std::array<Vec2, 4> across{at + Vec2{1.6f * r, 0}, at + Vec2{0, 0.16f * r}, at + Vec2{-1.6f * r, 0},
                                         at + Vec2{0, -0.16f * r}};
        l.p.convex(upright.data(), 4, l.map, withAlpha(c, c.a * 0.8f));
        l.p.convex(across.data(), 4, l.map, withAlpha(c, c.a * 0.8f));
    }
}

// Slim ellipses leaning about the layer's angle, each with a darker vein.
void leaves(const Layer& l) {
    const float lean = l.data.angle * kPi / 180.0f;
    for (int i = 0; i < l.data.count; ++i) {
        const Vec2 at = l.at(l.random(i, 0), l.v(l.random(i, 1)));
        const float r = l.unit() * (0.6f + 0.4f * l.random(i, 2));
        // The random part turns a leaf by up to 0.8 radians, about 46 degrees, to either side of
        // the layer's angle. The leaf is then drawn lying along the x axis of its own space.
        const Affine2 leaf = turned(l.map, at, lean + (l.random(i, 3) - 0.5f) * 1.6f);
        const float a = 0.65f + 0.35f * l.random(i, 4);
        l.p.ellipse({0, 0}, r, 0.38f * r, leaf, l.faded(a), l.faded(0.75f * a), 18);
        const std::array<Vec2, 2> vein{Vec2{-0.9f * r, 0}, Vec2{0.9f * r, 0}};
        // Alpha is set after the mixing, so that the opaque black changes only the colour and the
        // vein fades with its leaf.
        l.p.polyline(vein.data(), 2, 0.06f * r, leaf, withAlpha(mix(l.color, {0, 0, 0, 1}, 0.35f), l.color.a * a));
    }
}

// Bands whose top edge rolls across the width, spread over the layer's band of the height.
void waves(const Layer& l) {
    constexpr int kColumns = 32;
    const float thick = l.unit();
    for (int i = 0; i < l.data.count; ++i) {
        // Three waves sit at 0, 0.5 and 1 of the band. A single one goes in the middle, which also
        // avoids dividing by zero.
        const float t = l.data.count > 1 ? static_cast<float>(i) / static_cast<float>(l.data.count - 1) : 0.5f;
        const float y = l.at(0, l.v(t)).y;
        // Each wave has its own height, length and phase, so neighbours don't run in parallel: the
        // height is 0.6 to 1.4 times the thickness, with 1 to 2.5 cycles across the width.
        const float amplitude = thick * (0.6f + 0.8f * l.random(i, 0));
        const float cycles = 1.0f + 1.5f * l.random(i, 1);
        const float phase = l.random(i, 2) * 2 * kPi;
        const float a = 0.6f + 0.4f * l.random(i, 3);
        const Color top = l.faded(a), bottom = l.faded(0.15f * a);
        Vec2 prevTop{}, prevBottom{};
        for (int k = 0; k <= kColumns; ++k) {
            const float u = static_cast<float>(k) / kColumns;
            const float x = (u - 0.5f) * l.size.x;
            const float wy = y + amplitude * std::sin(u * cycles * 2 * kPi + phase);
            const Vec2 up{x, wy}, down{x, wy - thick};
            // The first column only sets the previous points, so 33 columns give 32 quads.
            // Neighbours share an edge, which leaves no gaps.
            if (k > 0) l.p.quad(prevTop, up, down, prevBottom, l.map, top, top, bottom, bottom);
            prevTop = up;
            prevBottom = down;
        }
    }
}

// Ridges filled down to the bottom of the band, the later ones lower.
void hills(const Layer& l) {
    constexpr int kColumns = 40;
    const float bottom = l.at(0, l.data.bottom).y;
    for (int i = 0; i < l.data.count; ++i) {
        // Divided by the count, unlike in waves(), so the last ridge stays clear of the bottom:
        // three hills start at 0.15, 0.32 and 0.48 of the band. Drawn in this order, the lower
        // ones cover the feet of those behind.
        const float t = l.data.count > 1 ? static_cast<float>(i) / static_cast<float>(l.data.count) : 0.0f;
        const float base = l.at(0, l.v(0.15f + 0.5f * t)).y;
        const float height = 3.0f * l.unit();
        const float p1 = l.random(i, 0) * 2 * kPi, p2 = l.random(i, 1) * 2 * kPi;
        const Color c = l.faded(1);
        Vec2 prev{};
        for (int k = 0; k <= kColumns; ++k) {
            const float u = static_cast<float>(k) / kColumns;
            // Two sines of different wavelength keep the ridge from looking regular. Their weights
            // add up to 1, so it stays within `height` of its base.
            const float ridge = base + height * (0.6f * std::sin(u * 2.3f * kPi + p1) + 0.4f * std::sin(u * 5.1f * kPi + p2));
            const Vec2 here{(u - 0.5f) * l.size.x, ridge};
            if (k > 0) l.p.quad(prev, here, {here.x, bottom}, {prev.x, bottom}, l.map, c, c, c, c);
            prev = here;
        }
    }
}

// A grid of rounded squares, `count` across, each a little brighter or dimmer.
void tiles(const Layer& l) {
    const float cell = l.size.x / static_cast<float>(l.data.count);
    // Here the layer's size is the gap between tiles, not the tile. With a width of 8, 8 tiles and
    // a size of 0.02, the cell is 1, the gap 0.16 and the half side 0.42. The lower bound keeps a
    // wide gap from turning the side negative.
    const float half = 0.5f * std::max(cell - l.unit(), 0.1f * cell);
    const float corner = 0.25f * half;
    const float top = l.at(0, l.data.top).y, bottom = l.at(0, l.data.bottom).y;
    // Rounded up, so the band is filled to its bottom; the last row may reach past it.
    const int rows = static_cast<int>(std::ceil((top - bottom) / cell));
    constexpr int kCorner = 4;
    std::array<Vec2, 4 * kCorner> outline;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < l.data.count; ++col) {
            const Vec2 centre{-0.5f * l.size.x + (static_cast<float>(col) + 0.5f) * cell,
                              top - (static_cast<float>(row) + 0.5f) * cell};
            const int i = row * l.data.count + col;
            const float a = l.random(i, 0);
            // The same number decides both the gap and the alpha, so the tiles that are drawn
            // range from 0.25 upwards.
            if (a < 0.25f) continue;  // gaps in the mosaic
            const std::array<Vec2, 4> corners{Vec2{half - corner, half - corner}, Vec2{-half + corner, half - corner},
                                              Vec2{-half + corner, -half + corner}, Vec2{half - corner, -half + corner}};
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < kCorner; ++k) {
                    // Each corner gets points at 0, 30, 60 and 90 degrees from its starting angle.
                    // The corners are listed in the same turning direction, beginning at the top
                    // right; in another order the outline would cross itself and no longer be
                    // convex.
                    const float angle = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(k) / (kCorner - 1));
                    outline[static_cast<size_t>(c * kCorner + k)] =
                        centre + corners[static_cast<size_t>(c)] + Vec2{corner * std::cos(angle), corner * std::sin(angle)};
                }
            l.p.convex(outline.data(), static_cast<int>(outline.size()), l.map, l.faded(a));
        }
}

// A honeycomb of flat-topped hexagons, `count` across.
void hexes(const Layer& l) {
    const float step = l.size.x / static_cast<float>(l.data.count);  // centre to centre across
    // Flat-topped hexagons of radius R stand 1.5 R apart across, so the touching radius is the
    // step divided by 1.5. The layer's size is taken off that as the gap, with a lower bound to
    // keep something visible.
    const float r = std::max(step / 1.5f - l.unit(), 0.1f * step);
    const float top = l.at(0, l.data.top).y, bottom = l.at(0, l.data.bottom).y;
    // One more column, because the first is centred on the left edge: a width of 8 with a step of
    // 1 needs 9 centres, from -4 to 4.
    const int columns = static_cast<int>(std::ceil(l.size.x / step)) + 1;
    const float hexHeight = std::sqrt(3.0f) * (step / 1.5f);
    const int rows = static_cast<int>(std::ceil((top - bottom) / hexHeight)) + 1;
    std::array<Vec2, 6> hex;
    for (int col = 0; col < columns; ++col)
        for (int row = 0; row < rows; ++row) {
            const float x = -0.5f * l.size.x + static_cast<float>(col) * step;
            // Odd columns sit half a hexagon lower, which makes the rows interlock.
            const float y = top - (static_cast<float>(row) + (col % 2 ? 0.5f : 0.0f)) * hexHeight;
            const int i = col * rows + row;
            const float a = 0.35f + 0.65f * l.random(i, 0);
            for (int k = 0; k < 6; ++k) {
                const float angle = kPi / 3 * static_cast<float>(k);
                hex[static_cast<size_t>(k)] = {x + r * std::cos(angle), y + r * std::sin(angle)};
            }
            l.p.convex(hex.data(), 6, l.map, l.faded(a));
        }
}

// Parallel slanted bands across the whole rectangle (what runs past it is off the view).
void stripes(const Layer& l) {
    const float slant = l.data.angle * kPi / 180.0f;
    // The diagonal, so that the bands cover the rectangle at whatever angle they are turned to.
    const float reach = std::hypot(l.size.x, l.size.y);
    const float spacing = reach / static_cast<float>(l.data.count);
    for (int i = 0; i < l.data.count; ++i) {
        // Centres are spread evenly about the middle: four bands over a reach of 10 stand at
        // -3.75, -1.25, 1.25 and 3.75.
        const float offset = -0.5f * reach + (static_cast<float>(i) + 0.5f) * spacing;
        const Affine2 band = turned(l.map, {0, 0}, slant);
        const float w = 0.5f * l.unit();
        const Color c = l.faded(0.7f + 0.3f * l.random(i, 0));
        l.p.quad({offset - w, reach}, {offset + w, reach}, {offset + w, -reach}, {offset - w, -reach}, band, c, c, c, c);
    }
}

// Wedges of light from a point at the top middle of the band, fading outwards, every other one
// lit; a soft sun of `size` sits where they meet.
void rays(const Layer& l) {
    const Vec2 origin = l.at(0.5f, l.data.top);
    // More than the diagonal, so the light has not quite faded out at the rectangle's edges.
    const float reach = 1.2f * std::hypot(l.size.x, l.size.y);
    const float turn = l.data.angle * kPi / 180.0f;
    // Half the angle each ray has to itself: with 12 rays a wedge is 15 degrees, and a lit one
    // starts every 30.
    const float wedge = kPi / static_cast<float>(l.data.count);
    for (int i = 0; i < l.data.count; ++i) {
        const float a0 = turn + 2 * wedge * static_cast<float>(i), a1 = a0 + wedge;
        const std::array<Vec2, 3> points{origin, origin + Vec2{reach * std::cos(a0), reach * std::sin(a0)},
                                         origin + Vec2{reach * std::cos(a1), reach * std::sin(a1)}};
        const std::array<Color, 3> colors{l.faded(1), l.faded(0), l.faded(0)};
        l.p.convex(points.data(), colors.data(), 3, l.map);
    }
    const float r = l.unit();
    // Drawn after the rays, to cover the point where they meet.
    l.p.ellipse(origin, r, r, l.map, l.faded(1), l.faded(0), 32);
}

}  // namespace

// Paints the background first and then the layers in list order, later ones over earlier ones.
// `size` is in the units of `map`, with the origin in the middle and y up.
void drawTheme(Painter& p, const board::ThemeLook& theme, Vec2 size, Color tint, const Affine2& map) {
    const Vec2 h = size * 0.5f;
    const size_t stops = theme.stops.size();
    if (stops >= 2) {
        for (size_t i = 0; i + 1 < stops; ++i) {
            // The stops are spread evenly from top to bottom: three over a height of 16 lie at 8,
            // 0 and -8. Neighbouring bands share an edge and its colour, so the gradient has no
            // seams.
            const float y0 = h.y - size.y * static_cast<float>(i) / static_cast<float>(stops - 1);
            const float y1 = h.y - size.y * static_cast<float>(i + 1) / static_cast<float>(stops - 1);
            const Color a = shapes::tint(theme.stops[i], tint), b = shapes::tint(theme.stops[i + 1], tint);
            p.quad({-h.x, y0}, {h.x, y0}, {h.x, y1}, {-h.x, y1}, map, a, a, b, b);
        }
    } else {
        // A gradient needs two stops; with fewer, the plain backdrop colour fills the rectangle.
        const Color c = shapes::tint(theme.backdrop, tint);
        p.quad({-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}, map, c, c, c, c);
    }
    for (const ThemeLayer& data : theme.layers) {
        const Layer l{data, size, shapes::tint(data.color, tint), p, map};
        switch (data.kind) {
            case board::ThemeShape::Bubbles: bubbles(l); break;
            case board::ThemeShape::Dots: dots(l); break;
            case board::ThemeShape::Glow: glow(l); break;
            case board::ThemeShape::Stars: stars(l); break;
            case board::ThemeShape::Leaves: leaves(l); break;
            case board::ThemeShape::Waves: waves(l); break;
            case board::ThemeShape::Hills: hills(l); break;
            case board::ThemeShape::Tiles: tiles(l); break;
            case board::ThemeShape::Hexes: hexes(l); break;
            case board::ThemeShape::Stripes: stripes(l); break;
            case board::ThemeShape::Rays: rays(l); break;
        }
    }
}

// Builds the picture from back to front: card, opaque backdrop, theme, two tubes, and last the
// pieces that round the corners. The order matters, since each step covers part of those before.
void drawThemePreview(Painter& p, const board::ThemeLook& theme, int number, const SDL_FRect& rect, Color tintColor) {
    using shapes::tint;
    const Affine2 pixels{1, 0, 0, 1, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const float radius = 0.12f * std::min(rect.w, rect.h);
    const Color card = tint(Color::fromBytes(34, 52, 86), tintColor);
    std::array<Vec2, shapes::kRoundedPoints> outline;
    shapes::roundedRect(outline, {rect.w * 0.5f, rect.h * 0.5f}, radius, 0);
    p.convexSoft(outline.data(), shapes::kRoundedPoints, pixels, card);
    // The picture, in the card's space with y up, as the world draws it.
    const float inset = 0.06f * std::min(rect.w, rect.h);
    const Vec2 size{rect.w - 2 * inset, rect.h - 2 * inset};
    // Same centre as `pixels` but with y flipped, because drawTheme and the picture's own quads
    // count y upwards while the screen counts down.
    const Affine2 picture{1, 0, 0, -1, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const Vec2 h = size * 0.5f;
    // Made opaque, so that the card doesn't show through when the theme is blended over it with
    // its own alpha.
    const Color backdrop = tint(withAlpha(theme.backdrop, 1), tintColor);
    p.quad({-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}, picture, backdrop, backdrop, backdrop, backdrop);
    if (number != board::kPlainTheme)
        drawTheme(p, theme, size, tint(Color{1, 1, 1, board::themeAlpha(number)}, tintColor), picture);
    // Two tubes on it, so the cell reads as a board's background and shows the liquids on it.
    const float scale = std::min(0.36f * size.y / 1.86f, 0.2f * size.x / 0.62f);
    const std::vector<Color> portions[2] = {{Color::fromBytes(0x23, 0x61, 0xFF), Color::fromBytes(0xFF, 0x82, 0x0D)},
                                            {Color::fromBytes(0xE8, 0x3A, 0x5C), Color::fromBytes(0x3C, 0xC8, 0x5A),
                                             Color::fromBytes(0x23, 0x61, 0xFF)}};
    for (int i = 0; i < 2; ++i) {
        const Affine2 at{scale, 0, 0, -scale, rect.x + rect.w * (i ? 0.63f : 0.37f), rect.y + rect.h * 0.68f};
        drawGlassWithPortions(p, defaultSkinLook(), board::TubeShape{}, {0.62f, 1.86f}, at, tintColor, portions[i]);
    }
    // The picture's corners rounded off in the card's colour.
    const float r = radius * 0.7f;
    for (const Vec2 corner : {Vec2{-h.x, h.y}, Vec2{h.x, h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, -h.y}}) {
        // Points from the corner towards the picture's middle, one sign per axis, so the same arc
        // serves all four corners.
        const Vec2 in{corner.x > 0 ? -1.0f : 1.0f, corner.y > 0 ? -1.0f : 1.0f};
        const Vec2 centre = corner + Vec2{in.x * r, in.y * r};
        constexpr int kSteps = 6;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = 0.5f * kPi * static_cast<float>(i) / kSteps, a1 = 0.5f * kPi * static_cast<float>(i + 1) / kSteps;
            // A thin triangle from the corner to a 15 degree piece of the arc. Six of them fill
            // just the area between corner and arc, starting and ending on the picture's sides,
            // `r` away from the corner.
            const std::array<Vec2, 3> piece{corner, centre - Vec2{in.x * r * std::cos(a0), in.y * r * std::sin(a0)},
                                            centre - Vec2{in.x * r * std::cos(a1), in.y * r * std::sin(a1)}};
            p.convex(piece.data(), 3, picture, card);
        }
    }
}

bool isThemePreview(std::string_view name, int& number) { return shopPictureNumber(name, "ShopThemes/", number); }

}  // namespace frontend
