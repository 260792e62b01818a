// The interface layer: every enabled canvas, scaled from its 1125 x 2436 reference to the output,
// drawn over the world in hierarchy order (later siblings above, children above parents), active
// objects only. Panel groups multiply their alpha down the tree; images draw their sprite with
// colour and fill; texts go through the text renderer with their rich-text runs; a button tints
// its image with its current colour, and a disabled button greys itself and what is under it.
// Scroll views clip what lies inside them to their viewport.
#pragma once

#include <SDL_rect.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/sdl/font_lookup.h"
#include "frontend/sdl/frame_damage.h"
#include "frontend/sdl/image_cache.h"
#include "frontend/sdl/mesh.h"

struct SDL_Renderer;

namespace platform {
class Canvas;
class Image;
class Text;
class Engine;
class GameObject;
class Log;
class Resources;
}  // namespace platform

namespace frontend {

class TextRenderer;

class CanvasRenderer {
public:
    CanvasRenderer(SDL_Renderer* renderer, platform::Log& log, FontLookup fonts = findInterfaceFont);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // The whole layer over what is there.
    void draw(platform::Engine& engine);

    // The frame in parts: collect lists this frame's images and texts in drawing order as calls
    // of `layer` (bounds in pixels of a width x height output); drawOp draws one, inside `clip`
    // when given; endFrame ages the caches.
    void collect(platform::Engine& engine, int width, int height, std::vector<DrawOp>& ops, int layer);
    void drawOp(int index, const SDL_Rect* clip);
    void endFrame();
    const ImageCache& images() const { return images_; }
    // The software renderer's output surface: shapes are filled into it directly while drawn there.
    void setOutputSurface(SDL_Surface* surface) { surface_ = surface; }

    // Shared with other layers that draw text on the same renderer (its caches are per renderer).
    TextRenderer& text() { return *text_; }

private:
    struct Frame;
    // One image or text as it will be drawn.
    struct Item {
        const platform::Image* image = nullptr;
        const platform::Text* text = nullptr;
        SDL_FRect rect{};
        SDL_Rect whole{};     // images: the rect in whole pixels
        ImageKey key;         // images
        platform::Color tint;  // images
        float alpha = 1;      // texts
        int pixelSize = 0;    // texts
        bool grey = false;
        bool clipped = false;  // inside a scroll view's viewport
        SDL_Rect clip{};
    };
    void collectObject(const platform::GameObject& object, const Frame& frame, float alpha, bool grey,
                       const SDL_Rect* clip);
    void addImage(const platform::GameObject& object, const Frame& frame, float alpha, bool grey, const SDL_Rect* clip);
    void addText(const platform::GameObject& object, const Frame& frame, float alpha, bool grey, const SDL_Rect* clip);
    Item& newItem(const SDL_Rect* clip);
    void drawImage(const Item& item);
    void drawText(const Item& item);
    // Where a shop preview's painter fills shapes directly (null: through the renderer).
    SDL_Surface* previewSurface() const;
    void paintSprite(const std::string& name, int index, const SDL_FRect& rect, platform::Color tint);

    SDL_Renderer* renderer_;
    platform::Log& log_;
    std::unique_ptr<TextRenderer> text_;
    Mesh mesh_;
    ImageCache images_;
    SDL_Surface* surface_ = nullptr;
    bool paintingCached_ = false;  // into the image cache's own surface
    std::set<std::string> unknownSprites_;
    // Shop previews are drawn from the skins these resources read.
    platform::Resources* resources_ = nullptr;
    std::vector<Item> items_;
    int itemCount_ = 0;
    std::vector<DrawOp>* ops_ = nullptr;
    int layer_ = 0;
    SDL_Rect screen_{};
    std::vector<DrawOp> scratch_;
};

}  // namespace frontend
