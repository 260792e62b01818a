// The interface layer: every enabled canvas, scaled from its 1125 x 2436 reference to the output,
// drawn over the world in hierarchy order (later siblings above, children above parents), active
// objects only. Panel groups multiply their alpha down the tree; images draw their sprite with
// colour and fill; texts go through the text renderer with their rich-text runs; a button tints
// its image with its current colour, and a disabled button greys itself and what is under it.
// Scroll views clip what lies inside them to their viewport.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "frontend/sdl/font_lookup.h"
#include "frontend/sdl/image_cache.h"
#include "frontend/sdl/mesh.h"

struct SDL_Renderer;
struct SDL_FRect;

namespace platform {
class Canvas;
class Engine;
class GameObject;
class Log;
}  // namespace platform

namespace frontend {

class TextRenderer;

class CanvasRenderer {
public:
    CanvasRenderer(SDL_Renderer* renderer, platform::Log& log, FontLookup fonts = findInterfaceFont);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void draw(platform::Engine& engine);

    // Shared with other layers that draw text on the same renderer (its caches are per renderer).
    TextRenderer& text() { return *text_; }

private:
    struct Frame;
    void drawObject(const platform::GameObject& object, const Frame& frame, float alpha, bool grey);
    void drawImage(const platform::GameObject& object, const Frame& frame, float alpha, bool grey);
    void drawText(const platform::GameObject& object, const Frame& frame, float alpha, bool grey);
    void paintSprite(const std::string& name, int index, const SDL_FRect& rect, platform::Color tint);

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::unique_ptr<TextRenderer> text_;
    Mesh mesh_;
    ImageCache images_;
    std::set<std::string> unknownSprites_;
};

}  // namespace frontend
