// Walks the canvases and draws their widgets.
#include "frontend/sdl/canvas_renderer.h"

#include "frontend/sdl/image_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/ui_sprites.h"
#include "assets/tube_skin.h"
#include "frontend/sdl/skin_drawing.h"
#include "frontend/sdl/theme_drawing.h"
#include "board/themes.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace frontend {

// One canvas's mapping from canvas units to output pixels.
struct CanvasRenderer::Frame {
    const platform::Canvas* canvas = nullptr;
    // Engine screen pixels to output pixels (1 unless the output is high-density).
    float sx = 1, sy = 1;
    float outputHeight = 0;
    // A scaled widget draws its subtree scaled about its pivot: canvas point p goes to p * k + b.
    float kx = 1, ky = 1, bx = 0, by = 0;

    // Applies the widget scaling first, then the canvas mapping, then the flip. With outputHeight
    // 1000 and sy 2, a screen rect at y 100 and 50 high gives top 1000 - 150 * 2 = 700 and height
    // 100.
    SDL_FRect toPixels(platform::Rect canvasRect) const {
        canvasRect = {canvasRect.x * kx + bx, canvasRect.y * ky + by, canvasRect.width * kx, canvasRect.height * ky};
        const platform::Rect s = canvas->canvasToScreen(canvasRect);
        // Screen origin bottom-left, y up; SDL origin top-left, y down.
        return {s.x * sx, outputHeight - (s.y + s.height) * sy, s.width * sx, s.height * sy};
    }
    float pixelsPerUnit() const { return canvas->scale() * sy * ky; }

    // This frame with `scale` applied about canvas point `pivot` (before this frame's mapping).
    Frame scaledAbout(platform::Vec2 pivot, platform::Vec3 scale) const {
        Frame out = *this;
        // p -> (p - c) * s + c, then this frame's p -> p * k + b.
        out.kx = kx * scale.x;
        out.ky = ky * scale.y;
        // Holds the pivot still: from an unscaled frame, pivot.x 100 and scale.x 0.5 give kx 0.5
        // and bx 50, so 100 maps to 100 and 120 to 110. Adding the old bx lets nested scalings
        // compose.
        out.bx = kx * (pivot.x - pivot.x * scale.x) + bx;
        out.by = ky * (pivot.y - pivot.y * scale.y) + by;
        return out;
    }
};

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, platform::Log& log, FontLookup fonts)
    : renderer_(renderer),
      log_(log),
      text_(std::make_unique<TextRenderer>(renderer, log, std::move(fonts))),
      images_(renderer) {}

// Defined here, where TextRenderer is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CanvasRenderer::~CanvasRenderer() = default;

// Runs the three-part frame by itself: collects into scratch_, draws each op without an outer
// clip, then ages the caches. Without a renderer or an output size it returns before all of that,
// endFrame included.
void CanvasRenderer::draw(platform::Engine& engine) {
    int outW = 0, outH = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    scratch_.clear();
    collect(engine, outW, outH, scratch_, 0);
    for (const DrawOp& op : scratch_) drawOp(op.index, nullptr);
    // The last op may have left its scroll view's clip on the renderer, which would cut what is
    // drawn after this layer.
    SDL_RenderSetClipRect(renderer_, nullptr);
    endFrame();
}

