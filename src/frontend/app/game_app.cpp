// Start-up, the window's frame loop and the headless run.
#include "frontend/app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "assets/game_scene.h"
#include "assets/statics.h"
#include "flow/level_flow.h"
#include "flow/ui_manager.h"
#include "frontend/app/desktop_services.h"
#include "frontend/app/script_runner.h"
#include "frontend/sdl/input_mapping.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sound_synth.h"
#include "frontend/sdl/window.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/storage/content_dir.h"
#include "platform/storage/folder_lock.h"
#include "platform/storage/player_data.h"

namespace frontend {
namespace {

// Screen size of a headless run, in pixels. Scripts tap at points of this screen and the usage
// text names 540 x 1170, so a change here has to reach both.
constexpr float kHeadlessWidth = 540;
constexpr float kHeadlessHeight = 1170;
#ifndef __EMSCRIPTEN__
// A frame that took longer (a stall, a dragged window) still moves the game only this far.
constexpr double kLongestFrame = 0.1;

// The longest single event wait; the loop just looks again after it.
constexpr int kLongestWaitMs = 60 * 60 * 1000;

// Sleeps until an event comes or `wakeIn` seconds have passed (no limit: until an event).
bool waitForEvent(SDL_Event& event, std::optional<double> wakeIn) {
    // SDL returns 1 when it filled `event` and 0 when the time ran out, so false means there is
    // nothing in `event` to read. Without a limit this still returns false after an hour; the loop
    // then runs one frame and rests again.
    if (!wakeIn) return SDL_WaitEventTimeout(&event, kLongestWaitMs) == 1;
    // Rounded up, so that what it waits for is due when the frame runs.
    const double ms = std::ceil(*wakeIn * 1000.0) + 1;
    // With `wakeIn` 0.0123 the wait is 12.3 ms, rounded up to 13 and one more, 14. The clamp comes
    // before the cast because a double too large for an int has no defined conversion; an overdue
    // wait becomes 1 ms.
    return SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(ms, 1.0, double(kLongestWaitMs)))) == 1;
}

// With WATERSORT_FRAME_LOG set, a line after about each second of motion: the frames presented
// while the game moved (a frame after a rest does not count, nor the rest), over how long, the
// target rate, the mean work of a frame (events, step, draw, present: what bounds the rate on a
// slow or busy machine) and what moved last.
class FrameLog {
public:
    using Moment = std::chrono::steady_clock::time_point;
    // getenv gives null for an unset variable, and an empty value counts as unset too. Any other
    // text turns the log on, "0" included.
    explicit FrameLog(const char* setting) : on_(setting && *setting) {}
    // Motion time runs from the start of one frame to the start of the next, so it includes the
    // sleep between them; work does not. The first frame and one after a rest just set `last_` for
    // the frame that follows.
    void presented(platform::Engine& engine, Moment start, Moment done, bool afterRest, bool pictureMoving) {
        if (!on_) return;
        if (started_ && !afterRest) {
            ++frames_;
            moving_ += std::chrono::duration<double>(start - last_).count();
            work_ += std::chrono::duration<double>(done - start).count();
        }
        started_ = true;
        last_ = start;
        // Passing this line means at least one frame was counted, so the division by `frames_`
        // below cannot be by zero. Sixty frames 16.7 ms apart make 1.002 s; if their work adds up
        // to 0.3 s, the line shows 5.00 ms.
        if (moving_ < 1.0) return;
        const platform::RestState rest = engine.restState();
        char line[200];
        std::snprintf(line, sizeof line, "frames: %d in %.3f s, target %d, work %.2f ms, %s", frames_, moving_,
                      engine.time().targetFrameRate, 1000.0 * work_ / frames_,
                      !rest.atRest ? rest.busy : pictureMoving ? "picture" : "at rest");
        // Asked for by its setting, so shown however quiet the window's log is.
        std::fprintf(stderr, "%s\n", line);
        frames_ = 0;
        moving_ = work_ = 0;
    }

private:
    bool on_;
    bool started_ = false;
    int frames_ = 0;
    double moving_ = 0;
    double work_ = 0;
    Moment last_;
};
#endif

// Returns false when there is no UIManager, otherwise the level flow's answer. The script runner
// gets this as a callback; startGame ignores the result.
bool startLevel(platform::Engine& engine) {
    flow::UIManager* ui = flow::UIManager::instance();
    if (!ui) {
        engine.log().error("No game flow to start a level with");
        return false;
    }
    return ui->levelFlow().startLevel();
}

