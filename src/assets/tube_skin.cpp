// Reading a tube skin file.
#include "assets/tube_skin.h"

#include <cmath>

#include "platform/anim/animator_controller.h"
#include "platform/anim/controller_json.h"
#include "platform/services/log.h"
#include "platform/ui/hex_color.h"

namespace assets {
namespace {

// Turns the parsed JSON of a skin file into a TubeSkin, or refuses it with a logged reason.
// readTubeSkin takes the parts in order and stops at the first problem: shape, glass size, lips,
// fill points, streams, look and last the animator, which contractProblem checks once it is
// loaded. The small readers return false for a bad value, and those for optional keys return true
// for a missing one, leaving the default already in the output. readSkinLook carries its first
// problem in `why`, and each later step runs only while that is empty.
bool readPoint(const platform::Json& json, platform::Vec2& out) {
    // The size is tested before the elements are indexed, so a short array is refused without
    // reading past its end. `out` is written only for a valid pair.
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) return false;
    out = {json[0].get<float>(), json[1].get<float>()};
    return true;
}

// For required numbers: a missing key fails just like a value of the wrong type, where
// readOptional would accept it.
bool readFloat(const platform::Json& object, const char* key, float& out) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// The states and events the pour waits on; a skin without one would leave a pour hanging or
// ending at once.
std::string contractProblem(const platform::AnimatorController& controller) {
    // A missing state and a state without the event both give false, so the messages built from
    // this name the two together.
    const auto hasEvent = [&](const std::string& state, const char* function) {
        const int index = controller.stateIndex(state);
        // The negative index has to be caught before the cast below, which would turn it into a
        // huge position in `states`.
        if (index < 0) return false;
        for (const platform::ClipEvent& event : controller.states[static_cast<size_t>(index)].clip.events)
            if (event.function == function) return true;
        return false;
    };
    // Five resting states, one for each level from 0 to 4.
    for (int n = 0; n <= 4; ++n)
        if (controller.stateIndex("Start_" + std::to_string(n)) < 0) return "no state Start_" + std::to_string(n);
    if (controller.stateIndex("Start_4_Shine") < 0) return "no state Start_4_Shine";
    // The two tilt ranges differ by one: Tilt_1 to Tilt_4 here, Tilt_R_0 to Tilt_R_3 below. There
    // is no demand for a Tilt_0 or a Tilt_R_4.
    for (int n = 1; n <= 4; ++n)
        if (!hasEvent("Tilt_" + std::to_string(n), "TiltComplete"))
            return "no state Tilt_" + std::to_string(n) + " with TiltComplete";
    for (int n = 0; n <= 3; ++n)
        if (!hasEvent("Tilt_R_" + std::to_string(n), "TiltReverse"))
            return "no state Tilt_R_" + std::to_string(n) + " with TiltReverse";
    if (!hasEvent("FullAnim", "PortionSent")) return "no state FullAnim with PortionSent";
    if (!hasEvent("Receive_Full", "ReceiveEndAt")) return "no state Receive_Full with ReceiveEndAt";
    // An empty text means the contract holds; readTubeSkin tests for that.
    return {};
}

// A kind by its name in the file; false for a name not in the table.
template <typename Kind, size_t N>
bool readKind(const platform::Json& object, const char* key, const std::pair<const char*, Kind> (&names)[N], Kind& out) {
    const auto it = object.find(key);
    // A missing key is no error: `out` keeps the default the caller put there.
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    // Names must match exactly, so "Round" is refused where "round" is accepted.
    for (const auto& [name, kind] : names)
        if (*it == name) {
            out = kind;
            return true;
        }
    return false;
}

// "#RRGGBB", "#RRGGBBAA", or [r, g, b, a] in 0..1 (for values bytes cannot hold).
bool readColor(const platform::Json& object, const char* key, platform::Color& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // Only an array of exactly four gets in here. One of three falls through to the string test
    // and is refused there.
    if (it->is_array() && it->size() == 4) {
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) return false;
            c[i] = (*it)[i].get<float>();
            if (c[i] < 0 || c[i] > 1) return false;
        }
        // Written only after all four parts have passed, so a bad last part leaves the default
        // colour whole.
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!it->is_string()) return false;
    const auto color = platform::parseHexColor(it->get<std::string>());
    if (color) out = *color;
    return color.has_value();
}

