// The automation commands.
#include "frontend/app/script_runner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <istream>
#include <iterator>
#include <optional>
#include <utility>
#include <ostream>

#include "board/level_manager.h"
#include "board/liquid_geometry.h"
#include "board/game_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/play_state.h"
#include "data/fly_ins/coins_collector.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "frontend/sdl/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/camera.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/storage/json.h"
#include "platform/storage/pref_store.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace frontend {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Plays a script against a running engine: each line is a JSON object whose members are commands,
// answers go to one stream as JSON lines and complaints to the other. run reads the lines, runLine
// parses one, and command turns each member into input, frames, preference writes or a dump. The
// commands run the frames themselves through the frame callback, so a script sets its own pace. A
// failed command is reported and remembered, and the script goes on until a quit, the end of the
// input or a read error. Meanwhile the log sink and the event subscriptions collect what the
// frames cause, for dump and waitForEvent to use.
const char* stageName(board::TubeStage stage) {
    switch (stage) {
        case board::TubeStage::Sending: return "Sending";
        case board::TubeStage::Receiving: return "Receiving";
        default: return "Idle";
    }
}

// The store keeps types but only answers typed questions: two different defaults tell whether a
// key holds that type.
OrderedJson prefValue(const platform::PrefStore& prefs, const std::string& key) {
    // A missing key has to be answered first: no probe below would match it, and it would come out
    // as a list.
    if (!prefs.hasKey(key)) return nullptr;
    // A stored 7 answers 7 to both probes, so they agree and it is an int. For a key of another
    // type each probe gives back its own default, INT_MIN and INT_MAX, which differ, and the next
    // type is tried.
    if (prefs.getInt(key, INT_MIN) == prefs.getInt(key, INT_MAX)) return prefs.getInt(key);
    if (prefs.getFloat(key, -1.0f) == prefs.getFloat(key, 1.0f)) return prefs.getFloat(key);
    if (prefs.getString(key, "\x01") == prefs.getString(key, "\x02")) return prefs.getString(key);
    // Whatever matched none of the probes is taken to be a list; a new stored type needs its own
    // probe above this line.
    return prefs.getIntList(key);
}

// A script line is a command or a few; anything longer is a mistake, not a script.
constexpr size_t kMaxLineBytes = size_t{1} << 20;
// Enough of a line (or a name) to recognise it in a message.
constexpr size_t kQuotedBytes = 200;
// The offscreen frame is width x height pixels; past this a screenshot could not be held.
constexpr double kMaxScreenSide = 4096;
// The longest a script waits for an event.
constexpr double kEventWaitSeconds = 60;
// Far beyond any screen, and still exact as a float.
constexpr double kMaxTapCoordinate = 1e6;
// Far more than a grid's length in one turn.
constexpr double kMaxWheelNotches = 1000;

// Both numbers share one range, ends included. The check is made on doubles, before the callers
// narrow the values to float.
bool isPoint(const Json& v, double lowest, double highest) {
    if (!v.is_array() || v.size() != 2) return false;
    return std::all_of(v.begin(), v.end(), [&](const Json& n) {
        return n.is_number() && n.get<double>() >= lowest && n.get<double>() <= highest;
    });
}

// Unsigned values are tested apart because the parser keeps non-negative whole numbers as unsigned
// 64-bit: 18446744073709551615 read as a signed number would turn into -1 and pass. 2.0 is a
// decimal to the parser and does not fit.
bool fitsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    return v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
}

bool isTrue(const Json& v) { return v.is_boolean() && v.get<bool>(); }

