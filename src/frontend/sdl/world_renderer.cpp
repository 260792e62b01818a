// Collects the world's drawables in one walk of the scene (world matrices composed on the way
// down), orders them per sorting unit and draws them as one batch of triangles.
#include "frontend/sdl/world_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/board_prefabs.h"
#include "assets/tube_skin.h"
#include "board/themes.h"
#include "board/tube_data.h"
#include "frontend/sdl/skin_drawing.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/world_sprites.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/services/log.h"

namespace frontend {

using platform::Mat4;

// Draws the world in two stages: collect walks the scene and lists draw calls, then drawOp paints
// them one at a time between begin and end. The walk fills items_, layouts_ and units_; flatten
// turns the nested units into order_, and describe gives an item its pixel bounds and a signature
// of its look. A DrawOp refers to its item by index, and items hold plain pointers to scene
// components, so the listed calls hold until the next collect and the scene must not change before
// they are drawn. draw runs the whole sequence itself, for callers that don't need the parts.
WorldRenderer::WorldRenderer(SDL_Renderer* renderer, platform::Log& log)
    : renderer_(renderer), log_(log), cache_(renderer) {}
WorldRenderer::~WorldRenderer() = default;

namespace {

// World units to output pixels through the camera, the way input maps them back, with the
// output's y pointing down.
Affine2 viewOf(const platform::Camera& camera, const platform::Screen& screen, int outWidth, int outHeight) {
    // The camera is probed at the origin and one unit along x and y, which gives the columns of an
    // affine map for the plane z = 0. With a 100 x 200 screen, a 200 x 400 output and the origin
    // seen at (50, 100), both ratios are 2 and the origin lands at (100, 400 - 200) = (100, 200).
    const platform::Vec2 origin = camera.worldToScreen({0, 0, 0});
    const platform::Vec2 ux = camera.worldToScreen({1, 0, 0}) - origin;
    const platform::Vec2 uy = camera.worldToScreen({0, 1, 0}) - origin;
    // The lower limit of 1 keeps a screen of size zero from dividing by zero.
    const float rx = static_cast<float>(outWidth) / std::max(screen.width, 1.0f);
    const float ry = static_cast<float>(outHeight) / std::max(screen.height, 1.0f);
    return {ux.x * rx, -ux.y * ry, uy.x * rx, -uy.y * ry, origin.x * rx, static_cast<float>(outHeight) - origin.y * ry};
}

}  // namespace

// Units are reused from frame to frame: collect resets unitCount_, and clearing the entries here
// keeps their storage. An index is returned, not a reference, because a later emplace_back may
// move units_.
int WorldRenderer::newUnit() {
    if (unitCount_ == static_cast<int>(units_.size())) units_.emplace_back();
    units_[static_cast<size_t>(unitCount_)].entries.clear();
    return unitCount_++;
}

// The entry stores the item's index in items_, as the vector may move while it grows; the third
// item gets index 2. Unit -1 marks the entry as an item for flatten.
void WorldRenderer::addItem(int unit, int order, int sequence, Item item) {
    items_.push_back(item);
    units_[static_cast<size_t>(unit)].entries.push_back({order, sequence, static_cast<int>(items_.size()) - 1, -1});
}

// Reuses last frame's layout when the same tube has exactly the same level, shape numbers and
// world matrix, and runs layoutLiquid otherwise. The floats are compared without tolerance, so the
// slightest movement makes a new layout. Anything else the layout comes to depend on must join
// this comparison, or an old layout would be kept. `out` is left as it was when the result is
// false.
bool WorldRenderer::layoutOf(const board::TubeData& data, const Mat4& world, LiquidLayout& out) {
    const board::TubeShape& s = data.shape;
    const float shape[5]{s.halfWidth, s.bottomY, s.topY, s.bottomRadius, s.fullLineY};
    const auto same = [&](const Memo& m) {
        return m.tube == &data && m.level == data.level && std::equal(shape, shape + 5, m.shape) &&
               std::equal(world.m, world.m + 16, m.world.m);
    };
    // Hit or miss, the result is recorded for the next frame, failures included, so an unchanged
    // tube that can't be laid out isn't tried again.
    nextMemo_.emplace_back();
    Memo& next = nextMemo_.back();
    const auto found = std::find_if(memo_.begin(), memo_.end(), same);
    if (found != memo_.end()) {
        next = *found;
    } else {
        next.tube = &data;
        next.world = world;
        next.level = data.level;
        std::copy(shape, shape + 5, next.shape);
        next.ok = layoutLiquid(data, world, next.layout);
    }
    if (next.ok) out = next.layout;
    return next.ok;
}

// Depth first, with unit, tube and tubeLayout passed by value: what an object sets for them
// reaches its own subtree and not its siblings. An inactive object or a canvas ends the walk for
// everything below it.
void WorldRenderer::collect(const platform::GameObject& object, const Mat4& parentWorld, int unit,
                            const board::TubeData* tube, int tubeLayout) {
    // Canvases are the interface layer's.
    if (!object.activeInHierarchy() || object.getComponent<platform::Canvas>()) return;
    const platform::Transform& t = object.transform();
    const Mat4 world = parentWorld * Mat4::trs(t.localPosition(), t.localEulerAngles(), t.localScale());
    // One number per object, taken before its children get theirs, so at equal sorting order
    // inside a unit a parent is drawn before its descendants.
    const int sequence = sequence_++;
    // The group is looked for before any renderer is added, so the object's own renderers go into
    // the new unit wherever the group stands among the components. The group itself takes one
    // place in the outer unit, at its own order; the first group found is the one that counts.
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
            if (sprite->visible && !sprite->sprite.empty()) {
                // Zero means the sprite isn't glass and gets no skin.
                const int skin = glassSkinOf(sprite->sprite);
                addItem(unit, sprite->sortingOrder, sequence,
                        {Kind::Sprite, sprite, nullptr, nullptr, world, -1, skin ? skinLook(skin) : nullptr});
            }
        } else if (const auto* label = dynamic_cast<const platform::Text*>(&component)) {
            // Labels have a fixed order of 6: above a sprite of order 5 in the same unit, below
            // one of order 7.
            if (text_ && !label->text().empty()) addItem(unit, 6, sequence, {Kind::Text, nullptr, nullptr, label, world, -1});
        } else if (const auto* data = dynamic_cast<const board::TubeData*>(&component)) {
            if (!data->enabled()) continue;
            if (layoutCount_ == static_cast<int>(layouts_.size())) layouts_.emplace_back();
            // layoutCount_ hasn't moved yet, so a failed layout leaves its slot free for the next
            // tube. `tube` isn't set either, so foam below gets no item from this tube.
            if (!layoutOf(*data, world, layouts_[static_cast<size_t>(layoutCount_)])) continue;
            // The liquid is one item for all its portions, and the first portion's order stands
            // for the whole; without that portion it is 1.
            const int order = data->waterPortions[0] ? data->waterPortions[0]->sortingOrder : 1;
            addItem(unit, order, sequence, {Kind::Liquid, nullptr, data, nullptr, world, layoutCount_});
            tube = data;
            tubeLayout = layoutCount_++;
        }
    }
    // Foam is added when the walk reaches the object that carries it, at or below the tube, so it
    // sorts by that object's place in the hierarchy while its shape comes from the tube's layout.
    if (tube && tube->tubeFoam && &tube->tubeFoam->gameObject() == &object)
        addItem(unit, tube->tubeFoam->sortingOrder, sequence, {Kind::Foam, nullptr, tube, nullptr, world, tubeLayout});
    for (int i = 0; i < object.childCount(); ++i) collect(object.child(i), world, unit, tube, tubeLayout);
}

