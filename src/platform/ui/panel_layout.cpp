// Layout files: one reader walks the tree twice, first to check it (building nothing), then to
// build it, so the checks and the building cannot drift apart.
#include "platform/ui/panel_layout.h"

#include <climits>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/controller_json.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/files.h"
#include "platform/ui/button.h"
#include "platform/ui/hex_color.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// Turns the JSON of an interface panel into scene objects. Parsing walks each template and then
// the main tree without a scene, reading into scratch components and loading the animator
// controllers it meets; the first problem ends the walk, is logged with its place in the tree, and
// no layout is returned. Building walks the same JSON with a scene, takes the controllers from the
// parsed layout and ends with finish(), which rebuilds layout groups and connects scroll views
// once the tree exists. A walker and its field readers share one error string, empty until
// something fails.
constexpr int kMaxDepth = 64;

// An initializer_list does not own its elements. Passing one down into choice() is fine, but a
// copy kept in a member would outlive the array of a list written in the call.
template <typename E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

// Braced directly into a namespace-scope object, so the array behind the list lives as long as the
// program does.
const Names<Alignment> kAlignments = {
    {"upperLeft", Alignment::UpperLeft},     {"upperCenter", Alignment::UpperCenter},
    {"upperRight", Alignment::UpperRight},   {"middleLeft", Alignment::MiddleLeft},
    {"middleCenter", Alignment::MiddleCenter}, {"middleRight", Alignment::MiddleRight},
    {"lowerLeft", Alignment::LowerLeft},     {"lowerCenter", Alignment::LowerCenter},
    {"lowerRight", Alignment::LowerRight},
};

