// The world layer: clears to the camera's background, then draws every visible sprite and every
// tube (glass, liquid cut at its surface, foam, stream, bubbles) through the main camera in
// sorting order: a sorting group draws its subtree as one unit at the group's order among its
// siblings; inside a unit, renderers go by sorting order, then by hierarchy order.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/sdl/frame_damage.h"
#include "frontend/sdl/liquid_drawing.h"
#include "frontend/sdl/painter.h"
#include "frontend/sdl/sprite_cache.h"
#include "platform/core/math.h"

#include <SDL_pixels.h>

struct SDL_Renderer;

namespace platform {
class Engine;
class GameObject;
class Log;
class Resources;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace assets {
struct SkinLook;
struct TubeSkin;
}  // namespace assets

namespace board {
class TubeData;
struct ThemeTable;
}  // namespace board

namespace frontend {

class TextRenderer;

class WorldRenderer {
public:
    WorldRenderer(SDL_Renderer* renderer, platform::Log& log);
    ~WorldRenderer();
    // The whole layer: clears, draws everything.
    void draw(platform::Engine& engine);

    // The frame in parts: collect lists this frame's drawables in drawing order as calls of
    // `layer` (bounds in pixels of a width x height output); then, between begin and end,
    // drawOp draws one of them; endFrame ages the caches.
    void collect(platform::Engine& engine, int width, int height, std::vector<DrawOp>& ops, int layer);
    // What the layer is cleared to (the camera's background; black without a camera).
    SDL_Color clearColor() const { return clear_; }
    void begin();
    // The software renderer's output surface (see Painter::begin); null: none known.
    void setOutputSurface(SDL_Surface* surface) { surface_ = surface; }
    void drawOp(int index);
    void end();
    void endFrame();
    // Texts standing in the world (outside any canvas) are drawn with this; none: not drawn.
    void setTextRenderer(TextRenderer* text) { text_ = text; }
    // The last frame showed something that moves with time alone (a stream, confetti).
    bool moving() const { return moving_; }

private:
    enum class Kind { Sprite, Liquid, Foam, Text };
    struct Item {
        Kind kind = Kind::Sprite;
        const platform::SpriteRenderer* sprite = nullptr;
        const board::TubeData* tube = nullptr;
        const platform::Text* text = nullptr;
        platform::Mat4 world;
        int layout = -1;
        const assets::SkinLook* skin = nullptr;  // a glass sprite's skin
    };
    // One thing to order inside a unit: an item, or a nested sorting group (unit >= 0).
    struct Entry {
        int order = 0;
        int sequence = 0;
        int item = -1;
        int unit = -1;
    };
    struct Unit {
        std::vector<Entry> entries;
    };

    int newUnit();
    void collect(const platform::GameObject& object, const platform::Mat4& parentWorld, int unit,
                 const board::TubeData* tube, int tubeLayout);
    void addItem(int unit, int order, int sequence, Item item);
    void flatten(int unit);
    void describe(const Item& item, DrawOp& op) const;
    // The confetti as one call per bit, each with the bounds it turns in (`whole` is its look).
    void describeConfetti(const Item& item, const DrawOp& whole, std::vector<DrawOp>& ops) const;
    void drawItem(const Item& item, float seconds);
    void drawText(const platform::Text& label, const platform::Mat4& world);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    platform::Log& log_;
    Painter painter_;
    SpriteCache cache_;
    Affine2 view_;
    std::vector<Item> items_;
    std::vector<Unit> units_;
    int unitCount_ = 0;
    std::vector<LiquidLayout> layouts_;
    int layoutCount_ = 0;
    int sequence_ = 0;
    std::vector<int> order_;  // items in drawing order
    // Last frame's liquid layouts by tube and what they were made from: a tube at rest keeps its own.
    struct Memo {
        const board::TubeData* tube = nullptr;
        platform::Mat4 world;
        float level = 0;
        float shape[5]{};
        bool ok = false;
        LiquidLayout layout;
    };
    bool layoutOf(const board::TubeData& data, const platform::Mat4& world, LiquidLayout& out);
    std::vector<Memo> memo_, nextMemo_;
    std::vector<DrawOp> scratch_;
    float seconds_ = 0;
    SDL_Color clear_{0, 0, 0, 255};
    bool cameraMissingLogged_ = false;
    bool moving_ = false;
    TextRenderer* text_ = nullptr;
    std::set<std::string, std::less<>> unknownSprites_;
    // The themes the background is drawn from: the board's table, asked for once per engine.
    std::shared_ptr<const board::ThemeTable> themes_;
    const platform::Resources* themesFrom_ = nullptr;
    // The skins glass sprites name, read once each from these resources.
    const assets::SkinLook* skinLook(int number);
    platform::Resources* resources_ = nullptr;
    std::map<int, std::shared_ptr<const assets::TubeSkin>> skins_;
};

}  // namespace frontend