// Appends to ops and leaves the matching items in items_, which op.index points into. Items hold
// plain pointers to Image and Text components, so those must stay alive, and the next collect must
// wait, until drawOp is done with this list.
void CanvasRenderer::collect(platform::Engine& engine, int outW, int outH, std::vector<DrawOp>& ops, int layer) {
    itemCount_ = 0;
    if (!renderer_ || outW <= 0 || outH <= 0) return;
    ops_ = &ops;
    layer_ = layer;
    screen_ = {0, 0, outW, outH};
    resources_ = &engine.resources();
    const platform::Screen screen = engine.input().screen();
    Frame frame;
    frame.outputHeight = static_cast<float>(outH);
    if (screen.width > 0 && screen.height > 0) {
        frame.sx = outW / screen.width;
        frame.sy = outH / screen.height;
    }
    for (platform::Canvas* canvas : engine.ui().canvases()) {
        const platform::GameObject& root = canvas->gameObject();
        // The walk starts at the canvas, so parents above it are asked about here; further down
        // activeSelf is enough, because an inactive parent ends its branch.
        if (!root.activeInHierarchy()) continue;
        frame.canvas = canvas;
        // Groups above the canvas count too; below it, each object multiplies its own in.
        const platform::GameObject* above = root.parent();
        collectObject(root, frame, above ? platform::PanelGroup::alphaAt(*above) : 1.0f, false, nullptr);
    }
    ops_ = nullptr;
}

void CanvasRenderer::endFrame() { images_.endFrame(); }

// Goes depth first, adding the object's own image and text before its children so that the
// children land on top. Alpha, grey and clip are passed by value, so what one object changes
// reaches its subtree but not its siblings.
void CanvasRenderer::collectObject(const platform::GameObject& object, const Frame& outer, float alpha, bool grey,
                                   const SDL_Rect* clip) {
    if (!object.activeSelf()) return;
    const platform::Vec3 scale = object.transform().localScale();
    if (scale.x <= 0 || scale.y <= 0) return;  // popped in from nothing, or flattened
    Frame scaled;
    // The pivot to scale about comes from the RectTransform, so an object without one hands the
    // outer frame on unchanged.
    const bool isScaled = (scale.x != 1 || scale.y != 1) && object.getComponent<platform::RectTransform>();
    if (isScaled) {
        const platform::Rect r = platform::canvasRectOf(object);
        const platform::RectTransform* rt = object.getComponent<platform::RectTransform>();
        scaled = outer.scaledAbout({r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y}, scale);
    }
    const Frame& frame = isScaled ? scaled : outer;
    for (const platform::PanelGroup* group : object.getComponents<platform::PanelGroup>()) alpha *= group->alpha;
    if (alpha <= 0) return;
    if (const auto* button = object.getComponent<platform::Button>())
        grey = grey || button->state() == platform::Button::State::Disabled;

    addImage(object, frame, alpha, grey, clip);
    addText(object, frame, alpha, grey, clip);

    if (object.childCount() == 0) return;
    // Declared outside the if because clip may point at it while the children below are walked.
    SDL_Rect inner;
    if (object.getComponent<platform::ScrollView>() != nullptr) {
        // The viewport cuts the children alone; the scroll view's own image and text were added
        // above with the outer clip. Nested scroll views are limited to their common part.
        const SDL_FRect view = frame.toPixels(platform::canvasRectOf(object));
        inner = {static_cast<int>(std::floor(view.x)), static_cast<int>(std::floor(view.y)),
                 static_cast<int>(std::ceil(view.w)), static_cast<int>(std::ceil(view.h))};
        if (clip && SDL_IntersectRect(&inner, clip, &inner) != SDL_TRUE) inner = {0, 0, 0, 0};
        clip = &inner;
    }
    for (int i = 0; i < object.childCount(); ++i) collectObject(object.child(i), frame, alpha, grey, clip);
}

// Hands out the next slot, growing items_ only when this frame needs more than earlier ones did.
// Reused slots keep old values apart from the fields reset here, so the caller fills whatever its
// draw method reads. The reference holds until the next call, which may move the vector.
CanvasRenderer::Item& CanvasRenderer::newItem(const SDL_Rect* clip) {
    if (itemCount_ == static_cast<int>(items_.size())) items_.emplace_back();
    Item& item = items_[static_cast<size_t>(itemCount_++)];
    item.image = nullptr;
    item.text = nullptr;
    item.clipped = clip != nullptr;
    if (clip) item.clip = *clip;
    return item;
}

