// Collects the world's drawables in one walk of the scene (world matrices composed on the way
// down), orders them per sorting unit and draws them as one batch of triangles.
#include "frontend/sdl/world_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "board/tube_data.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/world_sprites.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/services/log.h"

namespace frontend {

using platform::Mat4;

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer), log_(log), cache_(renderer) {}
WorldRenderer::~WorldRenderer() = default;

namespace {

// World units to output pixels through the camera, the way input maps them back, with the
// output's y pointing down.
Affine2 viewOf(const platform::Camera& camera, const platform::Screen& screen, int outWidth, int outHeight) {
    const platform::Vec2 origin = camera.worldToScreen({0, 0, 0});
    const platform::Vec2 ux = camera.worldToScreen({1, 0, 0}) - origin;
    const platform::Vec2 uy = camera.worldToScreen({0, 1, 0}) - origin;
    const float rx = static_cast<float>(outWidth) / std::max(screen.width, 1.0f);
    const float ry = static_cast<float>(outHeight) / std::max(screen.height, 1.0f);
    return {ux.x * rx, -ux.y * ry, uy.x * rx, -uy.y * ry, origin.x * rx, static_cast<float>(outHeight) - origin.y * ry};
}

}  // namespace

int WorldRenderer::newUnit() {
    if (unitCount_ == static_cast<int>(units_.size())) units_.emplace_back();
    units_[static_cast<size_t>(unitCount_)].entries.clear();
    return unitCount_++;
}

void WorldRenderer::addItem(int unit, int order, int sequence, Item item) {
    items_.push_back(item);
    units_[static_cast<size_t>(unit)].entries.push_back({order, sequence, static_cast<int>(items_.size()) - 1, -1});
}

void WorldRenderer::collect(const platform::GameObject& object, const Mat4& parentWorld, int unit,
                            const board::TubeData* tube, int tubeLayout) {
    // Canvases are the interface layer's.
    if (!object.activeInHierarchy() || object.getComponent<platform::Canvas>()) return;
    const platform::Transform& t = object.transform();
    const Mat4 world = parentWorld * Mat4::trs(t.localPosition(), t.localEulerAngles(), t.localScale());
    const int sequence = sequence_++;
    for (int i = 0; i < object.componentCount(); ++i) {
        if (const auto* group = dynamic_cast<const platform::SortingGroup*>(&object.component(i))) {
            const int inner = newUnit();
            units_[static_cast<size_t>(unit)].entries.push_back({group->sortingOrder, sequence, -1, inner});
            unit = inner;
            break;
        }
    }
    for (int i = 0; i < object.componentCount(); ++i) {
        const platform::Component& component = object.component(i);
        if (const auto* sprite = dynamic_cast<const platform::SpriteRenderer*>(&component)) {
            if (sprite->visible && !sprite->sprite.empty())
                addItem(unit, sprite->sortingOrder, sequence, {Kind::Sprite, sprite, nullptr, nullptr, world, -1});
        } else if (const auto* label = dynamic_cast<const platform::Text*>(&component)) {
            if (text_ && !label->text().empty()) addItem(unit, 6, sequence, {Kind::Text, nullptr, nullptr, label, world, -1});
        } else if (const auto* data = dynamic_cast<const board::TubeData*>(&component)) {
            if (!data->enabled()) continue;
            if (layoutCount_ == static_cast<int>(layouts_.size())) layouts_.emplace_back();
            if (!layoutLiquid(*data, world, layouts_[static_cast<size_t>(layoutCount_)])) continue;
            const int order = data->waterPortions[0] ? data->waterPortions[0]->sortingOrder : 1;
            addItem(unit, order, sequence, {Kind::Liquid, nullptr, data, nullptr, world, layoutCount_});
            tube = data;
            tubeLayout = layoutCount_++;
        }
    }
    if (tube && tube->tubeFoam && &tube->tubeFoam->gameObject() == &object)
        addItem(unit, tube->tubeFoam->sortingOrder, sequence, {Kind::Foam, nullptr, tube, nullptr, world, tubeLayout});
    for (int i = 0; i < object.childCount(); ++i) collect(object.child(i), world, unit, tube, tubeLayout);
}

