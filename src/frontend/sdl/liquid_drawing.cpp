// Liquid bands, foam and shine of one tube. Everything runs on the board's stack polygons so a
// full board costs no allocations beyond the skin's interior outline.
#include "frontend/sdl/liquid_drawing.h"

#include <algorithm>
#include <cmath>
#include <array>

#include "board/liquid_geometry.h"
#include "board/tube_data.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace frontend {

using board::clipHalfPlane;
using board::SmallPolygon;
using platform::Color;
using platform::Vec2;

bool layoutLiquid(const board::TubeData& data, const platform::Mat4& localToWorld, LiquidLayout& out) {
    if (!board::layoutLiquid(data.shape, localToWorld, data.level, out)) return false;
    out.localToWorld = Affine2::fromMat4(localToWorld);
    return true;
}

namespace {

// Darker at the glass, a soft light a little left of the middle; u runs -1..1 across the tube.
Color shade(Color base, float u) {
    const float edge = std::pow(std::min(std::abs(u), 1.0f), 3.0f) * 0.30f;
    const float d = (u + 0.42f) / 0.2f;
    const float light = 0.22f * std::exp(-d * d);
    return mix(mix(base, {0, 0, 0, base.a}, edge), {1, 1, 1, base.a}, light);
}

// Columns across the tube, closer near the walls where the shade changes fastest.
constexpr std::array<float, 11> kColumns{-1.0f, -0.86f, -0.66f, -0.52f, -0.42f, -0.3f, 0.0f, 0.35f, 0.66f, 0.86f, 1.0f};

void fillShaded(Painter& painter, const SmallPolygon& world, const Affine2& worldToLocal, float halfWidth,
                Color base, const Affine2& view) {
    std::array<Color, SmallPolygon::kCapacity> colors;
    for (int i = 0; i < world.count; ++i) {
        const float u = worldToLocal.apply(world.points[i]).x / halfWidth;
        colors[i] = shade(base, u);
    }
    painter.convex(world.points.data(), colors.data(), world.count, view);
}

}  // namespace

void drawLiquid(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view) {
    if (layout.bands <= 0 || layout.surfaceY <= layout.bandY[0]) return;
    const float halfWidth = std::max(data.shape.halfWidth, 1e-4f);
    const Affine2 worldToLocal = layout.localToWorld.inverse();
    SmallPolygon column, scratch, world, band;
    for (size_t c = 0; c + 1 < kColumns.size(); ++c) {
        // The column in the part's own space, then cut level in the world.
        clipHalfPlane(layout.local, {1, 0}, kColumns[c + 1] * halfWidth, scratch);
        clipHalfPlane(scratch, {-1, 0}, -kColumns[c] * halfWidth, column);
        if (column.count == 0) continue;
        world.count = column.count;
        for (int i = 0; i < column.count; ++i) world.points[i] = layout.localToWorld.apply(column.points[i]);
        for (int k = 0; k < layout.bands; ++k) {
            const platform::SpriteRenderer* slot = data.waterPortions[static_cast<size_t>(k)];
            if (!slot || !board::liquidBand(world, layout, k, band)) continue;
            Color color = slot->color;
            color.a = 1;
            fillShaded(painter, band, worldToLocal, halfWidth, color, view);
        }
    }
    // A completed tube's shine: the liquid brightens and a slanted sweep of light crosses it.
    const float shine = std::clamp(data.shine, 0.0f, 1.0f);
    if (shine > 0.001f) {
        SmallPolygon below;
        board::clipBelow(layout.world, layout.surfaceY, below);
        painter.convex(below.points.data(), below.count, view, {1, 1, 1, 0.18f * shine});
        const board::TubeShape& s = data.shape;
        const float centre = platform::lerp(s.bottomY - 0.2f, s.fullLineY + 0.2f, shine);
        const Vec2 n{-0.55f, 1.0f};
        clipHalfPlane(layout.local, n, centre + 0.1f, scratch);
        clipHalfPlane(scratch, {-n.x, -n.y}, -(centre - 0.1f), column);
        world.count = column.count;
        for (int i = 0; i < column.count; ++i) world.points[i] = layout.localToWorld.apply(column.points[i]);
        board::clipBelow(world, layout.surfaceY, band);
        painter.convex(band.points.data(), band.count, view, {1, 1, 1, 0.5f * shine});
    }
}

void drawFoam(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view) {
    if (!data.tubeFoam || !data.tubeFoam->gameObject().activeInHierarchy()) return;
    if (layout.bands <= 0 || layout.surfaceY - layout.bandY[0] < 0.004f) return;
    constexpr float kThickness = 0.05f;
    SmallPolygon foam;
    board::clipBetween(layout.world, layout.surfaceY - kThickness, layout.surfaceY, foam);
    if (foam.count == 0) return;
    Color color = data.tubeFoam->color;
    const float alpha = color.a;
    color.a = 1;
    const float halfWidth = std::max(data.shape.halfWidth, 1e-4f);
    const Affine2 worldToLocal = layout.localToWorld.inverse();
    std::array<Color, SmallPolygon::kCapacity> colors;
    for (int i = 0; i < foam.count; ++i) {
        const float u = worldToLocal.apply(foam.points[i]).x / halfWidth;
        // The top edge catches the light.
        const bool top = foam.points[i].y > layout.surfaceY - kThickness * 0.5f;
        colors[i] = withAlpha(mix(shade(color, u), {1, 1, 1, 1}, top ? 0.25f : 0.0f), alpha);
    }
    painter.convex(foam.points.data(), colors.data(), foam.count, view);
}

}  // namespace frontend
