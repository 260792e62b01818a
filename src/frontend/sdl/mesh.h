// Triangle lists in output pixels (origin top-left) that procedural sprites are built from: soft
// edged shapes, vertical gradients, clipping to a half plane, and one SDL_RenderGeometry call to
// draw them. Soft edges are a fringe of about a pixel and a half that fades to transparent, so shapes look smooth
// even on the software renderer.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace frontend {

struct MeshPoint {
    float x = 0, y = 0;
};

struct MeshVertex {
    MeshPoint p;
    platform::Color c;
};

// A colour that runs from `top` at y0 to `bottom` at y1 (pixels); solid when both are equal.
struct Paint {
    platform::Color top;
    platform::Color bottom;
    float y0 = 0, y1 = 1;

    static Paint solid(platform::Color c) { return {c, c, 0, 1}; }
    static Paint vertical(platform::Color top, platform::Color bottom, float y0, float y1) {
        return {top, bottom, y0, y1};
    }
    platform::Color at(MeshPoint p) const;
};

platform::Color operator*(platform::Color a, platform::Color b);

class Mesh {
public:
    // The software renderer snaps vertices to whole pixels, so a fringe of one pixel can vanish.
    float feather = 1.6f;

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.empty(); }
    void clear() { vertices_.clear(); }

    void triangle(MeshVertex a, MeshVertex b, MeshVertex c);
    // A polygon that every vertex can see `centre` from (convex shapes, stars), either winding.
    void fan(MeshPoint centre, std::span<const MeshPoint> outline, const Paint& paint);
    void convex(std::span<const MeshPoint> outline, const Paint& paint);
    void circle(MeshPoint centre, float radius, const Paint& paint);
    void ellipse(MeshPoint centre, float rx, float ry, const Paint& paint);
    // Between two radii; angles in radians clockwise from twelve o'clock on screen.
    void arc(MeshPoint centre, float outer, float inner, float from, float to, const Paint& paint);
    void ring(MeshPoint centre, float outer, float inner, const Paint& paint);
    void roundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    // A straight stroke with square ends.
    void line(MeshPoint a, MeshPoint b, float width, const Paint& paint);
    void star(MeshPoint centre, float outer, float inner, const Paint& paint);

    // Keeps the part where a*x + b*y + c >= 0.
    void clipHalfPlane(float a, float b, float c);
    // Keeps the part inside the rect's left `amount`, bottom `amount`, or the clockwise sweep
    // from twelve o'clock around its centre.
    void clipHorizontal(float left, float width, float amount);
    void clipVertical(float top, float height, float amount);
    void clipRadial(MeshPoint centre, float amount);

    // Every vertex: colour times `tint`; grey keeps only the brightness.
    void multiply(platform::Color tint);
    void desaturate();
    void append(const Mesh& other);

    // One geometry call; nothing when empty.
    // `surface`: the renderer's own output, filled directly while the renderer draws there.
    void draw(SDL_Renderer* renderer, SDL_Surface* surface = nullptr) const;

private:
    std::vector<MeshVertex> vertices_;
};

// Points of a rounded rect outline, clockwise on screen starting at the top-left corner.
std::vector<MeshPoint> roundedRectOutline(float x, float y, float w, float h, float radius);

}  // namespace frontend