void WorldRenderer::drawUnit(int unit, float seconds) {
    auto& entries = units_[static_cast<size_t>(unit)].entries;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Entry& entry : entries) {
        if (entry.unit >= 0)
            drawUnit(entry.unit, seconds);
        else
            drawItem(items_[static_cast<size_t>(entry.item)], seconds);
    }
}

void WorldRenderer::drawItem(const Item& item, float seconds) {
    switch (item.kind) {
        case Kind::Liquid:
            drawLiquid(painter_, *item.tube, layouts_[static_cast<size_t>(item.layout)], view_);
            return;
        case Kind::Foam:
            if (item.layout >= 0) drawFoam(painter_, *item.tube, layouts_[static_cast<size_t>(item.layout)], view_);
            return;
        case Kind::Text:
            drawText(*item.text, item.world);
            return;
        case Kind::Sprite: break;
    }
    const platform::SpriteRenderer& sprite = *item.sprite;
    // The sprite's rectangle is centred on its own origin; the pivot sits on the object, and a
    // mirrored sprite turns about the pivot.
    const platform::Vec2 centre{(0.5f - sprite.pivot.x) * sprite.size.x, (0.5f - sprite.pivot.y) * sprite.size.y};
    const Affine2 map = view_.after(Affine2::fromMat4(item.world))
                            .after(Affine2::scale(sprite.flipX ? -1.0f : 1.0f, 1.0f))
                            .after(Affine2::translate(centre));
    const SpriteLook look{sprite.size, sprite.color, seconds};
    if (look.color.a > 0 && changesWithTime(sprite.sprite)) moving_ = true;
    if (SpriteCache::cacheable(sprite.sprite) && cache_.draw(painter_, sprite.sprite, look, map)) return;
    if (!drawWorldSprite(painter_, sprite.sprite, look, map) && unknownSprites_.insert(sprite.sprite).second)
        log_.error("Unknown world sprite=>" + sprite.sprite);
}

// A world label: its font size and box are world units around the object's position.
void WorldRenderer::drawText(const platform::Text& label, const Mat4& world) {
    painter_.flush();  // text is copied, not batched: what is below must be down first
    const Affine2 map = view_.after(Affine2::fromMat4(world));
    const platform::Vec2 centre = map.apply({0, 0});
    const platform::Vec2 unit = map.apply({0, 1});
    const float pixelsPerUnit = std::hypot(unit.x - centre.x, unit.y - centre.y);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit)));
    const float width = pixelsPerUnit * 6.0f;
    const float height = static_cast<float>(pixelSize) * 2.5f;
    text_->drawString(label.text(), SDL_FRect{centre.x - width / 2, centre.y - height / 2, width, height}, pixelSize,
                      label.color, label.bold, label.alignment);
}

void WorldRenderer::draw(platform::Engine& engine) {
    moving_ = false;
    platform::Scene& scene = engine.scene();
    const platform::Camera* camera = platform::Camera::main(scene);
    if (!camera) {
        if (!cameraMissingLogged_) log_.error(std::string("No main camera to draw the world=>") + platform::Camera::kMainTag);
        cameraMissingLogged_ = true;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    const SDL_Color clear = toSdl(camera->backgroundColor());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    view_ = viewOf(*camera, engine.input().screen(), width, height);

    items_.clear();
    unitCount_ = 0;
    layoutCount_ = 0;
    sequence_ = 0;
    const int root = newUnit();
    const Mat4 identity;
    for (int i = 0; i < scene.rootCount(); ++i) collect(scene.root(i), identity, root, nullptr, -1);

    painter_.begin(renderer_);
    drawUnit(root, static_cast<float>(engine.time().realtimeSinceStartup()));
    painter_.flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    cache_.endFrame();
}

}  // namespace frontend
