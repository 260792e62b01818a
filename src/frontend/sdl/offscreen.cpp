// Software rendering on a surface.
#include "frontend/sdl/offscreen.h"

#include <SDL.h>

#include "frontend/png/png_writer.h"
#include "frontend/sdl/scene_renderer.h"
#include "platform/services/log.h"

namespace frontend {

// Renders engine frames into a memory surface with SDL's software renderer and hands them back as
// RGBA bytes or a PNG. The constructor builds surface, renderer and scene in that order, and a
// null renderer marks a failed start, which draw and capture check for. savePng goes through
// capture and capture through draw, so a picture reflects the engine at the time of the call.
std::array<std::uint8_t, 4> Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

OffscreenRenderer::OffscreenRenderer(int width, int height, platform::Log& log)
    : width_(width), height_(height), log_(log) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a surface the renderer stays null too, so the one test below covers both failures.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log_.error(std::string("Offscreen renderer unavailable=>") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    scene_ = std::make_unique<SceneRenderer>(renderer_, log_, SDL_PIXELFORMAT_RGBA32);
    scene_->setOutputSurface(surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The scene goes first because its destructor may destroy a texture that belongs to the
    // renderer, and the renderer goes before the surface it draws on.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::draw(platform::Engine& engine) {
    if (!ok()) return;
    scene_->draw(engine);
    SDL_RenderPresent(renderer_);
}

long OffscreenRenderer::redrawnPixels() const { return scene_ ? scene_->redrawnPixels() : 0; }

int OffscreenRenderer::keptFrames() const { return scene_ ? scene_->keptFrames() : 0; }

void OffscreenRenderer::invalidate() {
    if (scene_) scene_->invalidate();
}

Image OffscreenRenderer::capture(platform::Engine& engine) {
    Image image;
    if (!ok()) return image;
    draw(engine);
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    // Rows are packed without padding at width * 4 bytes, the layout Image::at indexes.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4) != 0)
        log_.error(std::string("Screenshot read failed=>") + SDL_GetError());
    return image;
}

bool OffscreenRenderer::savePng(platform::Engine& engine, const std::string& path) {
    const Image image = capture(engine);
    if (image.rgba.empty() || !writePng(path, image.width, image.height, image.rgba)) {
        log_.error("Screenshot not saved=>" + path);
        return false;
    }
    return true;
}

}  // namespace frontend