// {"x", "y"} in screen pixels and at least one of "dx", "dy" in notches; nothing else.
std::optional<std::pair<platform::Vec2, platform::Vec2>> wheelTurn(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    // An absent optional field reads as 0 and an absent required one as nullopt; a value of the
    // wrong type or beyond the limit in either direction is nullopt in both cases.
    const auto number = [&](const char* key, double limit, bool required) -> std::optional<float> {
        const auto it = v.find(key);
        if (it == v.end()) return required ? std::nullopt : std::optional<float>(0.0f);
        if (!it->is_number() || std::abs(it->get<double>()) > limit) return std::nullopt;
        return it->get<float>();
    };
    const auto x = number("x", kMaxTapCoordinate, true), y = number("y", kMaxTapCoordinate, true);
    const auto dx = number("dx", kMaxWheelNotches, false), dy = number("dy", kMaxWheelNotches, false);
    const bool onlyThese = std::all_of(v.items().begin(), v.items().end(), [](const auto& item) {
        return item.key() == "x" || item.key() == "y" || item.key() == "dx" || item.key() == "dy";
    });
    // The last condition is needed because absent dx and dy both read as 0, so {"x": 5, "y": 5}
    // would otherwise pass as a turn. {"x": 100, "y": 200, "dy": -1} gives the point (100, 200)
    // and the turn (0, -1).
    if (!x || !y || !dx || !dy || !onlyThese || (!v.contains("dx") && !v.contains("dy"))) return std::nullopt;
    return std::pair{platform::Vec2{*x, *y}, platform::Vec2{*dx, *dy}};
}

std::optional<platform::Key> keyNamed(const std::string& name) {
    using platform::Key;
    // Names match exactly, case included. The error text of the "key" command repeats this list,
    // so a new key goes in both places.
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Escape", Key::Escape}, {"Back", Key::Back}, {"U", Key::U}, {"H", Key::H}, {"R", Key::R}, {"F", Key::F},
    };
    for (const auto& [keyName, key] : kKeys)
        if (name == keyName) return key;
    return std::nullopt;
}

// The first bytes of a text for a message, cut where a character starts.
std::string cutText(const std::string& text) {
    if (text.size() <= kQuotedBytes) return text;
    // text[cut] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx)
    // the cut would split a character, so it moves back: with a three-byte character at bytes 199
    // to 201, the cut goes from 200 to 199 and the whole character is left out.
    size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// One line, at most `max` bytes of it kept; false at the end of the input. A longer line is read
// to its end and dropped, with `tooLong` set.
bool readLine(std::istream& in, std::string& line, size_t max, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading from the buffer itself goes round the stream's own bookkeeping, so the end and error
    // flags are set by hand below; run relies on them to tell a failure from the end.
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return false;
    bool any = false;
    // The file buffer throws on a read error (a folder, a failing disk); that ends the script.
    try {
        for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
            any = true;
            if (c == '\n') return true;
            // The first `max` bytes of an overlong line are kept so that the message can quote its
            // start; a line of exactly `max` bytes is still accepted.
            if (line.size() < max) line.push_back(static_cast<char>(c));
            else tooLong = true;
        }
    } catch (const std::exception&) {
        in.setstate(std::ios::badbit);
        return false;
    }
    in.setstate(std::ios::eofbit);
    // A last line without a newline still counts as a line, while input that ends right after a
    // newline yields no extra empty one.
    return any;
}

}  // namespace

// pointer_ takes the member frame_, since the parameter has been moved from by then; this needs
// frame_ to be declared before pointer_ in the class.
ScriptRunner::ScriptRunner(platform::Engine& engine, platform::FakeClock& clock, Frame frame,
                           std::function<bool()> restart, std::ostream& out, std::ostream& err)
    : engine_(engine),
      clock_(clock),
      frame_(std::move(frame)),
      restart_(std::move(restart)),
      pointer_(engine, frame_),
      out_(out),
      err_(err) {
    // The sink collects from construction on, so the first dump also shows lines logged before the
    // script began.
    logSink_ = engine_.log().addSink([this](const platform::LogLine& line) {
        logLines_.push(platform::levelPrefix(line.level) + line.text);
    });
}

// The sink captures `this`, so it must go before the runner does, and the engine has to outlive
// the runner.
ScriptRunner::~ScriptRunner() { engine_.log().removeSink(logSink_); }

// Quotes line_, so whoever reads a line must store it there before anything can fail. It does not
// stop the script; failed_ stays set for the whole run.
void ScriptRunner::fail(int lineNumber, const std::string& message) {
    failed_ = true;
    err_ << "script line " << lineNumber << ": " << message << "; the line: " << cutText(line_) << std::endl;
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) frame_();
}

void ScriptRunner::listenForEvents() {
    // Clearing first keeps a second run from adding another set of subscriptions, which would
    // count and print each event twice.
    events_.clear();
    events_.emplace_back(flow::UIManager::levelWon, [this](bool) { event("won"); });
    events_.emplace_back(flow::UIManager::levelLost, [this] { event("lost"); });
    events_.emplace_back(flow::UIManager::noMoreMovesShown, [this] { event("noMoreMoves"); });
    events_.emplace_back(data::fly_ins::CoinsCollector::coinsSent, [this] { event("coinsSent"); });
}