bool readOptional(const platform::Json& object, const char* key, float& out, float low, float high) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return out >= low && out <= high;
}

// One point on the glass ([x, y]) or a list of up to three, each within the glass's half sizes.
bool readSparkles(const platform::Json& json, std::vector<platform::Vec2>& out) {
    // Drops the default point first, so the file's points replace it instead of joining it.
    out.clear();
    const auto add = [&](const platform::Json& point) {
        platform::Vec2 p;
        if (!readPoint(point, p) || std::abs(p.x) > 1 || std::abs(p.y) > 1) return false;
        out.push_back(p);
        return true;
    };
    // The first element tells the two forms apart: [0.2, 0.5] is one point, [[0.2, 0.5], [-0.4,
    // 0.1]] is a list. An empty array goes to the single point reading below, which refuses it for
    // its size.
    if (json.is_array() && !json.empty() && json[0].is_array()) {
        if (json.size() > SkinLook::kMostSparkles) return false;
        for (const platform::Json& point : json)
            if (!add(point)) return false;
        return true;
    }
    return add(json);
}

}  // namespace

// Starts from the defaults of SkinLook and overwrites what the file gives. When `why` comes back
// filled, the look is only partly read and may hold the refused value, so callers test `why`
// before using it.
SkinLook readSkinLook(const platform::Json& json, std::string& why) {
    using L = SkinLook;
    SkinLook look;
    why.clear();
    if (!json.is_object()) {
        why = "look is not an object";
        return look;
    }
    // These tables are the only link between the names in a file and the enums: a new kind needs
    // its row here, or readKind refuses its name.
    static const std::pair<const char*, L::Outline> outlines[] = {
        {"round", L::Outline::Round},   {"flat", L::Outline::Flat},       {"flared", L::Outline::Flared},
        {"flask", L::Outline::Flask},   {"barrel", L::Outline::Barrel},   {"waisted", L::Outline::Waisted},
        {"faceted", L::Outline::Faceted}, {"polyline", L::Outline::Polyline}};
    static const std::pair<const char*, L::Rim> rims[] = {
        {"none", L::Rim::None}, {"lip", L::Rim::Lip}, {"flange", L::Rim::Flange}, {"bead", L::Rim::Bead}, {"spout", L::Rim::Spout},
        {"metal", L::Rim::Metal}};
    static const std::pair<const char*, L::Stopper> stoppers[] = {
        {"none", L::Stopper::None}, {"band", L::Stopper::Band}, {"cork", L::Stopper::Cork}, {"crown", L::Stopper::Crown},
        {"studs", L::Stopper::Studs}};
    static const std::pair<const char*, L::Foot> feet[] = {
        {"none", L::Foot::None}, {"disc", L::Foot::Disc}, {"stand", L::Foot::Stand}, {"claws", L::Foot::Claws},
        {"pedestal", L::Foot::Pedestal}};
    static const std::pair<const char*, L::Pattern> patterns[] = {{"none", L::Pattern::None},
                                                                  {"rings", L::Pattern::Rings},
                                                                  {"dots", L::Pattern::Dots},
                                                                  {"diamonds", L::Pattern::Diamonds},
                                                                  {"stripes", L::Pattern::Stripes},
                                                                  {"waves", L::Pattern::Waves},
                                                                  {"scales", L::Pattern::Scales},
                                                                  {"stars", L::Pattern::Stars},
                                                                  {"spiral", L::Pattern::Spiral}};
    // Stands in for a missing part. It is a local of the whole function because part() returns
    // references to it.
    const platform::Json none = platform::Json::object();
    // A part that is missing or is not an object reads as empty, so its optional keys all keep
    // their defaults: "rim": 5 has the same effect as no rim. The written return type matters, as
    // without it the lambda would return a copy.
    const auto part = [&](const char* key) -> const platform::Json& {
        const auto it = json.find(key);
        return it != json.end() && it->is_object() ? *it : none;
    };
    const platform::Json& outline = part("outline");
    if (!readKind(outline, "kind", outlines, look.outline)) why = "outline kind";
    else if (!readOptional(outline, "bulge", look.bulge, 0, 0.24f)) why = "outline bulge";
    else if (!readOptional(outline, "corner", look.corner, 0, 1)) why = "outline corner";
    // Points are read for a polyline only; with any other outline a "points" key is ignored.
    if (why.empty() && look.outline == L::Outline::Polyline) {
        const auto it = outline.find("points");
        if (it == outline.end() || !it->is_array() || it->size() < 2) why = "a polyline outline needs points";
        else
            for (const platform::Json& point : *it) {
                platform::Vec2 p;
                // Reaching x = 1.2 lets a wall go a little outside the glass's half width, while y
                // stays within the half height. Negative x is refused, since only the right wall
                // is described.
                if (!readPoint(point, p) || p.x < 0 || p.x > 1.2f || p.y < -1.0f || p.y > 1.0f) {
                    why = "outline points";
                    break;
                }
                // Each point is compared with the last one kept. Equal heights pass, so y values
                // of 1, 0.4, 0.4, -1 are fine and give a level step, while 1, 0.4, 0.5 stop at the
                // third.
                if (!look.points.empty() && p.y > look.points.back().y) {
                    why = "outline points must go down";
                    break;
                }
                look.points.push_back(p);
            }
    }
    const platform::Json& rim = part("rim");
    // The empty branch skips the whole chain when the outline already failed, so the first problem
    // found is the one reported.
    if (!why.empty()) {
    } else if (!readKind(rim, "kind", rims, look.rim)) why = "rim kind";
    else if (!readOptional(rim, "width", look.rimWidth, 0.8f, 1.2f)) why = "rim width";
    else if (!readOptional(rim, "height", look.rimHeight, 0.01f, 0.08f)) why = "rim height";
    else if (!readColor(rim, "color", look.rimColor)) why = "rim color";
    const platform::Json& stopper = part("stopper");
    if (why.empty() && (!readKind(stopper, "kind", stoppers, look.stopper) || !readColor(stopper, "color", look.stopperColor)))
        why = "stopper";
    const platform::Json& foot = part("foot");
    if (why.empty() && (!readKind(foot, "kind", feet, look.foot) || !readColor(foot, "color", look.footColor)))
        why = "foot";
    // These three keys sit directly in the look, not in a part of their own.
    if (why.empty() && (!readColor(json, "glass", look.glass) || !readColor(json, "edge", look.edge) ||
                        !readOptional(json, "highlight", look.highlight, 0, 2)))
        why = "glass, edge or highlight";
    const platform::Json& pattern = part("pattern");
    if (why.empty() && (!readKind(pattern, "kind", patterns, look.pattern) ||
                        !readOptional(pattern, "alpha", look.patternAlpha, 0, 1)))
        why = "pattern";
    if (why.empty() && pattern.contains("count")) {
        // The type is tested before the range, so text never reaches the comparisons. Whole
        // numbers from 1 to 16 pass; 6.5 is refused.
        if (!pattern["count"].is_number_integer() || pattern["count"] < 1 || pattern["count"] > 16) why = "pattern count";
        else look.patternCount = pattern["count"].get<int>();
    }
    const platform::Json& glow = part("glow");
    if (why.empty() && (!readColor(glow, "color", look.glow) || !readOptional(glow, "width", look.glowWidth, 0, 0.3f)))
        why = "glow";
    const platform::Json& sparkle = part("sparkle");
    // Having any key in the part turns the glints on: {"color": "#FFFFFF"} gives a white sparkle
    // at the default point, while {} leaves it off.
    if (why.empty() && !sparkle.empty()) {
        look.sparkle = true;
        if (!readColor(sparkle, "color", look.sparkleColor)) why = "sparkle color";
        else if (sparkle.contains("at") && !readSparkles(sparkle["at"], look.sparkleAt)) why = "sparkle at";
    }
    const platform::Json& sheen = part("sheen");
    if (why.empty() && !readColor(sheen, "color", look.sheen)) why = "sheen";
    return look;
}