// Nested units are expanded in place, so a group's items stay together whatever their own orders
// are. An item of order 50 in a group of order 2 still comes before a sibling of the group with
// order 3.
void WorldRenderer::flatten(int unit) {
    auto& entries = units_[static_cast<size_t>(unit)].entries;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Entry& entry : entries) {
        if (entry.unit >= 0)
            flatten(entry.unit);
        else
            order_.push_back(entry.item);
    }
}

namespace {

void addAffine(Signature& s, const Affine2& m) { s.add(m.a).add(m.b).add(m.c).add(m.d).add(m.e).add(m.f); }

// The pixel box around points, grown by `margin` pixels.
template <typename Points>
SDL_Rect boxOf(const Points& points, int count, const Affine2& map, float margin) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < count; ++i) {
        const platform::Vec2 p = map.apply(points[i]);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // No points leave the box inverted, and so do coordinates that are all NaN, since NaN never
    // wins the min and max comparisons above. Both give an empty rectangle.
    if (count == 0 || !(x1 >= x0) || !(y1 >= y0)) return {0, 0, 0, 0};
    // Far off-screen coordinates are kept in range; they only need to miss the screen.
    const auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // Edges are rounded outward so partly covered pixels count: x from 10.4 to 20.2 with margin 4
    // gives left 6, right 25 and width 19.
    const int left = at(std::floor(x0 - margin)), top = at(std::floor(y0 - margin));
    return {left, top, at(std::ceil(x1 + margin)) - left, at(std::ceil(y1 + margin)) - top};
}

}  // namespace