// Called while a frame runs, so event lines come out ahead of whatever the waiting command prints
// itself. The level number is stored from zero and shown from one: a currLvlNum of 4 is printed as
// 5.
void ScriptRunner::event(const char* name) {
    ++eventCounts_[name];
    OrderedJson line{{"event", name},
                     {"mode", board::GameManager::currModeNum},
                     {"level", board::GameManager::currLvlNum + 1}};
    out_ << platform::dumpJson(line) << std::endl;
}

void ScriptRunner::run(std::istream& in) {
    listenForEvents();
    std::string line;
    int number = 0;
    bool tooLong = false;
    while (readLine(in, line, kMaxLineBytes, tooLong)) {
        // Blank lines and comments are counted too, so that the numbers in messages match the
        // script file.
        ++number;
        if (tooLong) {
            // runLine is skipped for such a line, so line_ is set here; otherwise the message
            // would quote the line before.
            line_ = line;
            fail(number, "not a JSON object with a command: larger than " + platform::byteSizeText(kMaxLineBytes));
            continue;
        }
        if (!runLine(line, number)) return;
    }
    // readLine returns false both at the end and on a read error; the bad flag tells them apart.
    // The line being read was not yet counted, hence number + 1.
    if (in.bad()) {
        failed_ = true;
        err_ << "script line " << number + 1 << ": the script cannot be read any further" << std::endl;
    }
}

bool ScriptRunner::runLine(const std::string& line, int lineNumber) {
    line_ = line;
    // The carriage return is in the set so that an empty line of a file with Windows line ends
    // counts as blank.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return true;
    std::string why;
    const std::optional<platform::Json> parsed = platform::parseJson(line, &why, {.maxBytes = kMaxLineBytes});
    if (!parsed || !parsed->is_object() || parsed->empty()) {
        fail(lineNumber, "not a JSON object with a command" + (parsed ? std::string() : ": " + why));
        return true;
    }
    // Several commands on one line run in the order written.
    for (const auto& [name, arg] : parsed->items()) {
        // Arguments are checked before use; this only keeps a slip from ending the run.
        try {
            // False comes from a valid quit and drops the rest of the line as well: {"quit": true,
            // "dump": {}} prints no dump.
            if (!command(name, Json(arg), lineNumber)) return false;
        } catch (const std::exception& e) {
            // The loop then goes on with the next command of the same line.
            fail(lineNumber, cutText(name) + " failed: " + e.what());
        }
    }
    return true;
}

