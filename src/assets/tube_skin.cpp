// Reading a tube skin file.
#include "assets/tube_skin.h"

#include "platform/anim/animator_controller.h"
#include "platform/anim/controller_json.h"
#include "platform/services/log.h"

namespace assets {
namespace {

// Accepts exactly two numbers, and writes to out only on success, so a failed read leaves the
// default in place.
bool readPoint(const platform::Json& json, platform::Vec2& out) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) return false;
    out = {json[0].get<float>(), json[1].get<float>()};
    return true;
}

// An absent key and a value that is not a number fail alike, with out untouched.
bool readFloat(const platform::Json& object, const char* key, float& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// The states and events the pour waits on; a skin without one would leave a pour hanging or
// ending at once.
std::string contractProblem(const platform::AnimatorController& controller) {
    // Needs both the state and the event in its clip; a state that exists without the event counts
    // as missing.
    const auto hasEvent = [&](const std::string& state, const char* function) {
        const int index = controller.stateIndex(state);
        if (index < 0) return false;
        for (const platform::ClipEvent& event : controller.states[static_cast<size_t>(index)].clip.events)
            if (event.function == function) return true;
        return false;
    };
    // The ranges differ on purpose of the names: Start runs from 0 to 4, Tilt from 1 to 4 and
    // Tilt_R from 0 to 3. The first gap found is returned as text, and an empty result means the
    // contract holds.
    for (int n = 0; n <= 4; ++n)
        if (controller.stateIndex("Start_" + std::to_string(n)) < 0) return "no state Start_" + std::to_string(n);
    if (controller.stateIndex("Start_4_Shine") < 0) return "no state Start_4_Shine";
    for (int n = 1; n <= 4; ++n)
        if (!hasEvent("Tilt_" + std::to_string(n), "TiltComplete"))
            return "no state Tilt_" + std::to_string(n) + " with TiltComplete";
    for (int n = 0; n <= 3; ++n)
        if (!hasEvent("Tilt_R_" + std::to_string(n), "TiltReverse"))
            return "no state Tilt_R_" + std::to_string(n) + " with TiltReverse";
    if (!hasEvent("FullAnim", "PortionSent")) return "no state FullAnim with PortionSent";
    if (!hasEvent("Receive_Full", "ReceiveEndAt")) return "no state Receive_Full with ReceiveEndAt";
    return {};
}

}  // namespace

std::shared_ptr<const TubeSkin> readTubeSkin(const platform::Json& json, const std::string& source,
                                             platform::Log& log) {
    // Logs one line with the source and the reason, and gives back the null result, so each check
    // can report and leave in one statement.
    const auto fail = [&](const std::string& why) {
        log.error("Asset load exception=>" + source + ": " + why);
        return std::shared_ptr<const TubeSkin>();
    };
    if (!json.is_object()) return fail("not an object");
    auto skin = std::make_shared<TubeSkin>();
    if (json.contains("name") && json["name"].is_string()) skin->name = json["name"].get<std::string>();
    // An absent shape becomes an empty object, so it fails in the field checks below with the same
    // message as an incomplete one.
    const platform::Json& shape = json.value("shape", platform::Json::object());
    board::TubeShape& s = skin->shape;
    if (!readFloat(shape, "halfWidth", s.halfWidth) || !readFloat(shape, "bottomY", s.bottomY) ||
        !readFloat(shape, "topY", s.topY) || !readFloat(shape, "bottomRadius", s.bottomRadius) ||
        !readFloat(shape, "fullLineY", s.fullLineY))
        return fail("shape needs halfWidth, bottomY, topY, bottomRadius and fullLineY");
    // The full line must lie above the rounded bottom and may at most touch the top. With bottomY
    // -0.9 and bottomRadius 0.25, fullLineY has to be greater than -0.65.
    if (s.halfWidth <= 0 || s.bottomRadius <= 0 || s.bottomY + s.bottomRadius >= s.fullLineY || s.fullLineY > s.topY)
        return fail("shape is not a tube");
    // Optional: without it the default size stays, but a malformed one rejects the skin.
    if (json.contains("glassSize") && !readPoint(json["glassSize"], skin->glassSize)) return fail("glassSize");
    const platform::Json& lips = json.value("lips", platform::Json::object());
    if (!lips.contains("right") || !lips.contains("left") || !readPoint(lips["right"], skin->lipRight) ||
        !readPoint(lips["left"], skin->lipLeft))
        return fail("lips need right and left points");
    const platform::Json& fill = json.value("fillPoints", platform::Json::array());
    if (!fill.is_array() || fill.size() != 2 || !readPoint(fill[0], skin->fillPoints[0]) ||
        !readPoint(fill[1], skin->fillPoints[1]))
        return fail("fillPoints needs exactly two points");
    if (json.contains("streams")) {
        // Zero, negative and fractional counts are refused; leaving the key out keeps the default
        // of 3.
        if (!json["streams"].is_number_integer() || json["streams"].get<int>() < 1) return fail("streams");
        skin->streams = json["streams"].get<int>();
    }
    if (!json.contains("controller")) return fail("no controller");
    // The embedded animator is turned back into text because loadController parses text; it thus
    // goes through the same reader as the animators with files of their own.
    skin->controller = platform::loadController(platform::dumpJson(json["controller"]), source, log);
    if (!skin->controller) return nullptr;
    // Runs last, on a controller that has already parsed, and checks only for the states and
    // events that must be there; extra ones are accepted.
    if (const std::string why = contractProblem(*skin->controller); !why.empty()) return fail("controller: " + why);
    return skin;
}

}  // namespace assets