// Typed reads of one JSON object's fields; the first problem is kept, later reads do nothing.
class Fields {
public:
    // `known` is read here and not stored, because its array ends with the constructor call.
    // Rejecting unlisted keys turns a misspelt field into an error instead of a silently kept
    // default. If the shared error is already set, nothing is checked and the later reads do
    // nothing either.
    Fields(const Json& object, std::string path, std::string& error, std::initializer_list<std::string_view> known)
        : object_(object), path_(std::move(path)), error_(error) {
        if (!error_.empty()) return;
        if (!object_.is_object()) {
            fail("", "expected an object");
            return;
        }
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown) {
                fail(it.key(), "unknown field");
                return;
            }
        }
    }

    bool ok() const { return error_.empty(); }
    // False once an error is recorded, even for a key that is present. Callers rely on this to
    // skip the rest of a node after a failure.
    bool has(std::string_view key) const { return ok() && object_.contains(std::string(key)); }
    // at() throws for a missing key, so call has() first.
    const Json& operator[](std::string_view key) const { return object_.at(std::string(key)); }

    // Keeps the first message and drops later ones. Path "Shop/image" with key "color" gives
    // "Shop/image/color: ..."; an empty key blames the object itself.
    void fail(std::string_view key, std::string_view problem) {
        if (!error_.empty()) return;
        error_ = path_;
        if (!key.empty()) error_ += "/" + std::string(key);
        error_ += ": " + std::string(problem);
    }

    // Like the other typed reads, leaves `out` as it was when the key is absent or an error is
    // already set, so the caller's value serves as the default. An explicit null counts as present
    // and fails the type check.
    void number(std::string_view key, float& out) {
        if (const Json* v = get(key)) {
            if (v->is_number()) out = v->get<float>();
            else fail(key, "expected a number");
        }
    }
    // The value is compared as long long before it is narrowed to int. 3.0 is a floating-point
    // value in JSON terms and is refused, though it is whole.
    void integer(std::string_view key, int& out) {
        if (const Json* v = get(key)) {
            if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 10000)
                out = v->get<int>();
            else fail(key, "expected a whole number 0..10000");
        }
    }
    void boolean(std::string_view key, bool& out) {
        if (const Json* v = get(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else fail(key, "expected true or false");
        }
    }
    void text(std::string_view key, std::string& out) {
        if (const Json* v = get(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else fail(key, "expected a string");
        }
    }
    void vec2(std::string_view key, Vec2& out) {
        if (const Json* v = get(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else fail(key, "expected [x, y] numbers");
        }
    }
    void color(std::string_view key, Color& out) {
        if (const Json* v = get(key)) {
            // A value that is not a string takes the same path as a malformed colour, so both give
            // one message.
            auto c = v->is_string() ? parseHexColor(v->get<std::string>()) : std::nullopt;
            if (c) out = *c;
            else fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    template <typename E>
    void choice(std::string_view key, E& out, Names<E> names) {
        // Names must match exactly, case included. A value that is not a string skips the search
        // and also ends in the message listing the accepted names.
        if (const Json* v = get(key)) {
            if (v->is_string())
                for (const auto& [name, value] : names)
                    if (v->get<std::string>() == name) {
                        out = value;
                        return;
                    }
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n.first);
            fail(key, "expected one of " + list);
        }
    }

private:
    // Null means either "not there" or "already failed"; the readers treat both as nothing to do.
    // The pointer leads into the JSON object, which must outlive its use.
    const Json* get(std::string_view key) const {
        if (!ok()) return nullptr;
        auto it = object_.find(std::string(key));
        return it == object_.end() ? nullptr : &*it;
    }

    const Json& object_;
    std::string path_;
    // Refers to the walk's one error string, so a failure in a nested block such as "rect" also
    // stops the Fields of the node around it.
    std::string& error_;
};

// While checking, components are read into scratch copies that belong to no object: a fresh one
// for each node, so that no field of an earlier node passes for this one's.
template <typename T>
class Slot {
public:
    // When building, reuses the object's component of this type or adds one, so reading a block
    // does not attach a second copy. When checking, the returned reference lasts until the next
    // call on the same slot, which destroys the previous scratch component; the readers therefore
    // finish with it before another node is visited.
    T& in(GameObject* object) {
        if (object) {
            if (T* t = object->getComponent<T>()) return *t;
            return object->addComponent<T>();
        }
        scratch_ = std::make_unique<T>();
        return *scratch_;
    }

private:
    std::unique_ptr<T> scratch_;
};

// Looks below `node`, not at its own name. It calls find() and value() without checking types, so
// it must run on a subtree whose children have already passed the walk, which also limits how deep
// this recursion goes.
bool subtreeHasName(const Json& node, const std::string& name) {
    auto children = node.find("children");
    if (children == node.end()) return false;
    for (const Json& c : *children)
        if (c.value("name", std::string()) == name || subtreeHasName(c, name)) return true;
    return false;
}

using Controllers = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

// One walker serves one tree: call node() on the top, then finish() when building. Names must be
// unique within a walker, so two templates, or a template and the main tree, may use the same
// names.
class Walker {
public:
    // scene == nullptr: check only, loading the controllers named into `controllers` through
    // `assets`; building takes them from there.
    Walker(Scene* scene, std::string& error, Controllers& controllers, const LayoutAssets* assets = nullptr,
           Log* log = nullptr)
        : scene_(scene), error_(error), controllers_(controllers), assets_(assets), log_(log) {}

    // `parentPath` names the parent ("" for the top); `index` is the place among its children.
    GameObject* node(const Json& json, const std::string& parentPath, int index, GameObject* parent, int depth);
    // Call once, after the top node is built. A checking walk queues nothing, so it has no need of
    // this.
    void finish();

private:
    void readRect(Fields& f, const std::string& path, GameObject* object);
    void readGroup(Fields& f, const std::string& path, GameObject* object);
    void readImage(Fields& f, const std::string& path, GameObject* object);
    void readText(Fields& f, const std::string& path, GameObject* object);
    void readButton(Fields& f, const std::string& path, GameObject* object);
    void readLayout(Fields& f, const std::string& path, GameObject* object);
    void readScroll(const Json& json, Fields& f, const std::string& path, GameObject* object);
    void readAnimator(Fields& f, const std::string& path, GameObject* object);
    std::shared_ptr<const AnimatorController> loadController(const std::string& path, std::string& why);

    // A scroll view's content and position, held back until finish(). The view is a raw pointer,
    // so the built objects must stay alive until then.
    struct PendingScroll {
        ScrollView* view;
        std::string content;
        float position;
    };

    // Null while checking; this is what separates the two passes.
    Scene* scene_;
    std::string& error_;
    // While checking this is the new layout's own map, so what is loaded here stays with the
    // layout; while building it is a local copy.
    Controllers& controllers_;
    const LayoutAssets* assets_;
    Log* log_;
    // Names seen so far in the whole tree, not just among siblings, since scroll content and
    // widgets are looked up by name alone.
    std::set<std::string> names_;
    // Filled after each node's children have been walked, so inner groups stand before the groups
    // around them.
    std::vector<LayoutGroup*> layouts_;
    std::vector<PendingScroll> scrolls_;
    Slot<RectTransform> rect_;
    Slot<PanelGroup> group_;
    Slot<Image> image_;
    Slot<Text> text_;
    Slot<Button> button_;
    Slot<LayoutGroup> layout_;
    Slot<ScrollView> scroll_;
};

// Checks the node's own fields before creating anything, then adds components, walks the children
// and last reads the blocks that depend on them. Returns null while checking, even on success, so
// the error string tells whether the walk went well.
GameObject* Walker::node(const Json& json, const std::string& parentPath, int index, GameObject* parent,
                         int depth) {
    // Until the node's name is known, problems are placed by position.
    const std::string where = index >= 0           ? parentPath + "/children[" + std::to_string(index) + "]"
                              : parentPath.empty() ? std::string("(top)")
                                                   : parentPath;
    // The third child of "Shop" is first reported as "Shop/children[2]"; once its name "Buy" is
    // read, as "Shop/Buy". A template's top node has index -1 and a parent path, and so is
    // reported as "templates/" plus its key.
    Fields f(json, where, error_,
             {"type", "name", "active", "rect", "group", "image", "text", "button", "layout", "scroll", "animator",
              "children"});
    if (!f.ok()) return nullptr;
    // The top node has depth 0, so depth 64 still passes and 65 fails. This bounds the recursion
    // for a deeply nested file.
    if (depth > kMaxDepth) {
        f.fail("", "nested too deep");
        return nullptr;
    }
    std::string name;
    f.text("name", name);
    if (f.ok() && name.empty()) f.fail("name", "missing or empty");
    // insert() reports false in `second` when the name is already in the set.
    if (f.ok() && !names_.insert(name).second) f.fail("name", "\"" + name + "\" is used twice");
    std::string type;
    f.text("type", type);
    if (f.ok() && type.empty()) f.fail("type", "missing");
    // "rect" adds no component of its own beyond the RectTransform that readRect gives to every
    // node.
    static const std::set<std::string, std::less<>> kTypes = {"rect", "panel", "image", "text", "button", "scroll"};
    if (f.ok() && !kTypes.contains(type)) f.fail("type", "unknown type \"" + type + "\"");
    bool active = true;
    f.boolean("active", active);
    if (f.has("children") && !f["children"].is_array()) f.fail("children", "expected an array");
    // Last exit before an object is created: a bad name, type, active flag or children field
    // leaves nothing behind for this node.
    if (!f.ok()) return nullptr;

    const std::string here = parentPath.empty() ? name : parentPath + "/" + name;
    // Same object and same keys, so this repeat check passes; it exists to give later messages the
    // path by name.
    Fields named(json, here, error_, {"type", "name", "active", "rect", "group", "image", "text", "button", "layout",
                                      "scroll", "animator", "children"});
    GameObject* object = scene_ ? &scene_->createObject(name, parent) : nullptr;
    readRect(named, here, object);
    // A component comes from the type or from the presence of its block, so an "image" node with a
    // "text" block gets both. The type alone gives the component with its defaults.
    if (type == "panel" || named.has("group")) readGroup(named, here, object);
    // A button gets an Image as well, even without an "image" block.
    if (type == "image" || type == "button" || named.has("image")) readImage(named, here, object);
    if (type == "text" || named.has("text")) readText(named, here, object);
    if (type == "button" || named.has("button")) readButton(named, here, object);
    if (named.has("animator")) readAnimator(named, here, object);
    if (named.has("children")) {
        const Json& children = named["children"];
        // Stops at the first child that fails, since the shared error is then set.
        for (std::size_t i = 0; i < children.size() && error_.empty(); ++i)
            node(children[i], here, static_cast<int>(i), object, depth + 1);
        if (!error_.empty()) return nullptr;
    }
    // After the children, so inner layouts rebuild first and scroll content exists.
    if (named.has("layout")) readLayout(named, here, object);
    // Takes the raw node too, because the content name is searched for among its descendants,
    // which the loop above has already checked.
    if (type == "scroll" || named.has("scroll")) readScroll(json, named, here, object);
    // Done after the components and children are attached. finish() still handles this node's
    // layout and scroll view.
    if (object && !active) object->setActive(false);
    return error_.empty() ? object : nullptr;
}

// Sets the defaults first: fill the parent, pivot in the centre. A "rect" block then replaces just
// the fields it names, so one that gives only "size" keeps the anchors fillParent() set.
void Walker::readRect(Fields& node, const std::string& path, GameObject* object) {
    RectTransform& rt = rect_.in(object);
    rt.fillParent();
    rt.pivot = {0.5f, 0.5f};
    if (!node.has("rect")) return;
    Fields f(node["rect"], path + "/rect", error_, {"anchorMin", "anchorMax", "pivot", "position", "size"});
    f.vec2("anchorMin", rt.anchorMin);
    f.vec2("anchorMax", rt.anchorMax);
    f.vec2("pivot", rt.pivot);
    f.vec2("position", rt.anchoredPosition);
    f.vec2("size", rt.sizeDelta);
}

void Walker::readGroup(Fields& node, const std::string& path, GameObject* object) {
    PanelGroup& g = group_.in(object);
    if (!node.has("group")) return;
    Fields f(node["group"], path + "/group", error_, {"alpha", "interactable", "blocksInput"});
    f.number("alpha", g.alpha);
    f.boolean("interactable", g.interactable);
    f.boolean("blocksInput", g.blocksInput);
}

void Walker::readImage(Fields& node, const std::string& path, GameObject* object) {
    Image& image = image_.in(object);
    if (!node.has("image")) return;
    Fields f(node["image"], path + "/image", error_,
             {"sprite", "color", "fill", "fillAmount", "raycastTarget", "preserveAspect"});
    f.text("sprite", image.sprite);
    f.color("color", image.color);
    f.choice<FillMethod>("fill", image.fillMethod,
                         {{"none", FillMethod::None},
                          {"horizontal", FillMethod::Horizontal},
                          {"vertical", FillMethod::Vertical},
                          {"radial", FillMethod::Radial}});
    // Read through a local because the component keeps this value private behind a clamping
    // setter: 1.5 is accepted and becomes 1. Without the field the current amount is written back
    // unchanged.
    float amount = image.fillAmount();
    f.number("fillAmount", amount);
    image.setFillAmount(amount);
    f.boolean("raycastTarget", image.raycastTarget);
    f.boolean("preserveAspect", image.preserveAspect);
}

void Walker::readText(Fields& node, const std::string& path, GameObject* object) {
    Text& text = text_.in(object);
    if (!node.has("text")) return;
    Fields f(node["text"], path + "/text", error_,
             {"value", "fontSize", "color", "alignment", "bold", "richText", "raycastTarget"});
    // Starts from the component's present text, so a block without "value" leaves it as it is.
    std::string value = text.text();
    f.text("value", value);
    text.setText(std::move(value));
    f.number("fontSize", text.fontSize);
    f.color("color", text.color);
    f.choice("alignment", text.alignment, kAlignments);
    f.boolean("bold", text.bold);
    f.boolean("richText", text.richText);
    f.boolean("raycastTarget", text.raycastTarget);
}

void Walker::readButton(Fields& node, const std::string& path, GameObject* object) {
    Button& button = button_.in(object);
    if (!node.has("button")) return;
    Fields f(node["button"], path + "/button", error_,
             {"handler", "argument", "interactable", "normalColor", "pressedColor", "disabledColor"});
    // Read before "argument", whose check below needs to know whether a handler was named. The
    // name is not checked against the registered handlers here, as those may be registered later.
    f.text("handler", button.handlerName);
    if (f.has("argument")) {
        const Json& a = f["argument"];
        // The JSON type picks the kind of handler: 3 is stored as an int, "3" as a text, and the
        // two are looked up separately at a click. 3.0 matches neither branch and fails.
        if (a.is_number_integer() && a.get<long long>() >= INT_MIN && a.get<long long>() <= INT_MAX)
            button.handlerArgument = a.get<int>();
        else if (a.is_string())
            button.handlerArgument = a.get<std::string>();
        else
            f.fail("argument", "expected a whole number or a string");
        if (f.ok() && button.handlerName.empty()) f.fail("argument", "given without a handler");
    }
    f.boolean("interactable", button.interactable);
    f.color("normalColor", button.normalColor);
    f.color("pressedColor", button.pressedColor);
    f.color("disabledColor", button.disabledColor);
}

// Needs the "layout" block to be present, which node() makes sure of; there is no type that
// implies it.
void Walker::readLayout(Fields& node, const std::string& path, GameObject* object) {
    LayoutGroup& layout = layout_.in(object);
    Fields f(node["layout"], path + "/layout", error_,
             {"kind", "spacing", "padding", "childAlignment", "cellSize", "columns"});
    f.choice<LayoutKind>("kind", layout.kind,
                         {{"horizontal", LayoutKind::Horizontal},
                          {"vertical", LayoutKind::Vertical},
                          {"grid", LayoutKind::Grid}});
    f.vec2("spacing", layout.spacing);
    if (f.has("padding")) {
        const Json& p = f["padding"];
        const bool fourNumbers = p.is_array() && p.size() == 4 && p[0].is_number() && p[1].is_number() &&
                                 p[2].is_number() && p[3].is_number();
        // The order follows the members of Padding, not the clockwise order of CSS: [10, 20, 5, 0]
        // is left 10, right 20, top 5, bottom 0.
        if (fourNumbers)
            layout.padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
        else
            f.fail("padding", "expected [left, right, top, bottom] numbers");
    }
    f.choice("childAlignment", layout.childAlignment, kAlignments);
    f.vec2("cellSize", layout.cellSize);
    f.integer("columns", layout.columns);
    // Queued rather than rebuilt at once, and only when building: a scratch component would be
    // gone by the time finish() ran.
    if (object && f.ok()) layouts_.push_back(&layout);
}

void Walker::readScroll(const Json& json, Fields& node, const std::string& path, GameObject* object) {
    ScrollView& view = scroll_.in(object);
    // A "scroll" node without the block keeps its defaults and is not queued, so finish() leaves
    // it alone.
    if (!node.has("scroll")) return;
    Fields f(node["scroll"], path + "/scroll", error_, {"direction", "content", "position"});
    f.choice<ScrollDirection>("direction", view.direction,
                              {{"vertical", ScrollDirection::Vertical}, {"horizontal", ScrollDirection::Horizontal}});
    std::string content;
    f.text("content", content);
    float position = 0;
    f.number("position", position);
    // Checked on the JSON, so a wrong name is reported in the checking pass, when there are no
    // objects to search. An empty or absent name is allowed and leaves the content unset.
    if (f.ok() && !content.empty() && !subtreeHasName(json, content))
        f.fail("content", "no descendant named \"" + content + "\"");
    if (object && f.ok()) scrolls_.push_back({&view, content, position});
}

// Returns the controller kept under this path or loads and keeps it, so nodes and templates naming
// the same path share one. Paths ending in ".json" are read from the content folder, others go to
// the resources. On failure returns null with the reason in `why`. While building, the first
// lookup finds what the check stored, so no file is read.
std::shared_ptr<const AnimatorController> Walker::loadController(const std::string& path, std::string& why) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    if (!assets_ || !log_) {
        why = "no resources to load it from";
        return nullptr;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (path.ends_with(".json")) {
        if (assets_->contentDir.empty()) {
            why = "no content folder to read it from";
            return nullptr;
        }
        const std::filesystem::path file = assets_->contentDir / path;
        std::string readProblem;
        if (auto text = readTextFile(file, &readProblem)) {
            // Qualified because the member function of the same name would otherwise hide the free
            // one.
            controller = platform::loadController(*text, file.string(), *log_);
            if (!controller) why = "its controller is rejected";
        } else {
            why = readProblem;
        }
    } else if (assets_->resources) {
        controller = assets_->resources->load<AnimatorController>(path);
        if (!controller) why = "no such resource";
    } else {
        why = "no resources to load it from";
    }
    // Failures are not kept; the caller turns one into an error that ends the walk.
    if (controller) controllers_[path] = controller;
    return controller;
}

// Uses no scratch component: the block holds nothing but the path, and loading the controller is
// the whole check. Both passes go through loadController(), and building then hands the result to
// a new Animator.
void Walker::readAnimator(Fields& node, const std::string& path, GameObject* object) {
    Fields f(node["animator"], path + "/animator", error_, {"controller"});
    std::string controllerPath;
    f.text("controller", controllerPath);
    if (!f.ok()) return;
    if (controllerPath.empty()) {
        f.fail("controller", "missing or empty");
        return;
    }
    std::string why;
    auto controller = loadController(controllerPath, why);
    if (!controller) {
        f.fail("controller", "cannot load \"" + controllerPath + "\": " + why);
        return;
    }
    if (object) object->addComponent<Animator>().setController(std::move(controller));
}

void Walker::finish() {
    // Inner groups come first in the list, so an outer group is placed after the groups inside it.
    for (LayoutGroup* layout : layouts_) layout->rebuild();
    for (const PendingScroll& s : scrolls_) {
        if (!s.content.empty())
            if (GameObject* content = s.view->gameObject().findDeep(s.content))
                s.view->setContent(content->getComponent<RectTransform>());
        // Set after the content is attached, so that the position applies to it.
        s.view->setNormalizedPosition(s.position);
    }
}

}  // namespace

// Returns a layout only if all of it passes, templates that nobody uses included; otherwise logs
// one line and returns null. The controllers found on the way are kept in the layout, and are
// dropped with it on failure.
std::shared_ptr<const PanelLayout> parsePanelLayout(std::string_view text, std::string source, Log& log,
                                                    const LayoutAssets& assets) {
    std::string problem;
    auto json = parseJson(text, &problem);
    if (!json) {
        log.error("UI layout broken=>" + source + ": not JSON: " + problem);
        return nullptr;
    }
    auto layout = std::make_shared<PanelLayout>();
    std::string error;
    // Templates sit beside the top node's fields; each is checked on its own, then the tree.
    if (json->is_object() && json->contains("templates")) {
        const Json& templates = (*json)["templates"];
        // With the error set, the loop below does not run on a value that is not an object.
        if (!templates.is_object()) error = "templates: expected an object";
        for (auto it = templates.begin(); error.empty() && it != templates.end(); ++it) {
            // A new walker for each template gives each its own set of names, while all of them
            // share the layout's controllers.
            Walker(nullptr, error, layout->controllers, &assets, &log)
                .node(it.value(), "templates/" + it.key(), -1, nullptr, 0);
            // Copied, because the "templates" field is erased from the JSON right after the loop.
            layout->templates.emplace(it.key(), it.value());
        }
        // "templates" is not a field a node may have, so it has to go before the top node is
        // checked. Further down the tree it is refused as unknown.
        json->erase("templates");
    }
    if (error.empty()) Walker(nullptr, error, layout->controllers, &assets, &log).node(*json, "", -1, nullptr, 0);
    if (!error.empty()) {
        log.error("UI layout broken=>" + source + ": " + error);
        return nullptr;
    }
    // Moved only now, as the error lines above still needed it.
    layout->source = std::move(source);
    layout->root = std::move(*json);
    return layout;
}

// The file's path becomes the layout's source, the name used in log lines and kept by the Panel of
// each build.
std::shared_ptr<const PanelLayout> loadPanelLayout(const std::filesystem::path& file, Log& log,
                                                   const LayoutAssets& assets) {
    std::string why;
    auto text = readTextFile(file, &why);
    if (!text) {
        log.error("UI layout broken=>" + file.string() + ": " + why);
        return nullptr;
    }
    return parsePanelLayout(*text, file.string(), log, assets);
}

// Expects a layout that came from parsePanelLayout(), since the root is used without a null check.
// The same layout can be built repeatedly: it is not changed, and each build has its own walker.
GameObject& buildPanel(Scene& scene, const PanelLayout& layout, GameObject* parent) {
    std::string error;
    GameObject* root = nullptr;
    // Building only reads the controllers the check loaded.
    Controllers controllers = layout.controllers;
    {
        // finish() runs inside this scope too, so layouts and scroll views are settled before the
        // scope closes.
        Scene::BuildScope scope(scene);
        Walker walker(&scene, error, controllers);
        // The layout was checked when it was made; building it cannot fail.
        root = walker.node(layout.root, "", -1, parent, 0);
        root->addComponent<Panel>(layout.source);
        walker.finish();
    }
    return *root;
}

// Builds one copy of a template under `parent`. Only the copy's top object takes `name`; the
// objects below keep the names from the file, so look them up from the returned object. Unlike
// buildPanel() it adds no Panel component. An unknown template is logged and gives null.
GameObject* instantiateTemplate(Scene& scene, const PanelLayout& layout, std::string_view templateName,
                                GameObject* parent, std::string name) {
    auto it = layout.templates.find(templateName);
    if (it == layout.templates.end()) {
        scene.engine().log().error("UI template not found=>" + layout.source + ": " + std::string(templateName));
        return nullptr;
    }
    std::string error;
    GameObject* root = nullptr;
    Controllers controllers = layout.controllers;
    {
        Scene::BuildScope scope(scene);
        Walker walker(&scene, error, controllers);
        root = walker.node(it->second, "templates/" + it->first, -1, parent, 0);
        root->setName(std::move(name));
        walker.finish();
    }
    return root;
}

// Loads, checks and builds in one go; null, with the reason logged, when the file is unreadable or
// rejected. The layout is released on return, so a caller that wants its templates should use
// loadPanelLayout() and keep the result.
GameObject* loadPanel(Scene& scene, const std::filesystem::path& file, GameObject* parent, Log& log) {
    Resources& resources = scene.engine().resources();
    LayoutAssets assets{&resources, resources.contentDir()};
    // Undoes what panelLayoutFile() adds: from "content/ui/shop.json" two steps up give "content",
    // the folder that ".json" controller paths start from.
    if (assets.contentDir.empty()) assets.contentDir = file.parent_path().parent_path();
    auto layout = loadPanelLayout(file, log, assets);
    return layout ? &buildPanel(scene, *layout, parent) : nullptr;
}

// "shop" gives contentDir/ui/shop.json. Whether the file exists is found out when it is read.
std::filesystem::path panelLayoutFile(const std::filesystem::path& contentDir, std::string_view name) {
    return contentDir / "ui" / (std::string(name) + ".json");
}

}  // namespace platform