// The result says whether the script goes on, not whether the command worked: failures are
// reported through fail and still return true.
bool ScriptRunner::command(const std::string& name, const Json& arg, int lineNumber) {
    if (name == "quit") {
        if (isTrue(arg)) return false;
        fail(lineNumber, "quit wants true");
    } else if (name == "screen") {
        // The lower bound of 1 leaves at least one whole pixel each way when screenshot cuts the
        // size down to integers.
        if (!isPoint(arg, 1, kMaxScreenSide))
            fail(lineNumber, "screen wants [width, height] in pixels (1 to 4096)");
        else
            engine_.input().screen() = {arg[0].get<float>(), arg[1].get<float>()};
    } else if (name == "tap") {
        // These are the coordinates worldToScreen gives, with y counted from the opposite edge to
        // the one dump uses. On a screen 1920 high, a point dumped at y 500 is tapped at y 1420.
        if (!isPoint(arg, -kMaxTapCoordinate, kMaxTapCoordinate))
            fail(lineNumber, "tap wants [x, y] in screen pixels");
        else
            pointer_.tapScreen({arg[0].get<float>(), arg[1].get<float>()});
    } else if (name == "wheel") {
        if (const auto turn = wheelTurn(arg))
            pointer_.turnWheel(turn->first, turn->second);
        else
            fail(lineNumber, "wheel wants {\"x\", \"y\"} in screen pixels and \"dy\" and/or \"dx\" in notches (up to 1000)");
    } else if (name == "tapTube") {
        const auto tubes = board::LevelManager::liveTubes();
        // The type check comes first because the comparisons read the value as a number. With no
        // tubes each index is refused. The index is the one dump prints, as both walk liveTubes.
        if (!fitsInt(arg) || arg.get<long long>() < 0 || arg.get<long long>() >= static_cast<long long>(tubes.size())) {
            fail(lineNumber, "tapTube wants a tube index below " + std::to_string(tubes.size()) + ", got " + cutText(arg.dump()));
        } else if (!pointer_.tapWorld(tubes[arg.get<size_t>()]->transform().position().xy())) {
            fail(lineNumber, "tapTube: no main camera");
        }
    } else if (name == "press") {
        // Success means that the widget was found and its centre tapped, not that a button there
        // answered; "interactable" in the dump tells the latter.
        if (!arg.is_string())
            fail(lineNumber, "press wants a widget name");
        else if (!pointer_.pressWidget(arg.get<std::string>()))
            fail(lineNumber, "press: no active widget named " + arg.get<std::string>());
    } else if (name == "key") {
        const std::optional<platform::Key> key = arg.is_string() ? keyNamed(arg.get<std::string>()) : std::nullopt;
        if (!key) {
            fail(lineNumber, "key wants one of \"Escape\", \"Back\", \"U\", \"H\", \"R\", \"F\"");
        } else {
            // Both changes are queued before any frame runs, then two frames let the press and the
            // release show one after the other, as in tapScreen.
            engine_.input().keyDown(*key);
            engine_.input().keyUp(*key);
            frames(2);
        }
    } else if (name == "waitForEvent") {
        // These must be the names listenForEvents passes to event, since the counts are looked up
        // by them.
        static constexpr const char* kEvents[] = {"won", "lost", "noMoreMoves", "coinsSent"};
        const bool known = arg.is_string() && std::any_of(std::begin(kEvents), std::end(kEvents),
                                                           [&](const char* e) { return arg.get<std::string>() == e; });
        if (!known) {
            fail(lineNumber, "waitForEvent wants \"won\", \"lost\", \"noMoreMoves\" or \"coinsSent\"");
            return true;
        }
        const std::string wanted = arg.get<std::string>();
        // Counting from here means that an event already seen before this command does not satisfy
        // it; the wait is for the next one. A name not yet counted starts at 0.
        const int before = eventCounts_[wanted];
        const int cap = static_cast<int>(std::ceil(kEventWaitSeconds / engine_.time().fixedStep));
        // The count is looked at after each frame, so the wait ends with the frame that brings the
        // event. With a step of 0.25 s the cap is 240 frames.
        for (int waited = 0; eventCounts_[wanted] == before && waited < cap; ++waited) frame_();
        if (eventCounts_[wanted] == before)
            fail(lineNumber, "waitForEvent: no " + wanted + " within " + std::to_string(static_cast<int>(kEventWaitSeconds)) + " s");
    } else if (name == "waitFrames") {
        if (!fitsInt(arg) || arg.get<long long>() < 0 || arg.get<long long>() > 1000000)
            fail(lineNumber, "waitFrames wants a frame count (0 to 1000000)");
        else
            frames(arg.get<int>());
    } else if (name == "waitSeconds") {
        // Time is rounded up to whole frames: with a step of 0.25 s, 1.1 s is 4.4 steps and runs 5
        // frames. The epsilon is taken off first so that a quotient a hair above a whole number,
        // from rounding in the division, does not cost one more frame. 0 runs none.
        if (!arg.is_number() || arg.get<double>() < 0 || arg.get<double>() > 3600)
            fail(lineNumber, "waitSeconds wants seconds (0 to 3600)");
        else
            frames(static_cast<int>(std::ceil(arg.get<double>() / engine_.time().fixedStep - platform::kTimeEpsilon)));
    } else if (name == "waitUntilRest") {
        if (!arg.is_number() || arg.get<double>() <= 0 || arg.get<double>() > 3600) {
            fail(lineNumber, "waitUntilRest wants the most seconds to wait (above 0, up to 3600)");
            return true;
        }
        const int cap = static_cast<int>(std::ceil(arg.get<double>() / engine_.time().fixedStep - platform::kTimeEpsilon));
        int waited = 0;
        // A board already at rest costs no frame. The loop can also end at the cap, so rest is
        // checked once more before reporting.
        while (!atRest() && waited < cap) {
            frame_();
            ++waited;
        }
        if (!atRest()) fail(lineNumber, "waitUntilRest: still moving after " + arg.dump() + " s");
    } else if (name == "moveClock") {
        // Moves the clock alone; no frame runs, so the game meets the new time in the frames of a
        // later command.
        if (!arg.is_number())
            fail(lineNumber, "moveClock wants hours");
        else
            clock_.advanceHours(arg.get<double>());
    } else if (name == "setPref") {
        if (!arg.is_object()) {
            fail(lineNumber, "setPref wants {\"key\": value, ...}");
            return true;
        }
        platform::PrefStore& prefs = engine_.prefs();
        constexpr double kFloatMax = 3.4028234663852886e38;
        // Each key stands alone: a refused value is reported and the others are still written.
        // Whole numbers are tested before decimals because is_number is true for both, so 5 is
        // stored as an int and 5.0 as a float. An empty array passes the list test and is stored
        // as an empty list.
        for (const auto& [key, value] : arg.items()) {
            // The store holds 32-bit numbers: a larger one is refused, not wrapped.
            if (value.is_number_integer() && !fitsInt(value))
                fail(lineNumber, "setPref: " + cutText(key) + " is a whole number outside the 32-bit range");
            else if (value.is_number_integer())
                prefs.setInt(key, value.get<int>());
            else if (value.is_number() && std::abs(value.get<double>()) > kFloatMax)
                fail(lineNumber, "setPref: " + cutText(key) + " is a decimal outside the 32-bit range");
            else if (value.is_number())
                prefs.setFloat(key, value.get<float>());
            else if (value.is_string())
                prefs.setString(key, value.get<std::string>());
            else if (value.is_array() && std::all_of(value.begin(), value.end(), fitsInt))
                prefs.setIntList(key, value.get<std::vector<int>>());
            else
                fail(lineNumber, "setPref: " + cutText(key) + " wants a number, a text or a list of 32-bit whole numbers");
        }
    } else if (name == "restartLevel") {
        // restart_ runs only after the argument has passed, and the two frames only after a board
        // was built.
        if (!isTrue(arg))
            fail(lineNumber, "restartLevel wants true");
        else if (!restart_())
            fail(lineNumber, "restartLevel: no level could be built");
        else
            frames(2);
    } else if (name == "dump") {
        // The request is checked before dump is called because dump empties the collected log; a
        // refused request leaves those lines for the next one.
        if (const std::string problem = dumpRequestProblem(arg); !problem.empty())
            fail(lineNumber, problem);
        else
            out_ << platform::dumpJson(dump(arg)) << std::endl;
    } else if (name == "screenshot") {
        if (!arg.is_string() || arg.get<std::string>().empty()) {
            fail(lineNumber, "screenshot wants a file path");
            return true;
        }
        const platform::Screen screen = engine_.input().screen();
        const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
        // The renderer is kept from one screenshot to the next and made anew only when the screen
        // size has changed.
        if (!offscreen_ || offscreen_->width() != w || offscreen_->height() != h)
            offscreen_ = std::make_unique<OffscreenRenderer>(w, h, engine_.log());
        if (!offscreen_->savePng(engine_, arg.get<std::string>()))
            fail(lineNumber, "screenshot not saved: " + arg.get<std::string>());
    } else {
        fail(lineNumber, "unknown command \"" + cutText(name) + "\"");
    }
    return true;
}

