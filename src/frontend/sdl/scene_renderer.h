// Draws what the game built: the world layer through the main camera (sprites in sorting order,
// tubes with their liquid), then the canvases on top. Reads the scene, keeps nothing the game
// needs, and works on any SDL renderer (a window's, or the software one on a surface).
//
// The last frame's pixels are kept: each frame lists every draw call with the pixels it covers and
// a signature of its look, and only the rects where calls came, went or changed are drawn again
// (background first, then whatever covers them). The software renderer's surface keeps its pixels
// from frame to frame, so it is drawn on directly; other renderers draw into a texture of the
// output's size that is then copied to the output. A frame at rest costs the scene walk (and the
// copy). Nothing else may draw on a software output between frames (invalidate() if it did).
#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/sdl/frame_damage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace frontend {

class WorldRenderer;
class CanvasRenderer;

class SceneRenderer {
public:
    // Where the last frame is kept: on the output itself when the renderer is SDL's software one,
    // else in a texture; `InTexture` takes the texture path whatever the renderer (tests do, on the
    // software renderer, to cover what accelerated renderers do).
    enum class Keeping { ByRenderer, InTexture };
    // `layerFormat`: the kept frame's pixel format, best the output's own (a copy without conversion).
    SceneRenderer(SDL_Renderer* renderer, platform::Log& log,
                  std::uint32_t layerFormat = SDL_PIXELFORMAT_ARGB8888, Keeping keeping = Keeping::ByRenderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame for the renderer's current output size (draws what changed, copies it to the
    // output; does not present).
    void draw(platform::Engine& engine);
    // The last frame showed something that moves with time alone: draw the next one too.
    bool moving() const;
    // The next frame is drawn whole (after the output lost its contents, say).
    void invalidate() {
        damage_.invalidate();
        keptValid_ = false;
    }
    // The software renderer's output surface, when the caller made it: shapes are filled into
    // its pixels directly while the frame is drawn there.
    void setOutputSurface(SDL_Surface* surface);
    // The rects the last frame drew again (none when nothing changed).
    const std::vector<SDL_Rect>& changedRects() const { return damage_.rects(); }
    // Pixels drawn again by the last frame (for tests and benchmarks).
    long redrawnPixels() const { return redrawn_; }
    // Frames whose part under a whole-screen call came from the pixels kept (for tests).
    int keptFrames() const { return keptFrames_; }

private:
    bool ensureLayer(int width, int height);
    // Calls [first, last) where they meet `rect`; from the first call, over the clear colour.
    void paint(const SDL_Rect& rect, size_t first, size_t last);
    void paint(const SDL_Rect& rect) { paint(rect, 0, ops_.size()); }
    // A frame drawn whole for a call over the whole screen (a fade, a panel's shade): what lies
    // under it is copied from the pixels kept, drawn again only where it changed, and the calls
    // from it up are drawn over. False: not such a frame, nothing drawn.
    bool paintOverKept(const SDL_Rect& screen);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    platform::Log& log_;
    std::uint32_t layerFormat_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<CanvasRenderer> canvas_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool layerFailed_ = false;
    bool keepsOutput_ = false;  // the output keeps its pixels: no texture needed
    SDL_Color clear_{0, 0, 0, 255};
    std::vector<DrawOp> ops_;
    FrameDamage damage_;
    long redrawn_ = 0;
    // The pixels under the topmost call over the whole screen, and the signature of those under it.
    // The pixels under the topmost call over the whole screen, kept up to date by their own damage.
    std::vector<std::uint32_t> kept_;
    bool keptValid_ = false;
    int keptWidth_ = 0;
    SDL_Color keptClear_{0, 0, 0, 255};
    std::vector<DrawOp> under_;
    FrameDamage underDamage_;
    int keptFrames_ = 0;
    bool worldDrawn_ = false;  // this frame
};

}  // namespace frontend