namespace {

void addRect(Signature& s, const SDL_Rect& r) { s.add(r.x).add(r.y).add(r.w).add(r.h); }
void addColor(Signature& s, platform::Color c) { s.add(c.r).add(c.g).add(c.b).add(c.a); }

// Widens by dx and dy on each side and rounds outward: x 10.4, width 5.2 and dx 2 run from
// floor(8.4) = 8 to ceil(17.6) = 18, so the width is 10.
SDL_Rect grown(const SDL_FRect& r, float dx, float dy) {
    const auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int x = at(std::floor(r.x - dx)), y = at(std::floor(r.y - dy));
    return {x, y, at(std::ceil(r.x + r.w + dx)) - x, at(std::ceil(r.y + r.h + dy)) - y};
}

}  // namespace

// surface_ stands for the output itself, so shapes may be filled into it directly only while the
// renderer has no other target.
SDL_Surface* CanvasRenderer::previewSurface() const {
    // A shop preview painted into the image cache keeps SDL's own geometry, as it always had.
    return paintingCached_ || SDL_GetRenderTarget(renderer_) ? nullptr : surface_;
}

// Tries a skin preview, a theme preview, a known sprite and last a rounded rect. The previews are
// drawn on the spot, while the other two only fill mesh_ for the caller to draw. A preview whose
// skin or theme is not found falls through to the later steps.
void CanvasRenderer::paintSprite(const std::string& name, int index, const SDL_FRect& rect, platform::Color tint) {
    if (int skin = 0; isSkinPreview(name, skin) && resources_) {
        if (const auto found = resources_->load<assets::TubeSkin>("Skins/tube_" + std::to_string(skin))) {
            // Drawn now, over what the mesh holds; into a cache texture it goes through the renderer.
            mesh_.draw(renderer_, surface_);
            // Already drawn; left in place, these shapes would be drawn a second time by the
            // caller.
            mesh_.clear();
            Painter painter;
            painter.begin(renderer_, false, previewSurface());
            drawSkinPreview(painter, *found, rect, tint, previewPortions());
            painter.flush();
            return;
        }
    }
    if (int theme = 0; isThemePreview(name, theme) && resources_) {
        if (const auto themes = board::loadThemes(*resources_); themes->has(theme)) {
            mesh_.draw(renderer_, surface_);
            mesh_.clear();
            Painter painter;
            painter.begin(renderer_, false, previewSurface());
            drawThemePreview(painter, themes->look(theme), theme, rect, tint);
            painter.flush();
            return;
        }
    }
    if (paintUiSprite(mesh_, name, index, rect, tint)) return;
    if (unknownSprites_.insert(name).second) log_.error("UI sprite unknown=>" + name);
    // A stand-in that still shows where the widget is and its colour.
    mesh_.roundedRect(rect.x, rect.y, rect.w, rect.h, std::min(rect.w, rect.h) * 0.15f, Paint::solid(tint));
}