// Returns the first problem found, or an empty text for a request that can be run; {} is one.
std::string ScriptRunner::dumpRequestProblem(const nlohmann::json& request) {
    if (!request.is_object()) return "dump wants {} or {\"prefs\": [\"Key\", ...], \"geometry\": true}";
    for (const auto& [key, value] : request.items()) {
        if (key == "geometry") {
            if (!value.is_boolean()) return "dump: geometry wants true or false";
        } else if (key == "prefs") {
            if (!value.is_array() || !std::all_of(value.begin(), value.end(), [](const Json& k) { return k.is_string(); }))
                return "dump: prefs wants a list of key names";
        } else {
            return "dump: unknown field \"" + key + "\"";
        }
    }
    return {};
}

// Where a tube and its liquid stand in a screenshot: pixels, origin top-left.
nlohmann::ordered_json ScriptRunner::geometryOf(const board::TubeController& tube) const {
    const platform::Camera* camera = platform::Camera::main(engine_.scene());
    const board::TubeData* data = tube.data;
    if (!camera || !data) return nullptr;
    // World points come out of the camera with y counted upwards, so it is taken from the height:
    // on a screen 1920 high, 1500 becomes 420.
    const float height = engine_.input().screen().height;
    const auto pixel = [&](platform::Vec3 world) {
        const platform::Vec2 p = camera->worldToScreen(world);
        return platform::Vec2{p.x, height - p.y};
    };
    const auto pair = [](platform::Vec2 p) { return OrderedJson::array({p.x, p.y}); };
    OrderedJson out;
    out["centre"] = pair(pixel(data->transform().position()));
    out["angle"] = board::GameManager::GetEulerAngle(data->apparentAngle());
    out["mouth"] = pair(pixel(data->transform().transformPoint({0, data->shape.topY, 0})));
    // The surface line where it crosses the glass's interior.
    const float surface = data->LiquidSurfaceY();
    const board::Polygon interior = board::toWorld(data->shape.interior(), data->transform().localToWorld());
    if (const auto span = board::spanAt(interior, surface); span && tube.filledColors > 0)
        out["surface"] = OrderedJson::array({pair(pixel({span->left, surface, 0})), pair(pixel({span->right, surface, 0}))});
    // Streams that are inactive or lack a part are skipped. There is one "stream" field, so with
    // several active the last one stands.
    for (const board::Flow& flow : data->flows) {
        if (!flow.flowPar || !flow.flowPar->activeInHierarchy() || !flow.flowScaler) continue;
        const platform::Vec3 top = flow.flowScaler->transform().position();
        // The vertical scale serves as the stream's length, straight down from its top: a top at y
        // 3 with a scale of 2 ends at y 1.
        const float length = flow.flowScaler->transform().localScale().y;
        out["stream"] = {{"top", pair(pixel(top))}, {"bottom", pair(pixel(top - platform::Vec3{0, length, 0}))}};
    }
    return out;
}