// The script is opened before the engine is touched, so an unreadable one ends the run with
// nothing loaded. Clock, audio, services and screen size are set next, because startGame already
// steps frames with them.
int runHeadless(const AppOptions& options, platform::Engine& engine, std::istream& in, std::ostream& out,
                std::ostream& err) {
    std::ifstream file;
    std::istream* script = &in;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ec;
        // A folder opens as a file but fails on its first read.
        const bool folder = std::filesystem::is_directory(options.script, ec);
        if (!folder) file.open(options.script);
        if (folder || !file) {
            err << "watersort: cannot read the script " << options.script << (folder ? ": it is a folder" : "")
                << std::endl;
            return kExitUsage;
        }
        script = &file;
    }
    auto clock = std::make_unique<platform::FakeClock>();
    // Taken before the clock is moved into the engine: the move hands over the pointer, not the
    // object, so the reference stays good while the engine keeps this clock.
    platform::FakeClock& fakeClock = *clock;
    engine.useClock(std::move(clock));
    engine.useAudio(std::make_unique<platform::HeadlessAudio>());
    auto services = std::make_shared<platform::HeadlessServices>();
    engine.useServices(services->services(), services);
    engine.input().screen() = {kHeadlessWidth, kHeadlessHeight};

    // Crash tests kill the game at a chosen frame, as a phone's owner would, mid-animation.
    long killAtFrame = 0;
    if (const char* kill = std::getenv("WATERSORT_KILL_AT_FRAME")) killAtFrame = std::strtol(kill, nullptr, 10);
    // The runner gets its frames through this, but startGame steps four on the engine directly.
    // Hence >= and not ==: a number that falls among those four still kills at the runner's first
    // frame. SIGKILL cannot be caught, so no destructor runs.
    const auto frame = [&] {
        // The frame count a dump shows: frame N is killed before it runs.
        if (killAtFrame > 0 && engine.time().frameCount + 1 >= killAtFrame) std::raise(SIGKILL);
        engine.step();
    };
    ScriptRunner runner(engine, fakeClock, frame, [&] { return startLevel(engine); }, out, err);
    startGame(engine, options.contentDir);
    runner.run(*script);
    return runner.failed() ? kExitUsage : kExitOk;
}