std::shared_ptr<const TubeSkin> readTubeSkin(const platform::Json& json, const std::string& source,
                                             platform::Log& log) {
    // Gives every refusal below the same form: one line with the source and the reason, and a null
    // skin.
    const auto fail = [&](const std::string& why) {
        log.error("Asset load exception=>" + source + ": " + why);
        return std::shared_ptr<const TubeSkin>();
    };
    if (!json.is_object()) return fail("not an object");
    auto skin = std::make_shared<TubeSkin>();
    // The name is optional, and one that is not text is passed over without refusing the skin.
    if (json.contains("name") && json["name"].is_string()) skin->name = json["name"].get<std::string>();
    // A missing shape becomes an empty object, which then fails on the required numbers below.
    const platform::Json& shape = json.value("shape", platform::Json::object());
    board::TubeShape& s = skin->shape;
    if (!readFloat(shape, "halfWidth", s.halfWidth) || !readFloat(shape, "bottomY", s.bottomY) ||
        !readFloat(shape, "topY", s.topY) || !readFloat(shape, "bottomRadius", s.bottomRadius) ||
        !readFloat(shape, "fullLineY", s.fullLineY))
        return fail("shape needs halfWidth, bottomY, topY, bottomRadius and fullLineY");
    // The rounded bottom has to end below the full line, and the full line may not be above the
    // top. With bottomY -0.8 and bottomRadius 0.2 the curve ends at -0.6, so fullLineY must be
    // greater than -0.6; a fullLineY equal to topY is accepted.
    if (s.halfWidth <= 0 || s.bottomRadius <= 0 || s.bottomY + s.bottomRadius >= s.fullLineY || s.fullLineY > s.topY)
        return fail("shape is not a tube");
    if (json.contains("glassSize") && !readPoint(json["glassSize"], skin->glassSize)) return fail("glassSize");
    // Both lips must be in the file, although TubeSkin has default values for them.
    const platform::Json& lips = json.value("lips", platform::Json::object());
    if (!lips.contains("right") || !lips.contains("left") || !readPoint(lips["right"], skin->lipRight) ||
        !readPoint(lips["left"], skin->lipLeft))
        return fail("lips need right and left points");
    const platform::Json& fill = json.value("fillPoints", platform::Json::array());
    if (!fill.is_array() || fill.size() != 2 || !readPoint(fill[0], skin->fillPoints[0]) ||
        !readPoint(fill[1], skin->fillPoints[1]))
        return fail("fillPoints needs exactly two points");
    if (json.contains("streams")) {
        if (!json["streams"].is_number_integer() || json["streams"].get<int>() < 1) return fail("streams");
        skin->streams = json["streams"].get<int>();
    }
    // Without this key the skin keeps the SkinLook defaults, the same result as an empty look
    // object.
    if (json.contains("look")) {
        std::string why;
        skin->look = readSkinLook(json["look"], why);
        if (!why.empty()) return fail("look: " + why);
    }
    if (!json.contains("controller")) return fail("no controller");
    // loadController takes text, so the parsed value is written out again before it is passed on.
    skin->controller = platform::loadController(platform::dumpJson(json["controller"]), source, log);
    // loadController was given the source and the log, so no line is added here. This test must
    // also come before contractProblem, which gets the dereferenced pointer.
    if (!skin->controller) return nullptr;
    if (const std::string why = contractProblem(*skin->controller); !why.empty()) return fail("controller: " + why);
    return skin;
}

}  // namespace assets
