// Canvas scale and the ray cast over its tree.
#include "platform/ui/canvas.h"

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// Maps the canvas to the screen and finds the element under a point. The ray cast walks the tree
// depth first, handing each child its parent's rect and the clip area of the scroll views above
// it. A later hit overwrites an earlier one, so the last one found is the topmost.
struct WalkState {
    Rect parentRect;
    std::optional<Rect> clip;
};

// Rects that do not overlap give size 0, not a negative one: spans 0 to 10 and 20 to 30 give x 20,
// width 0.
Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An image with raycastTarget off does not settle the matter; a button on the same object still
// takes the pointer.
bool takesPointerItself(const GameObject& o) {
    if (const Image* image = o.getComponent<Image>(); image && image->raycastTarget) return true;
    if (const Text* text = o.getComponent<Text>(); text && text->raycastTarget) return true;
    return o.getComponent<Button>() || o.getComponent<ScrollView>();
}

// False when a group here hides the subtree or lets the pointer through it.
bool groupsLetIn(const GameObject& o) {
    for (const PanelGroup* g : o.getComponents<PanelGroup>())
        if (g->alpha <= 0 || !g->takesPointer()) return false;
    return true;
}

// The state is passed by value, so a clip or rect set in one branch does not leak into its
// siblings.
void walk(const GameObject& o, WalkState state, Vec2 point, GameObject*& topmost) {
    if (!o.activeInHierarchy() || !groupsLetIn(o)) return;
    const RectTransform* rt = o.getComponent<RectTransform>();
    const Rect r = rt ? rt->rectIn(state.parentRect) : state.parentRect;
    // Tested before this object's own viewport joins the clip. A miss does not stop the walk,
    // since children may reach outside their parent's rect.
    if (takesPointerItself(o) && r.contains(point) && (!state.clip || state.clip->contains(point)))
        topmost = const_cast<GameObject*>(&o);
    if (o.getComponent<ScrollView>()) state.clip = state.clip ? intersect(*state.clip, r) : r;
    state.parentRect = r;
    for (int i = 0; i < o.childCount(); ++i) walk(o.child(i), state, point, topmost);
}

// The starting object itself is not compared, and an inactive object hides its whole subtree from
// the search.
GameObject* findActive(const GameObject& o, std::string_view name) {
    for (int i = 0; i < o.childCount(); ++i) {
        GameObject& c = o.child(i);
        if (!c.activeInHierarchy()) continue;
        if (c.name() == name) return &c;
        if (GameObject* found = findActive(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

float canvasScale(Screen screen, Vec2 reference) {
    // Written as a negated test so that a NaN size also gives 1.
    if (!(screen.width > 0 && screen.height > 0 && reference.x > 0 && reference.y > 0)) return 1;
    // A 1080 x 2400 screen gives min(0.96, 0.985) = 0.96, so the canvas measures 1125 x 2500.
    return std::min(screen.width / reference.x, screen.height / reference.y);
}

float Canvas::scale() const { return canvasScale(engine().input().screen(), referenceSize); }

Vec2 Canvas::size() const {
    const Screen& screen = engine().input().screen();
    const float s = scale();
    if (!(screen.width > 0 && screen.height > 0)) return referenceSize;
    return {screen.width / s, screen.height / s};
}

Rect Canvas::canvasToScreen(Rect r) const {
    const float s = scale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

GameObject* Canvas::raycast(Vec2 canvasPoint) const {
    const GameObject& root = gameObject();
    // The root can block the whole ray but is never returned as a hit, because the walk starts at
    // its children.
    if (!root.activeInHierarchy() || !groupsLetIn(root)) return nullptr;
    GameObject* topmost = nullptr;
    const WalkState state{rect(), std::nullopt};
    for (int i = 0; i < root.childCount(); ++i) walk(root.child(i), state, canvasPoint, topmost);
    return topmost;
}

GameObject* Canvas::findActiveWidget(std::string_view name) const { return findActive(gameObject(), name); }

void Canvas::onEnable() { engine().ui().addCanvas(*this); }
void Canvas::onDisable() { engine().ui().removeCanvas(*this); }

}  // namespace platform