#ifndef __EMSCRIPTEN__
// Each turn of the loop waits if the game rests, passes events through the mapper, steps, draws,
// presents and sleeps until the next frame is due.
int runWindowed(const AppOptions& options, platform::Engine& engine) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine.log().error(std::string("watersort: no display (try --headless)=>") + SDL_GetError());
        return kExitNoWindow;
    }
    int code = kExitOk;
    {
        // Everything in this inner block ends before SDL_Quit below. Locals go in reverse order,
        // so the renderer, whose textures hang on the window's renderer, goes before the window.
        std::unique_ptr<Window> window = Window::open("Water Sort", kDefaultWindowWidth, kDefaultWindowHeight, engine.log());
        if (!window) {
            SDL_Quit();
            return kExitNoWindow;
        }
        engine.useClock(std::make_unique<platform::SystemClock>());
        engine.useAudio(SdlAudio::open(engine.log()));
        auto services = std::make_shared<DesktopServices>(engine.log());
        // The service table holds references into the DesktopServices object, so the shared
        // pointer goes with it for the engine to keep: the engine outlives this function, and the
        // local pointer does not.
        engine.useServices(services->services(), services);
        const ViewSize first = window->view();
        engine.input().screen() = first.screen();

        // Made again whenever the window's software canvas is: it keeps textures of that renderer.
        const auto drawer = [&] {
            auto made = std::make_unique<SceneRenderer>(window->renderer(), engine.log(), SDL_PIXELFORMAT_ARGB8888);
            made->setOutputSurface(window->canvasSurface());
            return made;
        };
        std::unique_ptr<SceneRenderer> renderer = drawer();
        InputMapper mapper;
        startGame(engine, options.contentDir);

        using Clock = std::chrono::steady_clock;
        FrameLog frameLog(std::getenv("WATERSORT_FRAME_LOG"));
        // Read after startGame, so the time spent loading does not count as the length of the
        // first frame.
        auto last = Clock::now();
        bool running = true;
        while (running) {
            // Frames at the target rate while anything moves; at rest the loop sleeps in the
            // event wait until input, a window event (one frame redraws it) or the next timer.
            const platform::RestState rest = engine.restState();
            // Both have to be still: sleeping on the engine's word alone would freeze motion that
            // the renderer reports. The answer is kept for the whole turn, as it also chooses the
            // step length and tells the frame log of the rest.
            const bool resting = rest.atRest && !renderer->moving();
            SDL_Event event;
            const bool woken = resting && waitForEvent(event, rest.wakeIn);
            // Read after the wait: a sleep counts in `elapsed`, so timers catch up, but not in the
            // work the frame log shows.
            const auto frameStart = Clock::now();
            const ViewSize view = window->view();
            const auto handle = [&](const SDL_Event& e) {
                switch (mapper.handle(e, view, engine)) {
                    case WindowAction::Quit: running = false; break;
                    case WindowAction::ToggleFullscreen: window->toggleFullscreen(); break;
                    case WindowAction::None: break;
                }
            };
            // The wait has already taken this event off the queue, so the poll below would not see
            // it again. Without a wait, or when it ran out, `event` holds nothing and is skipped.
            if (woken) handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            if (!running) break;
            // When 5 s have passed in a rest, the step below is 5 s long; after a 0.4 s stall in
            // motion it is cut to 0.1 s and the other 0.3 s are dropped, since `last` has already
            // moved on.
            const double elapsed = std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
            // Nothing moved during a rest, so the whole of it passes at once: what it slept
            // towards comes due.
            engine.step(resting ? std::max(elapsed, 0.0) : std::clamp(elapsed, 0.0, kLongestFrame));
            if (window->canvasOutdated()) {
                // The order matters: the old renderer's textures belong to the canvas that
                // renewCanvas replaces, so it goes first, and the new one is made when the new
                // canvas is there to draw to.
                renderer.reset();
                window->renewCanvas();
                renderer = drawer();
            }
            renderer->draw(engine);
            window->present(&renderer->changedRects());
            frameLog.presented(engine, frameStart, Clock::now(), resting, renderer->moving());

            const int fps = engine.time().targetFrameRate;
            if (fps > 0) {
                // Counted from the frame's start, so work is part of the interval: at 60 frames a
                // second, 5 ms of work leave about 11.7 ms of sleep. After 20 ms of work
                // sleep_until returns at once, and the next frame does not make up the lateness.
                const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(due);
            }
        }
        // Everything the player did is already stored: the preference store writes at once.
        engine.scene().clear();
        // The engine outlives this function, so the SDL audio is swapped out here, before
        // SDL_Quit, and not left to the engine's end. The scene above is cleared first, while its
        // audio is still there.
        engine.useAudio(std::make_unique<platform::HeadlessAudio>());
    }
    SDL_Quit();
    return code;
}
#endif

}  // namespace

// create_directories also returns false for a folder that exists, so the error code is tested and
// not the result. The second check finds a path that is there but is no folder; `ec` is then
// clear.
bool prepareDataDir(const std::filesystem::path& dir, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        err << "watersort: cannot create the data directory " << dir.string() << ": "
            << (ec ? ec.message() : std::string("not a directory")) << std::endl;
        return false;
    }
    return true;
}

// Content, scene, and the first board.
void startGame(platform::Engine& engine, const std::string& contentDir) {
    // Clock, audio, services and screen size have to be set before this, as four frames run in
    // here. The UIManager is looked up after the first two, when the scene's objects have started.
    assets::installGame(engine, contentDir);
    engine.scene().loadScene(assets::kGameScene);
    // The load happens at the end of the first frame, the scene's starts in the second.
    engine.step();
    engine.step();
    // The game opens on its menu (or the tutorial); without a menu it plays the stored level.
    if (const flow::UIManager* ui = flow::UIManager::instance(); ui && ui->startAtLevel) startLevel(engine);
    // The tubes take their colours on their first frame.
    engine.step();
    engine.step();
    engine.audio().playMusic(kMusicClip, true);
}

