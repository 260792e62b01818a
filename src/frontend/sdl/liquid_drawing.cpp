// Liquid bands, foam and shine of one tube. Everything runs on stack polygons so a full board
// costs no allocations beyond the skin's interior outline.
#include "frontend/sdl/liquid_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/liquid_geometry.h"
#include "board/tube_data.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace frontend {

using platform::Color;
using platform::Vec2;

void clipHalfPlane(const SmallPolygon& in, Vec2 normal, float offset, SmallPolygon& out) {
    out.count = 0;
    const int n = in.count;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = in.points[i], b = in.points[(i + 1) % n];
        const float da = normal.x * a.x + normal.y * a.y - offset;
        const float db = normal.x * b.x + normal.y * b.y - offset;
        const bool aIn = da <= 0, bIn = db <= 0;
        if (aIn && out.count < SmallPolygon::kCapacity) out.points[out.count++] = a;
        if (aIn != bIn && out.count < SmallPolygon::kCapacity) {
            const float t = da / (da - db);
            out.points[out.count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    if (out.count < 3) out.count = 0;
}

float areaOf(const SmallPolygon& polygon) {
    float twice = 0;
    for (int i = 0, n = polygon.count; i < n; ++i) {
        const Vec2 a = polygon.points[i], b = polygon.points[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

float areaBelow(const SmallPolygon& polygon, float y) {
    SmallPolygon below;
    clipHalfPlane(polygon, {0, 1}, y, below);
    return areaOf(below);
}

float heightForArea(const SmallPolygon& polygon, float area) {
    if (polygon.count == 0) return 0;
    float low = polygon.points[0].y, high = polygon.points[0].y;
    for (int i = 0; i < polygon.count; ++i) {
        low = std::min(low, polygon.points[i].y);
        high = std::max(high, polygon.points[i].y);
    }
    if (area <= 0) return low;
    for (int i = 0; i < 40 && high - low > 1e-6f; ++i) {
        const float mid = 0.5f * (low + high);
        if (areaBelow(polygon, mid) < area)
            low = mid;
        else
            high = mid;
    }
    return 0.5f * (low + high);
}

bool layoutLiquid(const board::TubeData& data, const platform::Mat4& localToWorld, LiquidLayout& out) {
    const board::Polygon interior = data.shape.interior();
    if (interior.size() < 3 || interior.size() > static_cast<size_t>(SmallPolygon::kCapacity) - 8) return false;
    out.localToWorld = Affine2::fromMat4(localToWorld);
    out.local.count = out.world.count = static_cast<int>(interior.size());
    for (size_t i = 0; i < interior.size(); ++i) {
        out.local.points[i] = interior[i];
        out.world.points[i] = out.localToWorld.apply(interior[i]);
    }
    const float localArea = areaOf(out.local);
    if (localArea <= 0) return false;
    // Areas scale with the transform: measure the liquid in world units.
    const float scale = areaOf(out.world) / localArea;
    const float full = areaBelow(out.local, data.shape.fullLineY) * scale;
    const float level = std::clamp(data.level, 0.0f, 4.0f);
    out.surfaceY = heightForArea(out.world, full * level / 4.0f);
    for (int k = 0; k <= 4; ++k) out.bandY[k] = heightForArea(out.world, full * static_cast<float>(k) / 4.0f);
    out.bands = std::clamp(static_cast<int>(std::ceil(level - 1e-4f)), 0, 4);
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
            if (!slot) continue;
            const float low = layout.bandY[k];
            const float high = std::min(layout.bandY[k + 1], layout.surfaceY);
            if (k + 1 == layout.bands) {
                // The top band reaches the surface whatever rounding left between the cuts.
                clipHalfPlane(world, {0, 1}, layout.surfaceY, scratch);
            } else {
                clipHalfPlane(world, {0, 1}, high, scratch);
            }
            if (high <= low && k + 1 != layout.bands) continue;
            clipHalfPlane(scratch, {0, -1}, -low, band);
            if (band.count == 0) continue;
            Color color = slot->color;
            color.a = 1;
            fillShaded(painter, band, worldToLocal, halfWidth, color, view);
        }
    }
    // A completed tube's shine: the liquid brightens and a slanted sweep of light crosses it.
    const float shine = std::clamp(data.shine, 0.0f, 1.0f);
    if (shine > 0.001f) {
        SmallPolygon below;
        clipHalfPlane(layout.world, {0, 1}, layout.surfaceY, below);
        painter.convex(below.points.data(), below.count, view, {1, 1, 1, 0.18f * shine});
        const board::TubeShape& s = data.shape;
        const float centre = platform::lerp(s.bottomY - 0.2f, s.fullLineY + 0.2f, shine);
        const Vec2 n{-0.55f, 1.0f};
        clipHalfPlane(layout.local, n, centre + 0.1f, scratch);
        clipHalfPlane(scratch, {-n.x, -n.y}, -(centre - 0.1f), column);
        world.count = column.count;
        for (int i = 0; i < column.count; ++i) world.points[i] = layout.localToWorld.apply(column.points[i]);
        clipHalfPlane(world, {0, 1}, layout.surfaceY, band);
        painter.convex(band.points.data(), band.count, view, {1, 1, 1, 0.5f * shine});
    }
}

void drawFoam(Painter& painter, const board::TubeData& data, const LiquidLayout& layout, const Affine2& view) {
    if (!data.tubeFoam || !data.tubeFoam->gameObject().activeInHierarchy()) return;
    if (layout.bands <= 0 || layout.surfaceY - layout.bandY[0] < 0.004f) return;
    constexpr float kThickness = 0.05f;
    SmallPolygon below, foam;
    clipHalfPlane(layout.world, {0, 1}, layout.surfaceY, below);
    clipHalfPlane(below, {0, -1}, -(layout.surfaceY - kThickness), foam);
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