// Bounds say where the item may touch the output, and look is a signature of the inputs it is
// drawn from. A new input that changes the drawing must be added here too, or two different
// pictures would share one look.
void WorldRenderer::describe(const Item& item, DrawOp& op) const {
    Signature s;
    // The kind goes in first so that a tube's liquid and its foam, which share a layout, start
    // from different values.
    s.add(static_cast<int>(item.kind));
    switch (item.kind) {
        case Kind::Liquid:
        case Kind::Foam: {
            const LiquidLayout& layout = layouts_[static_cast<size_t>(item.layout)];
            const board::TubeData& data = *item.tube;
            // The layout's points are already in world units, so the view alone maps them; the
            // item's own matrix isn't applied.
            op.bounds = boxOf(layout.world.points, layout.world.count, view_, 4);
            addAffine(s, view_);
            addAffine(s, layout.localToWorld);
            for (int i = 0; i < layout.world.count; ++i) s.add(layout.world.points[i].x).add(layout.world.points[i].y);
            s.add(layout.surfaceY).add(layout.bands);
            for (const float y : layout.bandY) s.add(y);
            s.add(data.shape.halfWidth).add(data.shape.bottomY).add(data.shape.fullLineY).add(data.shine);
            if (item.kind == Kind::Liquid) {
                for (int k = 0; k < layout.bands; ++k)
                    if (const platform::SpriteRenderer* slot = data.waterPortions[static_cast<size_t>(k)])
                        s.add(slot->color.r).add(slot->color.g).add(slot->color.b);
            } else if (data.tubeFoam) {
                const platform::Color c = data.tubeFoam->color;
                s.add(data.tubeFoam->gameObject().activeInHierarchy()).add(c.r).add(c.g).add(c.b).add(c.a);
            }
            break;
        }
        case Kind::Text: {
            const platform::Text& label = *item.text;
            const Affine2 map = view_.after(Affine2::fromMat4(item.world));
            addAffine(s, map);
            s.add(label.text()).add(label.fontSize).add(label.bold).add(static_cast<int>(label.alignment));
            s.add(label.color.r).add(label.color.g).add(label.color.b).add(label.color.a);
            // The label's box (drawText) with room for lines that spill out of it.
            const platform::Vec2 centre = map.apply({0, 0});
            const platform::Vec2 unit = map.apply({0, 1});
            const float ppu = std::hypot(unit.x - centre.x, unit.y - centre.y);
            // Wider and taller than the box drawText uses: at 50 pixels per unit and font size 0.5
            // this reaches 350 pixels to each side and 104 up and down, against a drawn box of 300
            // x 62.5.
            const float halfW = ppu * 6.0f + label.fontSize * ppu * 2, halfH = label.fontSize * ppu * 4 + 4;
            const std::array<platform::Vec2, 2> corners{platform::Vec2{centre.x - halfW, centre.y - halfH},
                                                        platform::Vec2{centre.x + halfW, centre.y + halfH}};
            // These corners are in pixels already, hence the plain map.
            op.bounds = boxOf(corners, 2, Affine2{}, 2);
            break;
        }
        case Kind::Sprite: {
            const platform::SpriteRenderer& sprite = *item.sprite;
            const platform::Vec2 centre{(0.5f - sprite.pivot.x) * sprite.size.x, (0.5f - sprite.pivot.y) * sprite.size.y};
            // Applied from the last factor to the first: shift to the rectangle's centre, mirror,
            // world, view. drawItem and describeConfetti build the same map, and the three must
            // stay alike or the bounds would miss what is drawn.
            const Affine2 map = view_.after(Affine2::fromMat4(item.world))
                                    .after(Affine2::scale(sprite.flipX ? -1.0f : 1.0f, 1.0f))
                                    .after(Affine2::translate(centre));
            addAffine(s, map);
            s.add(sprite.sprite).add(sprite.size.x).add(sprite.size.y);
            s.add(sprite.color.r).add(sprite.color.g).add(sprite.color.b).add(sprite.color.a);
            // A hidden glint draws nothing: its look stays the same until it shows again.
            if (changesWithTime(sprite.sprite) && sprite.color.a > 0) s.add(spriteClock(sprite.sprite, seconds_));
            // Rims, glows and a background's light stand out of the rectangle.
            const platform::Vec2 k = item.skin ? skinReach(*item.skin, sprite.size) : spriteReach(sprite.sprite);
            // Reach is a fraction of the size measured from the centre, so 0.5 would be exactly
            // the rectangle.
            const platform::Vec2 h{sprite.size.x * k.x, sprite.size.y * k.y};
            float low = -h.y, high = h.y;
            // A sheen touches only the strip of the glass its band is crossing.
            if (item.skin && sprite.sprite.starts_with(assets::sprites::kGlassSheen) &&
                sheenSpan(*item.skin, spriteClock(sprite.sprite, seconds_), low, high)) {
                // sheenSpan's range is turned from half heights into sprite units: on a sprite 4
                // high, 0.5 becomes 1 above the centre.
                low *= sprite.size.y * 0.5f;
                high *= sprite.size.y * 0.5f;
            }
            // All four corners are mapped because a rotated sprite can have its extremes at any of
            // them.
            const std::array<platform::Vec2, 4> corners{platform::Vec2{-h.x, low}, platform::Vec2{h.x, low},
                                                        platform::Vec2{h.x, high}, platform::Vec2{-h.x, high}};
            op.bounds = boxOf(corners, 4, map, 6);
            break;
        }
    }
    op.look = s.value();
}

