// The controller's JSON form; every read checks its type first, so nothing throws.
#include "platform/anim/controller_json.h"

#include <cmath>
#include <limits>

#include "platform/services/log.h"

namespace platform {

namespace {

// Turns a controller into a JSON document and back, and loads one from text. Writing walks
// parameters, states with their clips, and transitions, leaving out optional keys that hold their
// usual value. Reading passes one Reader through the whole document: it keeps the first failure,
// after which its lookups find nothing, so callers read on and test ok() at loop heads and at the
// end. loadController chains three gates, JSON syntax, document shape and the controller's own
// problems(), and hands out a controller only when all three pass.
Json clipToJson(const Clip& clip, const std::string& stateName) {
    Json j = Json::object();
    // A name equal to the state's is dropped because controllerFromJson gives an unnamed clip its
    // state's name.
    if (!clip.name.empty() && clip.name != stateName) j["name"] = clip.name;
    j["duration"] = clip.duration;
    if (clip.loop) j["loop"] = true;
    if (!clip.channels.empty()) {
        Json channels = Json::array();
        for (const Channel& ch : clip.channels) {
            Json c = Json::object();
            c["target"] = ch.target;
            Json keys = Json::array();
            // Each key becomes a two-element array, the shape readClip insists on: time 0.5 with
            // value 90 is written as 0.5 and 90.
            for (const Keyframe& k : ch.keys) keys.push_back(Json::array({k.time, k.value}));
            c["keys"] = std::move(keys);
            if (ch.interpolation == Interpolation::Step) c["interpolation"] = "step";
            channels.push_back(std::move(c));
        }
        j["channels"] = std::move(channels);
    }
    if (!clip.events.empty()) {
        Json events = Json::array();
        for (const ClipEvent& e : clip.events)
            events.push_back(Json{{"time", e.time}, {"function", e.function}, {"argument", e.argument}});
        j["events"] = std::move(events);
    }
    return j;
}

// Reading with a path for the error message; the first failure sticks.
class Reader {
public:
    // error may be null; a failure is then still recorded in ok_, just without its text.
    explicit Reader(std::string* error) : error_(error) {}
    bool ok() const { return ok_; }

    // Writes the text only on the first call, so the message names the place where reading first
    // went wrong and not a later effect of it. The result is false in every case; object() and
    // array() drop it with a comma and return null.
    bool fail(const std::string& where, std::string_view what) {
        if (ok_ && error_) *error_ = where + ": " + std::string(what);
        ok_ = false;
        return false;
    }

