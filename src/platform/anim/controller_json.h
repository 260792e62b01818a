// Animator controllers as JSON content files, and back.
//
// {
//   "parameters": [{"name": "Pour", "type": "trigger"}, {"name": "Full", "type": "bool", "default": false}],
//   "defaultState": "Idle",                      (optional: the first state)
//   "states": [{"name": "Idle", "clip": {
//       "duration": 1.5, "loop": false,          (seconds; loop optional, false)
//       "channels": [{"target": "Glass/rotation.z", "keys": [[0, 0], [1, 90]],
//                     "interpolation": "linear"}],   (optional: linear; or "step")
//       "events": [{"time": 0.5, "function": "PortionSent", "argument": 1}]}}],
//   "transitions": [{"from": "*", "to": "Pour", "trigger": "Pour", "bools": {"Full": true},
//                    "exitTime": 1, "toSelf": true}]    (all but "to" optional; "*" = any state)
// }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/animator_controller.h"
#include "platform/storage/json.h"

namespace platform {

class Log;

// Defaults are left out, so the text stays short; reading it back gives an equal controller.
Json controllerToJson(const AnimatorController& controller);

// Reads the document's shape only (see problems() for the rest). On the first mismatch gives
// nullopt and, when asked, where and why ("states[1].clip.duration: expected a number").
std::optional<AnimatorController> controllerFromJson(const Json& document, std::string* error = nullptr);

// Text to a usable controller, or null after one error line per fault, each starting
// "Animator controller rejected=>SOURCE: ".
std::shared_ptr<const AnimatorController> loadController(std::string_view text, std::string_view source, Log& log);

}  // namespace platform
