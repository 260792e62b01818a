// Shapes of the world's sprites. Sizes are fractions of the sprite's rectangle so every skin
// size looks the same; colours are multiplied by the renderer's tint.
#include "frontend/sdl/world_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

#include "board/themes.h"
#include "frontend/sdl/shape_points.h"
#include "frontend/sdl/skin_drawing.h"
#include "frontend/sdl/theme_drawing.h"

namespace frontend {

using platform::Color;
using platform::Vec2;

namespace {

using namespace shapes;

// The theme number comes from the name, or is 0 when the name gives none, and the table then says
// which theme to show for it. A null or empty table gives way to the built-in themes.
void drawBackground(Painter& p, std::string_view name, const SpriteLook& look, const Affine2& map) {
    const board::ThemeTable& table = look.themes && look.themes->count() > 0 ? *look.themes : board::builtInThemes();
    const std::optional<int> asked = board::themeOfSprite(name);
    drawTheme(p, table.look(table.shown(asked.value_or(0))), look.size, look.color, map);
}

// Builds the stream from sixteen quads between seventeen rows, top to bottom. The sway is a sine
// of depth and time, so its crests travel downward. The right edge sways 0.6 as far as the left,
// which makes the width vary too. The left edge strays at most to 1.07 half widths, or 0.535 of
// the width, and spriteReach's 0.54 must cover it.
void drawStream(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    constexpr int kRows = 16;
    const Color base = look.color;
    const Color left = mix(base, {1, 1, 1, base.a}, 0.18f), right = mix(base, {0, 0, 0, base.a}, 0.12f);
    const float wave = 0.07f * h.x;
    Vec2 prevL{}, prevR{};
    for (int i = 0; i <= kRows; ++i) {
        const float t = static_cast<float>(i) / kRows;
        const float y = h.y - t * look.size.y;
        const float wobble = wave * std::sin(t * 9.0f - look.seconds * 14.0f);
        const Vec2 l{-h.x + wobble, y}, r{h.x + wobble * 0.6f, y};
        // Row 0 only stores its two points; each later row closes a quad with the row above.
        if (i > 0) p.quad(prevL, prevR, r, l, map, left, right, right, left);
        prevL = l;
        prevR = r;
    }
}

// No bubble keeps state: place, size and speed come from hashes of its index, and the height from
// the clock. Each takes its own four hash inputs, 1 to 4 for bubble 0 and 8 to 11 for bubble 1.
void drawBubbles(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const Color c = mix(look.color, {1, 1, 1, look.color.a}, 0.45f);
    for (std::uint32_t i = 0; i < 9; ++i) {
        const float phase = std::fmod(look.seconds * (0.7f + 0.5f * hash01(i * 7 + 1)) + hash01(i * 7 + 2), 1.0f);
        const Vec2 at{(hash01(i * 7 + 3) - 0.5f) * 1.7f * h.x, -h.y + phase * look.size.y};
        const float r = (0.03f + 0.04f * hash01(i * 7 + 4)) * look.size.x;
        // The fade reaches nothing just as the phase wraps from 1 to 0, so the jump from top to
        // bottom is not seen.
        const float fade = 1.0f - phase;
        p.ellipse(at, r, r, map, withAlpha(c, 0.25f * fade), withAlpha(c, 0.9f * fade), 12);
    }
}

// Painted back to front: the pale disc, a green one at 0.84 of its radius that leaves a rim, then
// the check mark. The smaller side sets the radius, so the discs stay round in an oblong
// rectangle.
void drawTick(Painter& p, const SpriteLook& look, const Affine2& map) {
    const float r = 0.5f * std::min(look.size.x, look.size.y);
    p.ellipse({0, 0}, r, r, map, tint(Color::fromBytes(255, 255, 255, 235), look.color),
              tint(Color::fromBytes(220, 240, 225, 235), look.color), 28);
    p.ellipse({0, 0}, r * 0.84f, r * 0.84f, map, tint(Color::fromBytes(84, 206, 108), look.color),
              tint(Color::fromBytes(46, 160, 76), look.color), 28);
    const std::array<Vec2, 3> check{Vec2{-0.42f * r, 0.02f * r}, Vec2{-0.12f * r, -0.3f * r},
                                    Vec2{0.44f * r, 0.3f * r}};
    p.polyline(check.data(), 3, 0.18f * r, map, tint({1, 1, 1, 1}, look.color));
}

// Two strips share the middle contour, where the glow is strongest, and fade to nothing at the
// outer and inner ones. The strips pair points by index, so all three contours need kTubePoints
// points in the same order.
void drawHighlight(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const float band = std::min(h.x, h.y) * 0.32f;
    const std::vector<Vec2> outer = roundContour(h, 0, 0), middle = roundContour(h, band * 0.55f, band * 0.55f),
                            inner = roundContour(h, band, band);
    const Color glow = tint({1.0f, 0.93f, 0.5f, 0.85f}, look.color);
    p.strip(outer.data(), middle.data(), kTubePoints, map, withAlpha(glow, 0), glow, true);
    p.strip(middle.data(), inner.data(), kTubePoints, map, glow, withAlpha(glow, 0), true);
}

// A chevron pointing down, with a fainter echo above it. The wide dark line goes first, so that
// the narrower bright one on top leaves an edge showing.
void drawArrow(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const Color fill = tint(Color::fromBytes(255, 226, 92), look.color);
    const Color edge = tint(Color::fromBytes(150, 96, 20), look.color);
    const std::array<Vec2, 3> chevron{Vec2{-0.75f * h.x, 0.35f * h.y}, Vec2{0, -0.45f * h.y}, Vec2{0.75f * h.x, 0.35f * h.y}};
    p.polyline(chevron.data(), 3, 0.5f * h.x, map, edge);
    p.polyline(chevron.data(), 3, 0.32f * h.x, map, fill);
    const std::array<Vec2, 3> echo{Vec2{-0.5f * h.x, 0.85f * h.y}, Vec2{0, 0.3f * h.y}, Vec2{0.5f * h.x, 0.85f * h.y}};
    p.polyline(echo.data(), 3, 0.22f * h.x, map, withAlpha(fill, 0.5f));
}

// All parts are measured by the smaller side, so the bow stays round. Together they span -0.46 to
// 0.46 of it across.
void drawKey(Painter& p, const SpriteLook& look, const Affine2& map) {
    const float s = std::min(look.size.x, look.size.y);
    const Color gold = tint(Color::fromBytes(255, 204, 64), look.color);
    const Color dark = tint(Color::fromBytes(184, 118, 24), look.color);
    const Color shine = tint(Color::fromBytes(255, 240, 170), look.color);
    // Bow: a ring made of two circles' edges.
    constexpr int kSeg = 20;
    std::array<Vec2, kSeg> ringOuter, ringInner;
    const Vec2 bow{-0.24f * s, 0};
    // Points lie 18 degrees apart, from 0 to 342; the first is not repeated, as the strip's last
    // argument closes the ring.
    for (int i = 0; i < kSeg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSeg;
        ringOuter[i] = bow + Vec2{0.22f * s * std::cos(a), 0.22f * s * std::sin(a)};
        ringInner[i] = bow + Vec2{0.1f * s * std::cos(a), 0.1f * s * std::sin(a)};
    }
    p.strip(ringOuter.data(), ringInner.data(), kSeg, map, dark, gold, true);
    // Shaft and teeth.
    const auto rect = [&](float x0, float y0, float x1, float y1, Color top, Color bottom) {
        p.quad({x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, map, top, top, bottom, bottom);
    };
    // The parts overlap slightly so no gap shows: the ring ends at -0.02 and the shaft starts at
    // -0.04, while the teeth start at -0.05, inside the shaft's lower edge at -0.06.
    rect(-0.04f * s, -0.06f * s, 0.46f * s, 0.06f * s, shine, gold);
    rect(0.26f * s, -0.2f * s, 0.33f * s, -0.05f * s, gold, dark);
    rect(0.38f * s, -0.16f * s, 0.46f * s, -0.05f * s, gold, dark);
}

void drawSparkle(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    // Swings between 0.1 and 1, so the glint dims but does not go out; one beat takes about 1.6
    // seconds.
    const float pulse = 0.55f + 0.45f * std::sin(look.seconds * 4.0f);
    const Color c = tint({1, 0.97f, 0.8f, 0.75f * pulse}, look.color);
    p.ellipse({0, 0}, 0.45f * h.x, 0.45f * h.y, map, withAlpha(c, 0.35f), withAlpha(c, 0), 20);
    // Two thin diamonds cross to make the four spikes. Longer spikes would need a larger reach in
    // spriteReach.
    const std::array<Vec2, 4> vertical{Vec2{0, h.y}, Vec2{0.09f * h.x, 0}, Vec2{0, -h.y}, Vec2{-0.09f * h.x, 0}};
    const std::array<Vec2, 4> horizontal{Vec2{h.x, 0}, Vec2{0, 0.09f * h.y}, Vec2{-h.x, 0}, Vec2{0, -0.09f * h.y}};
    p.convex(vertical.data(), 4, map, c);
    p.convex(horizontal.data(), 4, map, c);
}

// The border is the outer shape left uncovered by the inner one, which is inset by 0.06 of the
// height and painted second.
void drawInstruction(Painter& p, const SpriteLook& look, const Affine2& map) {
    const Vec2 h = look.size * 0.5f;
    const float radius = 0.45f * look.size.y;
    std::array<Vec2, kRoundedPoints> outer, inner;
    roundedRect(outer, h, radius, 0);
    roundedRect(inner, h, radius, 0.06f * look.size.y);
    // Opaque: translucent fills show the seams of their triangles on the software renderer.
    p.convexSoft(outer.data(), kRoundedPoints, map, tint({0.62f, 0.66f, 0.78f, 1}, look.color));
    p.convexSoft(inner.data(), kRoundedPoints, map, tint({0.12f, 0.14f, 0.27f, 1}, look.color));
}

// Places come from confettiSpot, so that drawing and damage tracking agree on them. The angle uses
// hash inputs 13 and 14 of each bit's five, apart from the 11 and 12 that set the spot.
void drawConfetti(Painter& p, const SpriteLook& look, const Affine2& map) {
    static const std::array<Color, 6> colors{Color::fromBytes(255, 92, 92), Color::fromBytes(255, 206, 64),
                                             Color::fromBytes(92, 210, 120), Color::fromBytes(80, 170, 255),
                                             Color::fromBytes(200, 110, 255), Color::fromBytes(255, 150, 210)};
    const Vec2 h = look.size * 0.5f;
    for (std::uint32_t i = 0; i < kConfettiBits; ++i) {
        const Vec2 at = confettiSpot(static_cast<int>(i), look.size).at;
        const float angle = hash01(i * 5 + 13) * 2 * kPi + look.seconds * (2.0f + 3.0f * hash01(i * 5 + 14));
        const Vec2 along{std::cos(angle) * 0.035f * h.x, std::sin(angle) * 0.035f * h.x};
        // Flutter: the short side swings as the bit turns.
        const float flutter = 0.3f + 0.7f * std::abs(std::sin(angle * 1.7f));
        // Perpendicular to `along`. The flutter stays between 0.3 and 1, so a bit narrows but does
        // not vanish edge-on.
        const Vec2 across{-along.y * 0.55f * flutter, along.x * 0.55f * flutter};
        const Color c = tint(colors[i % colors.size()], look.color);
        p.quad(at - along - across, at + along - across, at + along + across, at - along + across, map, c, c, c, c);
    }
}

}  // namespace

// The 1.15 covers a corner, which lies at most sqrt(1 + 0.55 * 0.55), about 1.141, half lengths
// from the centre. At a width of 200 the half length is 3.5, the farthest corner about 3.99 and
// the reach 4.025. A larger or longer bit in drawConfetti needs this figure raised too. The
// absolute value keeps the reach positive for a negative width.
ConfettiSpot confettiSpot(int bit, platform::Vec2 size) {
    const auto i = static_cast<std::uint32_t>(bit);
    // A bit's half length along is 0.035 half widths, across at most 0.55 of that.
    return {{(hash01(i * 5 + 11) - 0.5f) * size.x, (hash01(i * 5 + 12) - 0.5f) * size.y},
            0.035f * 0.5f * std::abs(size.x) * 1.15f};
}

platform::Vec2 spriteReach(std::string_view name) {
    // The glass's outline and rim (1.12 half widths across, a little over the top), the glow
    // inside the outline, the stream's sway of 0.07 half widths; the rest, glows and rims of
    // any kind, are given room.
    if (name == "Tube/GlassBack" || name == "Tube/Highlight" || name == "Tube/Tick") return {0.5f, 0.5f};
    // 1.12 half widths are 0.56 of the whole width, rounded up here.
    if (name == "Tube/GlassFront") return {0.57f, 0.51f};
    if (name == "Tube/Stream") return {0.54f, 0.5f};
    // A glint's spikes reach its rectangle's edges and no further: a board of glinting skins
    // redraws only round each glint.
    if (name == "Key/Sparkle") return {0.5f, 0.5f};
    if (name.starts_with("Background/")) return {0.9f, 0.9f};
    return {0.75f, 0.75f};
}

// Reads the digits after the prefix: "Tube/GlassFront/12" gives 1, then 12. A bare prefix or any
// other character gives 0.
int glassSkinOf(std::string_view name) {
    for (const std::string_view prefix : {"Tube/GlassBack/", "Tube/GlassFront/", "Tube/Sheen/"})
        if (name.starts_with(prefix)) {
            int n = 0;
            for (const char c : name.substr(prefix.size())) {
                // Tested before the next digit is added, so n ends at 99999 at most and cannot
                // overflow; for 123456 the sixth digit finds 12345 and the answer is 0.
                if (c < '0' || c > '9' || n > 9999) return 0;
                n = n * 10 + (c - '0');
            }
            return n;
        }
    return 0;
}

float spriteClock(std::string_view name, float seconds) {
    // A glint's light and a sheen change in steps of a twenty-fourth of a second, film's rate:
    // smooth to the eye, and a board of glinting glasses is drawn again a sixth as often at 150
    // frames a second.
    constexpr float kSteps = 24;
    // At 1.03 seconds, 24.72 steps round down to 24, giving 1.0; frames within one step get the
    // same time and so the same picture.
    if (name == "Key/Sparkle" || name.starts_with("Tube/Sheen/")) return std::floor(seconds * kSteps) / kSteps;
    return seconds;
}

// A shape that reads `seconds` has to be listed here, or it may stand still once the frames stop.
bool changesWithTime(std::string_view name) {
    return name == "Tube/Stream" || name == "Tube/Bubbles" || name == "Key/Sparkle" || name == "Board/Confetti" ||
           name.starts_with("Tube/Sheen/");
}

bool drawWorldSprite(Painter& painter, const std::string& name, const SpriteLook& look, const Affine2& map) {
    // Fully transparent sprites count as drawn before the name is looked at, so even an unknown
    // name returns true here.
    if (look.color.a <= 0) return true;
    const std::string_view n = name;
    if (n.starts_with(board::kThemeSpritePrefix)) {
        drawBackground(painter, n, look, map);
    } else if (n == "Tube/GlassBack" || n.starts_with("Tube/GlassBack/")) {
        drawSkinBack(painter, look.skin ? *look.skin : defaultSkinLook(), look, map);
    } else if (n == "Tube/GlassFront" || n.starts_with("Tube/GlassFront/")) {
        drawSkinFront(painter, look.skin ? *look.skin : defaultSkinLook(), look, map);
    } else if (n.starts_with("Tube/Sheen/")) {
        // Unlike the back and front, a sheen has no default skin: without one nothing is drawn,
        // yet the name still counts as known.
        if (look.skin) drawSkinSheen(painter, *look.skin, look, map);
    } else if (n == "Tube/Stream") {
        drawStream(painter, look, map);
    } else if (n == "Tube/Bubbles") {
        drawBubbles(painter, look, map);
    } else if (n == "Tube/Tick") {
        drawTick(painter, look, map);
    } else if (n == "Tube/Highlight") {
        drawHighlight(painter, look, map);
    } else if (n == "Tube/Arrow") {
        drawArrow(painter, look, map);
    } else if (n == "Key") {
        drawKey(painter, look, map);
    } else if (n == "Key/Sparkle") {
        drawSparkle(painter, look, map);
    } else if (n == "Board/Instruction") {
        drawInstruction(painter, look, map);
    } else if (n == "Board/Confetti") {
        drawConfetti(painter, look, map);
    } else if (n == "Tube/LiquidSlot" || n == "Tube/Foam") {
        // Colour holders: the liquid drawing reads them.
    } else {
        return false;
    }
    return true;
}

}  // namespace frontend