// Records the image instead of drawing it: an Item with what drawImage needs, and a DrawOp whose
// look lets a later frame tell whether it changed. Invisible or empty images return before taking
// a slot.
void CanvasRenderer::addImage(const platform::GameObject& object, const Frame& frame, float alpha, bool grey,
                              const SDL_Rect* clip) {
    const auto* image = object.getComponent<platform::Image>();
    if (!image) return;
    platform::Color tint = image->color;
    if (const auto* button = object.getComponent<platform::Button>()) tint = tint * button->currentColor();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    const SDL_FRect rect = frame.toPixels(platform::canvasRectOf(object));
    if (rect.w <= 0 || rect.h <= 0) return;
    Item& item = newItem(clip);
    item.image = image;
    item.rect = rect;
    item.tint = tint;
    item.grey = grey;
    // Whole pixels, so the cached copy lands where the drawing would.
    item.whole = {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                  static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h))};
    // Rounds to the nearest step, 0.5 giving 128, and clamps so that a colour above 1 cannot spill
    // into its neighbour's byte in the packed tint.
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    item.key.sprite = image->sprite;
    item.key.width = item.whole.w;
    item.key.height = item.whole.h;
    // Kept opaque and faded as it is copied: an image fading in or out is one texture, not one
    // for every step of its alpha.
    item.key.tint = (byte(tint.r) << 24) | (byte(tint.g) << 16) | (byte(tint.b) << 8) | 255u;
    item.key.fillMethod = static_cast<int>(image->fillMethod);
    item.key.fill = static_cast<int>(std::lround(image->fillAmount() * 1024));
    item.key.grey = grey;

    DrawOp op;
    op.layer = layer_;
    op.index = itemCount_ - 1;
    Signature s;
    s.add(0).add(item.key.sprite).add(item.key.tint).add(item.key.fillMethod).add(item.key.fill).add(grey);
    addRect(s, item.whole);
    // The key leaves alpha out and whole rounds the place, so the full tint and the exact rect go
    // in too: a fade or a move of less than a pixel still counts as a change.
    addColor(s, tint);
    s.add(rect.x).add(rect.y).add(rect.w).add(rect.h);
    op.bounds = grown(rect, 2.0f * ImageCache::kMargin, 2.0f * ImageCache::kMargin);
    if (clip) {
        addRect(s, *clip);
        if (SDL_IntersectRect(&op.bounds, clip, &op.bounds) != SDL_TRUE) op.bounds = {0, 0, 0, 0};
    }
    op.look = s.value();
    ops_->push_back(op);
}

void CanvasRenderer::addText(const platform::GameObject& object, const Frame& frame, float alpha, bool grey,
                             const SDL_Rect* clip) {
    const auto* text = object.getComponent<platform::Text>();
    if (!text || text->text().empty()) return;
    Item& item = newItem(clip);
    item.text = text;
    item.rect = frame.toPixels(platform::canvasRectOf(object));
    item.pixelSize = static_cast<int>(std::lround(text->fontSize * frame.pixelsPerUnit()));
    item.alpha = alpha;
    item.grey = grey;

    DrawOp op;
    op.layer = layer_;
    op.index = itemCount_ - 1;
    Signature s;
    s.add(1).add(item.pixelSize).add(static_cast<int>(text->alignment)).add(alpha).add(grey);
    s.add(item.rect.x).add(item.rect.y).add(item.rect.w).add(item.rect.h);
    for (const platform::TextRun& run : text->runs()) {
        s.add(static_cast<int>(run.kind)).add(run.text).add(run.sprite).add(run.spriteIndex).add(run.bold);
        addColor(s, run.color);
    }
    // Lines may run past the rect: a word longer than its width, more lines than its height.
    const float px = static_cast<float>(std::max(item.pixelSize, 0));
    // A rect 100 by 40 with 20 pixel text gains 50 + 40 = 90 on the left and right, and 40 + 40 =
    // 80 above and below.
    op.bounds = grown(item.rect, item.rect.w * 0.5f + px * 2, item.rect.h + px * 2);
    if (clip) {
        addRect(s, *clip);
        if (SDL_IntersectRect(&op.bounds, clip, &op.bounds) != SDL_TRUE) op.bounds = {0, 0, 0, 0};
    }
    op.look = s.value();
    ops_->push_back(op);
}

// The index comes from a DrawOp of the latest collect. The item's viewport and the caller's clip
// are intersected, and an item whose viewport lies outside that clip is skipped.
void CanvasRenderer::drawOp(int index, const SDL_Rect* clip) {
    const Item& item = items_[static_cast<size_t>(index)];
    SDL_Rect area;
    const SDL_Rect* use = clip;
    if (item.clipped) {
        area = item.clip;
        if (clip && SDL_IntersectRect(&area, clip, &area) != SDL_TRUE) return;
        use = &area;
    }
    SDL_RenderSetClipRect(renderer_, use);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (item.image)
        drawImage(item);
    else if (item.text)
        drawText(item);
}