bool ScriptRunner::atRest() const {
    const board::LevelManager* level = board::LevelManager::instance();
    // No level counts as at rest, so waitUntilRest returns at once without a board.
    return !level || level->atRest();
}

// Reads the state without running a frame; its one side effect is emptying the collected log, so
// each dump shows the lines since the one before.
nlohmann::ordered_json ScriptRunner::dump(const nlohmann::json& request) {
    OrderedJson state;
    OrderedJson tubes = OrderedJson::array();
    int index = 0;
    for (board::TubeController* tube : board::LevelManager::liveTubes()) {
        OrderedJson colors = OrderedJson::array();
        const board::TubeContents contents = tube->contents();
        for (int i = 0; i < contents.count; ++i) colors.push_back(static_cast<int>(contents.slots[static_cast<size_t>(i)]));
        OrderedJson entry{{"index", index++}, {"colors", colors}, {"stage", stageName(tube->tubeStage)}};
        // With geometry asked for, "screen" is present even when it is null; without it just the
        // centre is given, and left out when there is no camera or tube data.
        const bool geometry = request.is_object() && request.contains("geometry") && isTrue(request["geometry"]);
        if (geometry) {
            entry["screen"] = geometryOf(*tube);
        } else if (const OrderedJson screen = geometryOf(*tube); !screen.is_null()) {
            entry["centre"] = screen["centre"];
        }
        tubes.push_back(std::move(entry));
    }
    state["frame"] = engine_.time().frameCount;
    state["tubes"] = tubes;
    state["isGameplaying"] = board::PlayState::isGameplaying;
    // Stays null until a board exists, so a script can tell "no level" from a level with nothing
    // sorted.
    OrderedJson level = nullptr;
    if (const board::GameManager* game = board::GameManager::instance(); game && game->currLvlObj.get()) {
        const board::LevelManager* manager = board::LevelManager::instance();
        level = {{"mode", board::GameManager::currModeNum},
                 {"number", board::GameManager::currLvlNum + 1},
                 {"tutorial", game->isTutorialLvl},
                 {"colorsSorted", manager ? manager->colorsSorted : 0},
                 {"colorsToSort", manager ? manager->colorsToSort : 0}};
    }
    state["level"] = level;
    state["play"] = play();
    OrderedJson panels = OrderedJson::array();
    for (const platform::Canvas* canvas : engine_.ui().canvases()) {
        const platform::GameObject& root = canvas->gameObject();
        // Panels are the direct children of each canvas; deeper objects show up under "widgets".
        for (int i = 0; i < root.childCount(); ++i)
            if (root.child(i).activeInHierarchy()) panels.push_back(root.child(i).name());
    }
    state["panels"] = panels;
    state["widgets"] = widgets();
    OrderedJson prefs = OrderedJson::object();
    // A key the store does not hold is still listed, with null, so each name asked for gets an
    // answer.
    if (request.is_object() && request.contains("prefs") && request["prefs"].is_array())
        for (const Json& key : request["prefs"])
            if (key.is_string()) prefs[key.get<std::string>()] = prefValue(engine_.prefs(), key.get<std::string>());
    state["prefs"] = prefs;
    state["log"] = std::vector<std::string>(logLines_.begin(), logLines_.end());
    if (logLines_.dropped() > 0) state["logDropped"] = logLines_.dropped();
    // Must follow the copy and the dropped count above, which both read the collected lines.
    logLines_.clear();
    return state;
}

}  // namespace frontend