// The text is written by hand: the screen size, script commands, button names and exit codes in it
// do not follow the code, so a change there needs one here. --help prints it as it stands.
std::string usageText() {
    return R"(Usage: watersort [options]

The water-sort puzzle in a window (mouse or touch; keys: Esc back/pause, U undo, H hint,
R retry, F fullscreen), or driven by a script without one.

Options:
  --data-dir DIR   the player's data folder (created when missing). Default: $WATERSORT_DATA_DIR,
                   else $XDG_DATA_HOME/watersort, else ~/.local/share/watersort
  --content DIR    the game's content folder. Default: $WATERSORT_CONTENT_DIR, else
                   share/watersort of the prefix the game is installed in (../share/watersort
                   from its bin folder), else the content folder of the source tree it was built from
  --headless       no window and no sound device; reads a script (standard input without --script)
  --script FILE    the script to run headless; "-" reads standard input. Implies --headless
  --verbose        in a window, print every log line to standard error, not only warnings and
                   errors (a headless run prints them all)
  --no-lock        play even when the data folder cannot be locked (a file system without locks,
                   or watersort.lock is not a file); then nothing stops a second game on the
                   same folder from undoing this one's progress
  --help           this text

Script: one JSON object per line; blank lines and lines starting with # are skipped; several
commands on one line run in the order written. Frames use the fixed step (1/60 s); the clock is a
fake one that starts at 2024-01-01 00:00 UTC; the screen is 540 x 1170 pixels, origin bottom-left.
  {"screen": [w, h]}            screen size in pixels
  {"tap": [x, y]}               a tap at a screen point (down one frame, up the next)
  {"tapTube": i}                a tap on tube i (board order) through the camera
  {"wheel": {"x": x, "y": y, "dy": n}}
                                the mouse wheel turned n notches (fractions too) with the pointer
                                at a screen point, in one frame: dy > 0 away from the player (a
                                list scrolls back up), dy < 0 towards; "dx" > 0 to the right
  {"press": "WidgetName"}       a tap on the centre of the first active widget of that name
  {"key": "U"}                  a key pressed and released (Escape, Back, U, H, R, F)
  {"waitForEvent": "won"}       frames until the next such event (won, lost, noMoreMoves,
                                coinsSent: the won coins have flown in), at most 60 s
  {"waitFrames": n}             n frames
  {"waitSeconds": s}            s seconds of frames
  {"waitUntilRest": s}          frames until no tube is lifted or pouring and no routine waits;
                                at most s seconds (reported on standard error when reached)
  {"moveClock": hours}          moves the clock (may be negative)
  {"setPref": {"Key": value}}   stores whole numbers, decimals, texts, lists of whole numbers
  {"restartLevel": true}        builds the stored mode and level again (the tutorial board while
                                IsTutorialPlayed is not 1) and starts play
  {"dump": {"prefs": ["Key"]}}  prints one JSON line: {"frame", "tubes": [{"index", "colors" (bottom
                                first), "stage": "Idle|Sending|Receiving"}], "isGameplaying",
                                "level": {"mode", "number", "tutorial", "colorsSorted",
                                "colorsToSort"} or null, "play": {"movesUsed", "totalMoves",
                                "stars" (what a win now earns), "timeLeft"} or null, "panels"
                                (active children of each canvas), "widgets": [{"name", "rect"
                                [x, y, w, h] from top-left, "interactable" (buttons), "text"}],
                                "prefs": {"Key": value or null}, "log" (lines since
                                the last dump, the last 1000; errors start with "error: ",
                                warnings with "warning: "),
                                "logDropped" (lines left out, when some were)}
                                each tube has "centre" in pixels from top-left;
                                with "geometry": true, it has "screen": {"centre",
                                "angle", "mouth", "surface", "stream"} in pixels from top-left
  {"screenshot": "file.png"}    the current frame, drawn in software, as a PNG
  {"quit": true}                ends the run
A line that is not understood (not JSON, longer than 1 MB, nested deeper than 256, an unknown
command or an argument of the wrong kind or range) or that cannot be carried out is reported on
standard error as "script line N: ...; the line: ..." (its first 200 bytes) and skipped; the run
then ends with exit code 1. setPref refuses numbers beyond 32 bits. Texts that are not UTF-8 are
dumped with U+FFFD in place of the bad bytes.
To skip the tutorial: {"setPref": {"IsTutorialPlayed": 1}} then {"restartLevel": true}.
Events print as they happen, one JSON line each: {"event": "won" | "lost" | "noMoreMoves" |
"coinsSent", "mode", "level"}.

After a level: a script goes on by pressing the panels' buttons, as a player does; a run that
only waits stays on the panel that is open ("panels" in a dump names it). The tutorial's win
goes straight on to level 1.
  A win opens the won panel ("wonPanel") 0.7 s after "won": the stars pop in, the chest bar
  fills, and about 3 s after the win "wpNextBtn" (collect the coins) and "wpHomeBtn" (collect
  them and go to the menu, the next level ready behind it) take presses. When the win gained
  stars, "wpXRewardBtn" stops the swinging multiplier (x2, x3 or x5) and "wpClaimBtn", shown
  0.1 s later, collects that many times the coins. The collected coins fly in ("coinsSent") and
  about a second later the next level is in play as the fade lifts; after every tenth won level,
  until the player has rated, the rating prompt ("reviewPanel") comes first: "laterBtn" or
  "rateusBtn" plays on.
  A loss ("lost": out of moves, or of time in Timed) opens the lose panel ("losePanel") at once:
  "loseRetryBtn" plays the level again, "loseSkipBtn" skips it (a win without coins, whose won
  panel follows), "loseHomeBtn" goes to the menu.
  A dead end opens the no-more-moves card 2 s after it ("noMoreMoves"): "nmmXtraTubeBtn" adds an
  empty tube (after two in a level "nmmSkipBtn" skips it instead); "nmmShade" closes the card.
  "skipBtn" in play skips as well.

Exit codes: 0 done, 1 bad command line, script or content folder, 2 the data folder cannot be
created, 3 no window could be opened, 4 another watersort is running on the same data folder
(one game per data folder: two would undo each other's progress), or the folder cannot be locked
(see --no-lock).
)";
}