void CanvasRenderer::drawImage(const Item& item) {
    const platform::Image& image = *item.image;
    // Order matters: the shapes must be in mesh_ before the fill cuts them and grey drains them,
    // and the draw comes last. It reads renderer_ and surface_ at call time, which lets the cache
    // callback below redirect it.
    const auto paint = [&](const SDL_FRect& at, platform::Color tint) {
        mesh_.clear();
        paintSprite(image.sprite, 0, at, tint);
        switch (image.fillMethod) {
            case platform::FillMethod::None: break;
            case platform::FillMethod::Horizontal: mesh_.clipHorizontal(at.x, at.w, image.fillAmount()); break;
            case platform::FillMethod::Vertical: mesh_.clipVertical(at.y, at.h, image.fillAmount()); break;
            case platform::FillMethod::Radial:
                mesh_.clipRadial({at.x + at.w / 2, at.y + at.h / 2}, image.fillAmount());
                break;
        }
        if (item.grey) mesh_.desaturate();
        mesh_.draw(renderer_, surface_);
    };
    constexpr float m = ImageCache::kMargin;
    const SDL_Rect& whole = item.whole;
    if (image.sprite.empty() && image.fillMethod == platform::FillMethod::None) {
        // A plain rect (a shade, a panel's back) costs less drawn than copied, fading or not.
        paint(SDL_FRect{static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.w),
                        static_cast<float>(whole.h)},
              item.tint);
        return;
    }
    const platform::Color opaque{item.tint.r, item.tint.g, item.tint.b, 1};
    SDL_Texture* texture = images_.get(item.key, [&](SDL_Renderer* onto, SDL_Surface* surface) {
        // Painted with the cache's renderer and surface, then back to the frame's.
        SDL_Renderer* const frameRenderer = renderer_;
        SDL_Surface* const frameSurface = surface_;
        renderer_ = onto;
        surface_ = surface;
        // Makes previewSurface return null, so previews go through the swapped renderer. All three
        // members must be put back before the callback ends, or later ops would paint into the
        // cache.
        paintingCached_ = true;
        // Offset by the margin so that edges spilling past the rect have room; dest starts a
        // margin earlier to make up for it. With whole.x 100, the shape's left edge lands on 100 -
        // m + m = 100.
        paint(SDL_FRect{m, m, static_cast<float>(whole.w), static_cast<float>(whole.h)}, opaque);
        paintingCached_ = false;
        renderer_ = frameRenderer;
        surface_ = frameSurface;
    });
    if (!texture) {
        paint(item.rect, item.tint);
        return;
    }
    const SDL_Rect dest{whole.x - ImageCache::kMargin, whole.y - ImageCache::kMargin, whole.w + 2 * ImageCache::kMargin,
                        whole.h + 2 * ImageCache::kMargin};
    // Alpha is state of the texture, which widgets with the same key share, so it is set before
    // each copy: 0.5 becomes 128.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(std::clamp(item.tint.a, 0.0f, 1.0f) * 255.0f)));
    SDL_RenderCopy(renderer_, texture, nullptr, &dest);
}

// The callback paints sprite runs in white with the alpha it is handed. style.grey does not reach
// mesh_, so the callback drains the colour itself.
void CanvasRenderer::drawText(const Item& item) {
    TextRenderer::Style style;
    style.pixelSize = item.pixelSize;
    style.alignment = item.text->alignment;
    style.alpha = item.alpha;
    style.grey = item.grey;
    text_->drawRuns(item.text->runs(), item.rect, style, [&](const platform::TextRun& run, const SDL_FRect& box, float a) {
        mesh_.clear();
        paintSprite(run.sprite, run.spriteIndex, box, platform::Color{1, 1, 1, a});
        if (item.grey) mesh_.desaturate();
        mesh_.draw(renderer_, surface_);
    });
}

}  // namespace frontend