namespace frontend {

// What the player sees of the level: moves, the limit, the stars a win would earn now, time left.
nlohmann::ordered_json ScriptRunner::play() const {
    const flow::UIManager* ui = flow::UIManager::instance();
    const board::GameManager* game = board::GameManager::instance();
    // The tutorial has no move limit or stars to show here, so it reads as null, like having no
    // board.
    if (!ui || !game || !game->currLvlObj.get() || game->isTutorialLvl) return nullptr;
    // Exactly one of totalMoves and timeLeft is null: a timed level has a clock, any other a move
    // limit.
    const bool timed = board::GameManager::currMode == board::CurrMode::Timed;
    OrderedJson out{{"movesUsed", flow::UIManager::movesUsed},
                    {"totalMoves", timed ? OrderedJson(nullptr) : OrderedJson(flow::UIManager::totalMoves)},
                    {"stars", ui->EarnedStars()},
                    {"timeLeft", timed ? OrderedJson(ui->panel<flow::GameplayPanel>().timeLeft) : OrderedJson(nullptr)}};
    return out;
}

// Every active button and text on screen: name, rectangle in pixels from the top-left, and for a
// button whether a tap on its centre would press it now.
nlohmann::ordered_json ScriptRunner::widgets() const {
    OrderedJson out = OrderedJson::array();
    const float height = engine_.input().screen().height;
    for (const platform::Canvas* canvas : engine_.ui().canvases()) {
        std::vector<const platform::GameObject*> stack{&canvas->gameObject()};
        while (!stack.empty()) {
            const platform::GameObject* object = stack.back();
            stack.pop_back();
            // Leaves out the whole subtree, since the children are pushed after this test.
            if (!object->activeInHierarchy()) continue;
            // Pushed last to first so that the stack hands them back first to last: a parent, then
            // its first child with everything below it, then the second.
            for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(&object->child(i));
            platform::Button* button = object->getComponent<platform::Button>();
            const platform::Text* text = object->getComponent<platform::Text>();
            if (!button && !text) continue;
            // The rectangle's y is its lower edge, so the distance from the top is height - y -
            // height of the widget: 1920 - 100 - 50 gives 1770.
            const platform::Rect r = canvas->canvasToScreen(platform::canvasRectOf(*object));
            OrderedJson entry{{"name", object->name()}, {"rect", {r.x, height - r.y - r.height, r.width, r.height}}};
            if (button) {
                // The ray goes through the same point pressWidget taps. It may hit a label inside
                // the button, so the nearest button above the hit is compared; something else
                // lying over the centre makes this false.
                const platform::Ui::Hit hit = engine_.ui().raycast(canvas->canvasToScreen(platform::canvasRectOf(*object).center()));
                entry["interactable"] = button->isInteractable() && hit.element &&
                                        hit.element->getComponentInParent<platform::Button>() == button;
            }
            if (text) entry["text"] = text->text();
            out.push_back(std::move(entry));
        }
    }
    return out;
}

}  // namespace frontend
