// Triangles batched for SDL_RenderGeometry: filled convex shapes, strips and circles in output
// pixels, each vertex with its own colour. One batch per frame keeps the draw order and the
// allocations down (the buffers keep their capacity from frame to frame).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/math.h"

namespace frontend {

// An affine map of the plane: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    platform::Vec2 apply(platform::Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The map after `inner`: this(inner(p)).
    Affine2 after(const Affine2& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    Affine2 inverse() const;
    // The plane part of a transform matrix.
    static Affine2 fromMat4(const platform::Mat4& m);
    static Affine2 translate(platform::Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Pixels per unit, roughly (for line widths and feathering).
    float meanScale() const;
};

SDL_Color toSdl(platform::Color c, float alpha = 1);
platform::Color mix(platform::Color a, platform::Color b, float t);
platform::Color withAlpha(platform::Color c, float alpha);

class Painter {
public:
    // Shapes go to this renderer. Opaque runs draw without blending: the software renderer
    // blends each triangle through a scratch surface, so that is much faster. `overwrite` never
    // blends (for drawing into a clear texture that is blended later as a whole). `surface`, the
    // software renderer's own output: while the renderer draws there, triangles are filled into
    // its pixels directly (SDL's software geometry blends each triangle through a scratch surface).
    void begin(SDL_Renderer* renderer, bool overwrite = false, SDL_Surface* surface = nullptr) {
        renderer_ = renderer;
        overwrite_ = overwrite;
        surface_ = surface;
        vertices_.clear();
        indices_.clear();
    }
    // Draws what was batched and starts a new batch.
    void flush();

    // Every shape takes its points in its own space and the map to output pixels.
    // A convex polygon (either winding), one colour or one per point.
    void convex(const platform::Vec2* points, int count, const Affine2& map, platform::Color color);
    void convex(const platform::Vec2* points, const platform::Color* colors, int count, const Affine2& map);
    // The same with a one-pixel fade outside the edge for soft borders.
    void convexSoft(const platform::Vec2* points, int count, const Affine2& map, platform::Color color);
    // A band between two paths of equal length (for rings, outlines, glows); colours per side.
    void strip(const platform::Vec2* outer, const platform::Vec2* inner, int count, const Affine2& map,
               platform::Color outerColor, platform::Color innerColor, bool closed);
    void quad(platform::Vec2 p0, platform::Vec2 p1, platform::Vec2 p2, platform::Vec2 p3, const Affine2& map,
              platform::Color c0, platform::Color c1, platform::Color c2, platform::Color c3);
    void ellipse(platform::Vec2 centre, float rx, float ry, const Affine2& map, platform::Color centreColor,
                 platform::Color edgeColor, int segments = 20);
    // A thick line through points (mapped), round-ish joins left to the overlap.
    void polyline(const platform::Vec2* points, int count, float width, const Affine2& map, platform::Color color);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // True while shapes go straight into the output surface's pixels.
    bool drawsDirectly() const {
        SDL_Rect clip;
        return directClip(clip);
    }
    const SDL_PixelFormat* directFormat() const { return surface_ ? surface_->format : nullptr; }
    // Copies `image` (in the output's format) with its top left at `dest` into the output's pixels,
    // after what is batched; false (nothing drawn) when it must go through the renderer instead.
    bool copyDirectly(const SDL_Surface* image, SDL_Point dest, bool blend);

private:
    // Before a shape's vertices: starts a new run when the blending changes.
    void shape(bool opaque);
    int add(platform::Vec2 p, SDL_Color c) {
        vertices_.push_back({{p.x, p.y}, c, {0, 0}});
        return static_cast<int>(vertices_.size()) - 1;
    }
    void triangle(int i, int j, int k) {
        indices_.push_back(i);
        indices_.push_back(j);
        indices_.push_back(k);
    }

    void zigzag(int first, int count);

    // Where the batch can be filled directly now (the clip inside the surface), or false.
    bool directClip(SDL_Rect& clip) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool overwrite_ = false;
    bool opaqueRun_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<platform::Vec2> scratch_;
};

}  // namespace frontend