// Uses the view and layouts of the last collect, so it can't be given an item from an earlier
// frame.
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
    const SpriteLook look{sprite.size, sprite.color, spriteClock(sprite.sprite, seconds), themes_.get(), item.skin};
    // The insert comes last in the condition, so a name is recorded only when its theme is
    // missing, and is logged once. Drawing goes on afterwards.
    if (const auto theme = board::themeOfSprite(sprite.sprite);
        sprite.sprite.starts_with(board::kThemeSpritePrefix) && themes_ && !(theme && themes_->has(*theme)) &&
        unknownSprites_.insert(sprite.sprite).second)
        log_.error("Theme not found, drawing theme " + std::to_string(themes_->fallback()) + "=>" + sprite.sprite);
    // When the cache doesn't draw the sprite, it is drawn directly below. The set of logged names
    // is shared with the theme check, so one name isn't reported twice.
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
    // At least one pixel, even for a label scaled to nothing. At 50 pixels per unit, font size 0.5
    // gives 25 pixels and a box 300 wide and 62.5 high, centred on the object. text_ isn't checked
    // here: collect lists labels only while it is set, so it must stay set until they are drawn.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * pixelsPerUnit)));
    const float width = pixelsPerUnit * 6.0f;
    const float height = static_cast<float>(pixelSize) * 2.5f;
    text_->drawString(label.text(), SDL_FRect{centre.x - width / 2, centre.y - height / 2, width, height}, pixelSize,
                      label.color, label.bold, label.alignment);
}