// Stops at the first bad argument with `error` set and no options. A repeated option takes its
// last value. --help does not end the reading, so an unknown option after it is still an error.
std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, const platform::EnvironmentLookup& env,
                                       std::string& error) {
    AppOptions options;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> content;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop's own ++i goes past it: for --script a.txt at 0
        // and 1, `i` becomes 1 here and 2 in the loop. An empty value counts as missing.
        const auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--no-lock") {
            options.noLock = true;
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            dataDir = *v;
        } else if (arg == "--content") {
            auto v = value("--content");
            if (!v) return std::nullopt;
            content = *v;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            options.script = *v;
            options.headless = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // The default is looked up after the loop, so --data-dir wins over the environment wherever it
    // stands among the arguments.
    options.dataDir = dataDir ? *dataDir : platform::defaultDataDirectory(env);
    options.contentDir = platform::findContentDir(content, env, platform::currentExecutable()).path.string();
    return options;
}

// Picks what is echoed to standard error. In a window without --verbose the Info lines of the
// desktop services, such as those of LogAds, stay out of it.
platform::LogLevel stderrThreshold(const AppOptions& options) {
    return options.headless || options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning;
}

// Help is answered before anything is checked or created. Then come the content folder, the data
// folder and the lock; each failure returns its exit code before player data is opened.
int runGame(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << usageText();
        return kExitOk;
    }
#ifdef __EMSCRIPTEN__
    // The page's frame loop outlives this call and owns its own engine.
    if (!options.headless) return runWebGame(options, err);
#endif
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        err << "watersort: no content folder at " << options.contentDir << std::endl;
        return kExitUsage;
    }
    if (!prepareDataDir(options.dataDir, err)) return kExitDataDir;
    // Held to the end of the run: a second game would serve stale values over this one's writes.
    std::unique_ptr<platform::FolderLock> lock;
    std::string lockProblem;
    switch (platform::FolderLock::acquire(options.dataDir, lock, lockProblem)) {
        case platform::FolderLock::Result::Held: break;
        // --no-lock does not help here: it lets the game go on when no lock can be had, not when
        // another game holds it.
        case platform::FolderLock::Result::InUse:
            err << "watersort: " << lockProblem << "; close it first (one game per data folder)" << std::endl;
            return kExitDataInUse;
        case platform::FolderLock::Result::Unavailable:
            // Without the lock a second game on the folder would go unnoticed and undo this one's progress.
            if (!options.noLock) {
                err << "watersort: " << lockProblem << "; without the lock a second game on this folder would undo "
                    << "this one's progress, so the game does not start (--no-lock plays anyway)" << std::endl;
                return kExitDataInUse;
            }
            err << "watersort: " << lockProblem << "; playing on without the lock (--no-lock)" << std::endl;
            break;
    }

    // Declared after the lock and before the engine: locals end in reverse order, so the statics
    // outlive the engine and the lock is let go last, after the engine that uses the player data.
    assets::GameStatics statics;
    auto engine = std::make_unique<platform::Engine>();
    engine->log().setEchoThreshold(stderrThreshold(options));
    engine->usePlayerData(platform::openPlayerData(options.dataDir / platform::kPlayerDataFileName, engine->log()));
#ifdef __EMSCRIPTEN__
    const int code = runHeadless(options, *engine, in, out, err);
#else
    const int code = options.headless ? runHeadless(options, *engine, in, out, err) : runWindowed(options, *engine);
#endif
    // A windowed run has cleared its scene already; a headless one relies on this. It comes before
    // the reset so that the scene's objects end while the engine is still whole.
    engine->scene().clear();
    engine.reset();
    return code;
}

}  // namespace frontend
