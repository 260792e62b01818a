// Panel layouts as data (content/ui/<panel>.json): a tree of named widgets. The whole file is
// checked before anything is built, so a broken file builds nothing and logs one line naming
// the file, the place in the tree and the problem ("UI layout broken=>...").
//
// A node:
//   "type"      required: "rect" | "panel" | "image" | "text" | "button" | "scroll"
//               (panel adds a group, image an image, text a text, button an image and a button,
//               scroll a scroll view; a section below adds its part to any type)
//   "name"      required, non-empty, unique in the file
//   "active"    bool, default true
//   "rect"      { "anchorMin", "anchorMax", "pivot", "position", "size": [x, y] }; each field
//               defaults to filling the parent: [0,0], [1,1], [0.5,0.5], [0,0], [0,0]
//   "group"     { "alpha": number, "interactable": bool, "blocksInput": bool }
//   "image"     { "sprite": string, "color": "#RRGGBB[AA]", "fill": "none"|"horizontal"|
//                 "vertical"|"radial", "fillAmount": number, "raycastTarget", "preserveAspect" }
//   "text"      { "value": string, "fontSize": number, "color", "alignment": "upperLeft" ..
//                 "lowerRight", "bold", "richText", "raycastTarget" }
//   "button"    { "handler": name in UiHandlers, "argument": whole number | string,
//                 "interactable", "normalColor", "pressedColor", "disabledColor" }
//               (with an argument the button calls the handler of that kind registered under
//               the name: UiHandlers::setInt or setText, given the argument)
//   "animator"  { "controller": a resource path ("Controllers/blink") or a file under the
//                 content folder ("ui/animators/Beat.json") }: adds an Animator playing it; a
//                 controller that cannot be loaded breaks the layout
//   "layout"    { "kind": "horizontal"|"vertical"|"grid", "spacing": [x, y],
//                 "padding": [left, right, top, bottom], "childAlignment", "cellSize": [x, y],
//                 "columns": int }
//   "scroll"    { "direction": "vertical"|"horizontal", "content": name of a descendant,
//                 "position": number }
//   "children"  [ nodes ], drawn in order (later ones on top)
// Unknown keys are errors, so a misspelt field is found at once. After building, layout groups
// rebuild (inner ones first), then scroll views take their content and position.
//
// Beside the top node's fields, "templates": { "lvlBtn": node, ... } holds widgets built on
// demand (instantiateTemplate), any number of times. Each is checked with the file but not
// built with the tree; names need only be unique within their template.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/json.h"

namespace platform {

struct AnimatorController;
class GameObject;
class Log;
class Resources;
class Scene;

// Where a layout's animator controllers come from: a path ending in ".json" is a file under
// contentDir, any other a resource path. Without either, a layout naming one is broken.
struct LayoutAssets {
    Resources* resources = nullptr;
    std::filesystem::path contentDir;
};

// A checked layout, ready to build any number of times.
struct PanelLayout {
    std::string source;
    Json root;
    std::map<std::string, Json, std::less<>> templates;
    // Every controller the layout names, loaded while checking, by the path as written.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

// nullptr, with one line naming `source` and the problem, when the text is not a valid layout.
std::shared_ptr<const PanelLayout> parsePanelLayout(std::string_view text, std::string source, Log& log,
                                                    const LayoutAssets& assets = {});
std::shared_ptr<const PanelLayout> loadPanelLayout(const std::filesystem::path& file, Log& log,
                                                   const LayoutAssets& assets = {});

// The panel's top object (it carries a Panel) under `parent` (usually a canvas).
GameObject& buildPanel(Scene& scene, const PanelLayout& layout, GameObject* parent);
// Load and build in one; nullptr when the file is broken. Controllers come from the engine's
// resources and its content folder (else the folder above the file's own folder, where
// ui/<panel>.json files live).
GameObject* loadPanel(Scene& scene, const std::filesystem::path& file, GameObject* parent, Log& log);

// A copy of the layout's template under `parent`, its root named `name`; the names inside stay
// as written. nullptr, with "UI template not found=>SOURCE: TEMPLATE", when there is none.
GameObject* instantiateTemplate(Scene& scene, const PanelLayout& layout, std::string_view templateName,
                                GameObject* parent, std::string name);

// ui/<name>.json in the content folder (the game's is `Resources::contentDir()`).
std::filesystem::path panelLayoutFile(const std::filesystem::path& contentDir, std::string_view name);

}  // namespace platform