    // Returns a pointer into the document, which must outlive it. Null means absent or already
    // failed: a missing optional key leaves ok() true, while a missing required one fails with,
    // for example, "controller.states[1].clip.duration: missing".
    const Json* field(const Json& object, const char* key, const std::string& where, bool required) {
        if (!ok_) return nullptr;
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(where + "." + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    const Json* object(const Json& parent, const char* key, const std::string& where, bool required) {
        const Json* j = field(parent, key, where, required);
        if (j && !j->is_object()) return fail(where + "." + key, "expected an object"), nullptr;
        return j;
    }

    const Json* array(const Json& parent, const char* key, const std::string& where, bool required) {
        const Json* j = field(parent, key, where, required);
        if (j && !j->is_array()) return fail(where + "." + key, "expected an array"), nullptr;
        return j;
    }

    // out is written only when the key is there and holds text, so the caller's starting value
    // serves as the default for an optional key. number(), integer() and boolean() keep the same
    // rule.
    void text(const Json& parent, const char* key, const std::string& where, bool required, std::string& out) {
        const Json* j = field(parent, key, where, required);
        if (!j) return;
        if (!j->is_string()) fail(where + "." + key, "expected text");
        else out = j->get<std::string>();
    }

    // Whole numbers pass too, so a duration of 2 reads as 2.0.
    void number(const Json& parent, const char* key, const std::string& where, bool required, double& out) {
        const Json* j = field(parent, key, where, required);
        if (!j) return;
        if (!j->is_number()) fail(where + "." + key, "expected a number");
        else out = j->get<double>();
    }

    void integer(const Json& parent, const char* key, const std::string& where, int& out) {
        const Json* j = field(parent, key, where, false);
        if (!j) return;
        // The JSON type must be integer, so 1.0 is refused. The range is tested in 64 bits before
        // the narrowing cast, so 3000000000 fails instead of wrapping.
        if (!j->is_number_integer() || j->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            j->get<std::int64_t>() > std::numeric_limits<int>::max())
            fail(where + "." + key, "expected a whole number");
        else
            out = static_cast<int>(j->get<std::int64_t>());
    }

    void boolean(const Json& parent, const char* key, const std::string& where, bool& out) {
        const Json* j = field(parent, key, where, false);
        if (!j) return;
        if (!j->is_boolean()) fail(where + "." + key, "expected true or false");
        else out = j->get<bool>();
    }

private:
    std::string* error_;
    bool ok_ = true;
};

// Called with "controller", "states" and 1, it gives "controller.states[1]", which nested reads
// extend with their own keys.
std::string at(const std::string& where, const char* key, std::size_t i) {
    return where + "." + key + "[" + std::to_string(i) + "]";
}

// After a failure the clip comes back half filled, so the result counts only while r.ok() holds.
// Duration is the one required field at this level. Times and durations are checked for type only,
// not for range or order.
Clip readClip(Reader& r, const Json& j, const std::string& where) {
    Clip clip;
    r.text(j, "name", where, false, clip.name);
    r.number(j, "duration", where, true, clip.duration);
    r.boolean(j, "loop", where, clip.loop);
    if (const Json* channels = r.array(j, "channels", where, false)) {
        // ok() in the condition stops the loop after a bad channel, because a failed read inside
        // the body doesn't leave the loop by itself.
        for (std::size_t i = 0; i < channels->size() && r.ok(); ++i) {
            const std::string w = at(where, "channels", i);
            const Json& c = (*channels)[i];
            if (!c.is_object()) {
                r.fail(w, "expected an object");
                break;
            }
            Channel ch;
            r.text(c, "target", w, true, ch.target);
            // Starts as "linear" so that a channel without the key passes the test below.
            std::string interpolation = "linear";
            r.text(c, "interpolation", w, false, interpolation);
            if (interpolation == "step") ch.interpolation = Interpolation::Step;
            else if (interpolation != "linear") r.fail(w + ".interpolation", "expected \"linear\" or \"step\"");
            if (const Json* keys = r.array(c, "keys", w, true)) {
                for (std::size_t k = 0; k < keys->size(); ++k) {
                    const Json& key = (*keys)[k];
                    // The size is tested before either element is touched, since indexing a const
                    // array past its end is undefined.
                    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                        r.fail(at(w, "keys", k), "expected [time, value]");
                        break;
                    }
                    // Held as a double until the range is known: 1e39 doesn't fit in a float, and
                    // converting it would be undefined.
                    const double value = key[1].get<double>();
                    if (std::abs(value) > std::numeric_limits<float>::max()) {
                        r.fail(at(w, "keys", k), "value out of range");
                        break;
                    }
                    ch.keys.push_back({key[0].get<double>(), static_cast<float>(value)});
                }
            }
            clip.channels.push_back(std::move(ch));
        }
    }
    if (const Json* events = r.array(j, "events", where, false)) {
        for (std::size_t i = 0; i < events->size() && r.ok(); ++i) {
            const std::string w = at(where, "events", i);
            const Json& e = (*events)[i];
            if (!e.is_object()) {
                r.fail(w, "expected an object");
                break;
            }
            ClipEvent event;
            r.number(e, "time", w, true, event.time);
            r.text(e, "function", w, true, event.function);
            r.integer(e, "argument", w, event.argument);
            clip.events.push_back(std::move(event));
        }
    }
    return clip;
}

}  // namespace

// The three arrays are written even when empty. The reader requires "states", so leaving that one
// out would make the document unreadable.
Json controllerToJson(const AnimatorController& controller) {
    Json j = Json::object();
    Json parameters = Json::array();
    for (const AnimatorParameter& p : controller.parameters) {
        Json e{{"name", p.name}, {"type", p.kind == ParameterKind::Trigger ? "trigger" : "bool"}};
        if (p.kind == ParameterKind::Bool && p.initial) e["default"] = true;
        parameters.push_back(std::move(e));
    }
    j["parameters"] = std::move(parameters);
    if (!controller.defaultState.empty()) j["defaultState"] = controller.defaultState;
    Json states = Json::array();
    for (const AnimatorState& s : controller.states)
        states.push_back(Json{{"name", s.name}, {"clip", clipToJson(s.clip, s.name)}});
    j["states"] = std::move(states);
    Json transitions = Json::array();
    for (const AnimatorTransition& t : controller.transitions) {
        Json e{{"from", t.from}, {"to", t.to}};
        if (!t.trigger.empty()) e["trigger"] = t.trigger;
        if (!t.bools.empty()) {
            Json bools = Json::object();
            for (const BoolCondition& b : t.bools) bools[b.name] = b.value;
            e["bools"] = std::move(bools);
        }
        // Tested for presence and not for zero, so an exit time of 0 is written as well.
        if (t.exitTime) e["exitTime"] = *t.exitTime;
        if (!t.toSelf) e["toSelf"] = false;
        transitions.push_back(std::move(e));
    }
    j["transitions"] = std::move(transitions);
    return j;
}

// Fills the controller as it reads and returns it only if no read failed, so there is no partial
// result. Names are not matched against each other here: a transition to an unknown state still
// passes.
std::optional<AnimatorController> controllerFromJson(const Json& document, std::string* error) {
    Reader r(error);
    const std::string root = "controller";
    if (!document.is_object()) {
        r.fail(root, "expected an object");
        return std::nullopt;
    }
    AnimatorController c;
    if (const Json* parameters = r.array(document, "parameters", root, false)) {
        for (std::size_t i = 0; i < parameters->size() && r.ok(); ++i) {
            const std::string w = at(root, "parameters", i);
            const Json& p = (*parameters)[i];
            if (!p.is_object()) {
                r.fail(w, "expected an object");
                break;
            }
            AnimatorParameter parameter;
            std::string type;
            r.text(p, "name", w, true, parameter.name);
            r.text(p, "type", w, true, type);
            // Only "bool" sets kind; "trigger" keeps the kind that AnimatorParameter starts with,
            // so this branch depends on that starting value.
            if (type == "bool") parameter.kind = ParameterKind::Bool;
            else if (type != "trigger" && r.ok()) r.fail(w + ".type", "expected \"trigger\" or \"bool\"");
            r.boolean(p, "default", w, parameter.initial);
            c.parameters.push_back(std::move(parameter));
        }
    }
    r.text(document, "defaultState", root, false, c.defaultState);
    if (const Json* states = r.array(document, "states", root, true)) {
        for (std::size_t i = 0; i < states->size() && r.ok(); ++i) {
            const std::string w = at(root, "states", i);
            const Json& s = (*states)[i];
            if (!s.is_object()) {
                r.fail(w, "expected an object");
                break;
            }
            AnimatorState state;
            r.text(s, "name", w, true, state.name);
            if (const Json* clip = r.object(s, "clip", w, true)) state.clip = readClip(r, *clip, w + ".clip");
            // The counterpart of the omission in clipToJson. The state's name has to be read
            // before this point.
            if (state.clip.name.empty()) state.clip.name = state.name;
            c.states.push_back(std::move(state));
        }
    }
    if (const Json* transitions = r.array(document, "transitions", root, false)) {
        for (std::size_t i = 0; i < transitions->size() && r.ok(); ++i) {
            const std::string w = at(root, "transitions", i);
            const Json& t = (*transitions)[i];
            if (!t.is_object()) {
                r.fail(w, "expected an object");
                break;
            }
            AnimatorTransition transition;
            // Optional: without the key, from keeps the value AnimatorTransition starts with.
            r.text(t, "from", w, false, transition.from);
            r.text(t, "to", w, true, transition.to);
            r.text(t, "trigger", w, false, transition.trigger);
            if (const Json* bools = r.object(t, "bools", w, false)) {
                for (const auto& [name, value] : bools->items()) {
                    if (!value.is_boolean()) {
                        r.fail(w + ".bools." + name, "expected true or false");
                        // Leaves just this inner loop; the outer one then ends on its r.ok() test.
                        break;
                    }
                    transition.bools.push_back({name, value.get<bool>()});
                }
            }
            // Presence is asked first because 0 is a valid exit time and must stay distinct from
            // none. If the value isn't a number, exit stays 0, but the recorded failure discards
            // the whole controller below.
            if (r.field(t, "exitTime", w, false)) {
                double exit = 0;
                r.number(t, "exitTime", w, false, exit);
                transition.exitTime = exit;
            }
            r.boolean(t, "toSelf", w, transition.toSelf);
            c.transitions.push_back(std::move(transition));
        }
    }
    // One test covers every read above, including a failure in the last pass of a loop, which no
    // loop condition would act on.
    if (!r.ok()) return std::nullopt;
    return c;
}

// error is shared by the first two gates: it carries the parser's message, then the shape message.
// Each of those gates logs a single line and gives up.
std::shared_ptr<const AnimatorController> loadController(std::string_view text, std::string_view source, Log& log) {
    const std::string prefix = "Animator controller rejected=>" + std::string(source) + ": ";
    std::string error;
    auto document = parseJson(text, &error);
    if (!document) {
        log.error(prefix + "not JSON (" + error + ")");
        return nullptr;
    }
    auto controller = controllerFromJson(*document, &error);
    if (!controller) {
        log.error(prefix + error);
        return nullptr;
    }
    // The shape check stops at its first mismatch, but here every problem is logged before giving
    // up, so one load shows them all.
    const auto problems = controller->problems();
    for (const auto& p : problems) log.error(prefix + p);
    if (!problems.empty()) return nullptr;
    // Moved into a const object, so holders can share it without being able to change it.
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

}  // namespace platform