// Appends to ops without clearing it; that is the caller's part. Without a camera, or with an
// empty output, nothing is appended and items_ stays empty.
void WorldRenderer::collect(platform::Engine& engine, int width, int height, std::vector<DrawOp>& ops, int layer) {
    items_.clear();
    order_.clear();
    moving_ = false;
    platform::Scene& scene = engine.scene();
    const platform::Camera* camera = platform::Camera::main(scene);
    if (!camera) {
        if (!cameraMissingLogged_) log_.error(std::string("No main camera to draw the world=>") + platform::Camera::kMainTag);
        cameraMissingLogged_ = true;
        clear_ = {0, 0, 0, 255};
        return;
    }
    // Set before the size check, so the clear colour is right even when there is nothing to draw
    // on.
    clear_ = toSdl(camera->backgroundColor());
    clear_.a = 255;
    if (width <= 0 || height <= 0) return;
    view_ = viewOf(*camera, engine.input().screen(), width, height);
    if (themesFrom_ != &engine.resources()) {
        themes_ = board::loadThemes(engine.resources());
        themesFrom_ = &engine.resources();
    }
    // Skins are kept by number alone, so those of other resources must go before the walk asks for
    // any. resources_ has to be set by then as well, because skinLook loads through it.
    if (resources_ != &engine.resources()) skins_.clear();
    resources_ = &engine.resources();
    // The clock is read once per frame, so the looks described here and the sprites drawn later
    // show the same moment.
    seconds_ = static_cast<float>(engine.time().realtimeSinceStartup());

    // Only the counts go back to zero; units_ and layouts_ keep their elements for reuse.
    unitCount_ = 0;
    layoutCount_ = 0;
    sequence_ = 0;
    const int root = newUnit();
    const Mat4 identity;
    nextMemo_.clear();
    for (int i = 0; i < scene.rootCount(); ++i) collect(scene.root(i), identity, root, nullptr, -1);
    // After the swap memo_ holds just the tubes met in this walk, so one that was removed or
    // hidden drops out.
    memo_.swap(nextMemo_);
    flatten(root);
    for (const int index : order_) {
        DrawOp op;
        op.layer = layer;
        op.index = index;
        const Item& item = items_[static_cast<size_t>(index)];
        describe(item, op);
        if (item.kind == Kind::Sprite && item.sprite->sprite == "Board/Confetti")
            describeConfetti(item, op, ops);
        else
            ops.push_back(op);
        // A fully transparent sprite doesn't count as moving, matching describe, which leaves the
        // clock out of its look.
        if (item.kind == Kind::Sprite && item.sprite->color.a > 0 && changesWithTime(item.sprite->sprite)) moving_ = true;
    }
}

void WorldRenderer::describeConfetti(const Item& item, const DrawOp& whole, std::vector<DrawOp>& ops) const {
    const platform::SpriteRenderer& sprite = *item.sprite;
    const platform::Vec2 centre{(0.5f - sprite.pivot.x) * sprite.size.x, (0.5f - sprite.pivot.y) * sprite.size.y};
    const Affine2 map = view_.after(Affine2::fromMat4(item.world))
                            .after(Affine2::scale(sprite.flipX ? -1.0f : 1.0f, 1.0f))
                            .after(Affine2::translate(centre));
    for (int bit = 0; bit < kConfettiBits; ++bit) {
        const ConfettiSpot spot = confettiSpot(bit, sprite.size);
        // A square around the bit, wide enough for its reach in any direction: at (1, 2) with
        // reach 0.5 it spans 0.5 to 1.5 and 1.5 to 2.5 before mapping.
        const std::array<platform::Vec2, 4> corners{
            spot.at + platform::Vec2{-spot.reach, -spot.reach}, spot.at + platform::Vec2{spot.reach, -spot.reach},
            spot.at + platform::Vec2{spot.reach, spot.reach}, spot.at + platform::Vec2{-spot.reach, spot.reach}};
        DrawOp op = whole;
        op.bounds = boxOf(corners, 4, map, 3);
        // The bit's number is mixed into the shared look, so the bits can be told apart.
        op.look = Signature{}.bits(whole.look).add(bit).value();
        ops.push_back(op);
    }
}

// A skin that fails to load is stored as null, so it isn't requested again until the resources
// change. The pointer returned belongs to skins_ and is valid until that map is cleared.
const assets::SkinLook* WorldRenderer::skinLook(int number) {
    auto found = skins_.find(number);
    if (found == skins_.end()) {
        std::shared_ptr<const assets::TubeSkin> skin;
        if (resources_)
            skin = resources_->load<assets::TubeSkin>("Skins/tube_" + std::to_string(number));
        found = skins_.emplace(number, skin).first;
    }
    return found->second ? &found->second->look : nullptr;
}

// The surface is handed over here, so setOutputSurface has to be called before begin to count for
// this frame.
void WorldRenderer::begin() { painter_.begin(renderer_, false, surface_); }

void WorldRenderer::drawOp(int index) { drawItem(items_[static_cast<size_t>(index)], seconds_); }

void WorldRenderer::end() {
    // The painter batches its triangles, so without this flush the last of them would never reach
    // the output.
    painter_.flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WorldRenderer::endFrame() { cache_.endFrame(); }

void WorldRenderer::draw(platform::Engine& engine) {
    int width = 0, height = 0;
    // If the size can't be read it becomes zero: collect then lists nothing, and the layer is
    // still cleared.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
    scratch_.clear();
    collect(engine, width, height, scratch_, 0);
    // Must follow collect, which sets clear_ from this frame's camera.
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
    begin();
    for (const DrawOp& op : scratch_) drawOp(op.index);
    end();
    endFrame();
}

}  // namespace frontend
