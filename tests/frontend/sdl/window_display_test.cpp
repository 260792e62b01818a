// The real window on a 1366 x 768 virtual X display: Xvfb started here on a free display number
// (WATERSORT_TEST_DISPLAY picks one), openbox as its window manager when installed. The first
// window and its frame are all on screen with the canvas's top drawn; F and F again go fullscreen
// and come back to the same place and size; a real click (xdotool) lands on the canvas point drawn
// under it, windowed and fullscreen. Skipped, with the reason, when a program is missing.
#include "frontend/sdl/window.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sdl/input_mapping.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define WATERSORT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define WATERSORT_LEAK_CHECKED 1
#endif
#endif

extern char** environ;

namespace frontend {
namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr const char* kTitle = "Water Sort window test";
using Clock = std::chrono::steady_clock;

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Starts a program with DISPLAY set, its output thrown away. 0 when it could not start.
pid_t spawnOn(const std::string& display, const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

bool runOn(const std::string& display, const std::vector<std::string>& args) {
    const pid_t pid = spawnOn(display, args);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

// A virtual screen of its own, and a window manager on it when one is installed.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        stop(windowManager_);
        stop(server_);
    }

    // False with the reason in why() when there is no Xvfb or it did not come up.
    bool start() {
        const std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) return fail("Xvfb is not installed (scripts/deps.sh installs it)");
        // Candidates: WATERSORT_TEST_DISPLAY's numbers (comma-separated), else any from :90 on.
        // Tests side by side may pick the same one: the server that owns the lock file wins and
        // the other tries the next.
        std::vector<int> candidates;
        if (const char* chosen = std::getenv("WATERSORT_TEST_DISPLAY")) {
            std::string list = chosen;
            for (size_t at = 0; at < list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                if (const int n = std::atoi(list.substr(at, comma - at).c_str()); n > 0) candidates.push_back(n);
                at = comma + 1;
            }
        } else {
            for (int n = 90; n < 600; ++n) candidates.push_back(n);
        }
        int tries = 0;
        for (const int n : candidates) {
            if (taken(n)) continue;
            if (++tries > 20) break;
            if (startServer(xvfb, n)) break;
        }
        if (server_ <= 0) return fail("no X display could be started (tried " + std::to_string(tries) + ")");
        const std::string openbox = findProgram("openbox");
        if (!openbox.empty()) {
            // openbox runs its start-up command once it manages the screen.
            const std::string ready = ::testing::TempDir() + "window_test_wm_" + std::to_string(::getpid());
            std::filesystem::remove(ready);
            windowManager_ = spawnOn(name_, {openbox, "--startup", "touch " + ready});
            if (windowManager_ > 0 && waitFor([&] { return std::filesystem::exists(ready); }, 10)) hasWindowManager_ = true;
            std::filesystem::remove(ready);
        }
        return true;
    }

    const std::string& name() const { return name_; }
    bool hasWindowManager() const { return hasWindowManager_; }
    const std::string& why() const { return why_; }

private:
    static bool taken(int n) {
        return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock");
    }

    // The pid in the display's lock file, 0 when there is none yet.
    static pid_t lockOwner(int n) {
        std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
        long pid = 0;
        return lock >> pid ? static_cast<pid_t>(pid) : 0;
    }

    bool startServer(const std::string& xvfb, int n) {
        const std::string name = ":" + std::to_string(n);
        const pid_t pid = spawnOn(name, {xvfb, name, "-screen", "0",
                                         std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"});
        if (pid <= 0) return false;
        bool exited = false;
        const bool up = waitFor([&] {
            int status = 0;
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
            return exited || (lockOwner(n) == pid && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)));
        }, 10);
        if (exited) return false;
        server_ = pid;
        if (!up) {
            stop(server_);
            return false;
        }
        name_ = name;
        return true;
    }

    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

    pid_t server_ = 0;
    pid_t windowManager_ = 0;
    bool hasWindowManager_ = false;
    std::string name_;
    std::string why_;
};

// The X11 and D-Bus libraries SDL loads keep a few allocations past SDL_Quit and are unloaded with
// it (no names left to suppress them by): the leak check is off while these tests run. The window's
// own code is still checked for bad accesses.
class ForeignAllocations {
public:
#ifdef WATERSORT_LEAK_CHECKED
    ForeignAllocations() { __lsan_disable(); }
    ~ForeignAllocations() { __lsan_enable(); }
#else
    ForeignAllocations() = default;
#endif
    ForeignAllocations(const ForeignAllocations&) = delete;
    ForeignAllocations& operator=(const ForeignAllocations&) = delete;
};

// The environment variable as it was, put back at the end.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

struct Shown {
    platform::Vec2 windowPoint;  // where the canvas point is drawn, window units
    bool drawn = false;          // that pixel of the window shows the mark
    bool clearAround = false;    // and a pixel a little away does not
};

// The test's canvas colour: not the bars' black, so a canvas left unshown is seen.
constexpr Uint8 kCanvasGrey = 40;

class WindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.start()) GTEST_SKIP() << display.why();
        ::setenv("DISPLAY", display.name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // Software drawing: the window's pixels can be read back in-process.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ASSERT_TRUE(videoUp) << SDL_GetError();
        window = Window::open(kTitle, kDefaultWindowWidth, kDefaultWindowHeight, world.engine().log());
        ASSERT_TRUE(window) << "no window on " << display.name();
        input().screen() = window->view().screen();
        // Mapped, and framed when a window manager runs.
        const bool settled = runFramesUntil([&] {
            int top = 0;
            return (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN) &&
                   (!display.hasWindowManager() || (SDL_GetWindowBordersSize(window->sdlWindow(), &top, nullptr, nullptr, nullptr) == 0 && top > 0));
        });
        EXPECT_TRUE(settled) << "the window was not mapped and framed";
        runFrames(5);
    }

    void TearDown() override {
        window.reset();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }

    platform::Input& input() { return world.engine().input(); }

    // One turn of the game's loop: events through the mapper, a frame with a mark at the canvas
    // point drawn as the interface layer draws (screen pixels scaled to the canvas target), presented.
    void frame() {
        const ViewSize view = window->view();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (mapper.handle(event, view, world.engine()) == WindowAction::ToggleFullscreen) window->toggleFullscreen();
        input().sample();
        if (input().pointerPressedThisFrame()) pressedAt = input().pointerPosition();
        // As the game does: a software canvas is made anew for a new size before the frame.
        if (window->canvasOutdated()) window->renewCanvas();
        SDL_Renderer* r = window->renderer();
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(r, &width, &height);
        const PixelRect canvas = window->view().canvas();
        if (width != canvas.width || height != canvas.height) ++staleFrames;
        SDL_SetRenderDrawColor(r, kCanvasGrey, kCanvasGrey, kCanvasGrey, 255);
        SDL_RenderClear(r);
        const platform::Screen screen = input().screen();
        const float scale = platform::canvasScale(screen);
        const float x = mark.x * scale * static_cast<float>(width) / screen.width;
        const float y = static_cast<float>(height) - mark.y * scale * static_cast<float>(height) / screen.height;
        const SDL_FRect dot{x - 3, y - 3, 7, 7};
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_RenderFillRectF(r, &dot);
        // As the game presents: only what changed, the mark where it is and where it was; after a
        // resize or fullscreen the window shows the frame whole by itself.
        const SDL_Rect now{static_cast<int>(dot.x) - 1, static_cast<int>(dot.y) - 1, 9, 9};
        const std::vector<SDL_Rect> changed{now, lastMark};
        window->present(&changed);
        lastMark = now;
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    bool runFramesUntil(const std::function<bool()>& done, double seconds = 10) {
        return waitFor([&] {
            frame();
            return done();
        }, seconds);
    }

    // The window's pixel there, as the screen has it (white when outside).
    SDL_Color shownAt(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window->sdlWindow());
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h || surface->format->BytesPerPixel != 4)
            return {255, 255, 255, 255};
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_Color c{0, 0, 0, 255};
        SDL_GetRGB(pixel, surface->format, &c.r, &c.g, &c.b);
        return c;
    }
    bool redAt(int x, int y) const {
        const SDL_Color c = shownAt(x, y);
        return c.r > 200 && c.g < 60 && c.b < 60;
    }
    bool greyAt(int x, int y) const {
        const SDL_Color c = shownAt(x, y);
        return c.r == kCanvasGrey && c.g == kCanvasGrey && c.b == kCanvasGrey;
    }
    bool blackAt(int x, int y) const {
        const SDL_Color c = shownAt(x, y);
        return c.r == 0 && c.g == 0 && c.b == 0;
    }

    // The canvas is shown whole where the view puts it, bars (if any) black around it.
    void expectCanvasShownWhole() {
        const PixelRect canvas = window->view().canvas();
        EXPECT_TRUE(greyAt(canvas.x + 2, canvas.y + 2)) << "the canvas's corner is not shown";
        EXPECT_TRUE(greyAt(canvas.x + canvas.width - 3, canvas.y + canvas.height - 3)) << "the far corner is not shown";
        if (canvas.x > 0) {
            EXPECT_TRUE(blackAt(canvas.x - 2, canvas.y + canvas.height / 2)) << "no bar on the left";
            EXPECT_TRUE(blackAt(canvas.x + canvas.width + 1, canvas.y + canvas.height / 2)) << "no bar on the right";
        }
    }

    // Where the mark is on the window, and whether the window shows it there.
    Shown shownMark() {
        runFrames(2);
        const ViewSize view = window->view();
        const float scale = platform::canvasScale(view.screen());
        Shown shown;
        shown.windowPoint = screenToWindow({mark.x * scale, mark.y * scale}, view);
        const int px = static_cast<int>(shown.windowPoint.x * static_cast<float>(view.pixelWidth) / static_cast<float>(view.windowWidth));
        const int py = static_cast<int>(shown.windowPoint.y * static_cast<float>(view.pixelHeight) / static_cast<float>(view.windowHeight));
        shown.drawn = redAt(px, py);
        shown.clearAround = !redAt(px + 12, py + 12);
        return shown;
    }

    // A real click at that window point; the canvas point it reached, if the game saw it.
    std::optional<platform::Vec2> clickAt(platform::Vec2 windowPoint) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window->sdlWindow(), &x, &y);
        const int rootX = x + static_cast<int>(windowPoint.x);
        const int rootY = y + static_cast<int>(windowPoint.y);
        pressedAt.reset();
        if (!runOn(display.name(), {xdotool, "mousemove", "--sync", std::to_string(rootX), std::to_string(rootY), "click", "1"}))
            return std::nullopt;
        if (!runFramesUntil([&] { return pressedAt.has_value(); }, 5)) return std::nullopt;
        runFrames(2);  // the release
        const float scale = platform::canvasScale(input().screen());
        return platform::Vec2{pressedAt->x / scale, pressedAt->y / scale};
    }

    // The F key pressed on the window, as a player does.
    bool pressF() {
        return runOn(display.name(), {xdotool, "search", "--name", kTitle, "windowactivate", "--sync", "key", "f"});
    }

    void expectClickReachesTheMark(const char* when) {
        SCOPED_TRACE(when);
        const Shown shown = shownMark();
        EXPECT_TRUE(shown.drawn) << "the mark is not drawn at " << shown.windowPoint.x << ", " << shown.windowPoint.y;
        EXPECT_TRUE(shown.clearAround);
        expectCanvasShownWhole();
        const std::optional<platform::Vec2> reached = clickAt(shown.windowPoint);
        ASSERT_TRUE(reached) << "the click did not reach the game";
        // Clicks come in whole window units: a unit and a half of slack, in canvas units.
        const float tolerance = 1.5f / platform::canvasScale(input().screen());
        EXPECT_NEAR(reached->x, mark.x, tolerance);
        EXPECT_NEAR(reached->y, mark.y, tolerance);
    }

    ForeignAllocations foreign;  // first made, last gone: the whole test is covered
    VirtualDisplay display;
    SavedEnv savedDisplay{"DISPLAY"};
    SavedEnv savedDriver{"SDL_VIDEODRIVER"};
    platform::testing::TestWorld world;
    InputMapper mapper;
    std::unique_ptr<Window> window;
    bool videoUp = false;
    std::string xdotool = findProgram("xdotool");
    // A canvas point off the centre and near the top bar (canvas units, origin bottom-left).
    platform::Vec2 mark{900, 2300};
    std::optional<platform::Vec2> pressedAt;
    // Frames drawn into a canvas of another size than the window's (they would be shown stretched).
    int staleFrames = 0;
    SDL_Rect lastMark{0, 0, 0, 0};
};

TEST_F(WindowOnDisplay, TheFirstWindowAndItsFrameAreWhollyOnScreen) {
    int x = 0, y = 0, width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window->sdlWindow(), &x, &y);
    SDL_GetWindowSize(window->sdlWindow(), &width, &height);
    SDL_GetWindowBordersSize(window->sdlWindow(), &top, &left, &bottom, &right);
    SCOPED_TRACE("window " + std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(x) + ", " +
                 std::to_string(y) + (display.hasWindowManager() ? " framed" : " without a window manager"));
    EXPECT_GE(x - left, 0);
    EXPECT_GE(y - top, 0);
    EXPECT_LE(x + width + right, kScreenWidth);
    EXPECT_LE(y + height + bottom, kScreenHeight);
    // Portrait, the canvas's aspect, and most of the screen's height.
    EXPECT_EQ(width, 332);
    EXPECT_EQ(height, 720);
    // The canvas fills the window to a pixel, the game lays out for it, and its top is drawn
    // where the screen shows it.
    const ViewSize view = window->view();
    const PixelRect canvas = view.canvas();
    EXPECT_LE(view.pixelWidth - canvas.width, 1);
    EXPECT_LE(view.pixelHeight - canvas.height, 1);
    EXPECT_EQ(input().screen().width, static_cast<float>(canvas.width));
    EXPECT_EQ(input().screen().height, static_cast<float>(canvas.height));
    const Shown shown = shownMark();
    EXPECT_TRUE(shown.drawn);
    EXPECT_GE(y + static_cast<int>(shown.windowPoint.y), 0);
}

TEST_F(WindowOnDisplay, FullscreenAndBackKeepTheLayoutAndClicksLandOnTheCanvasPoint) {
    if (!display.hasWindowManager()) GTEST_SKIP() << "no window manager to go fullscreen with (scripts/deps.sh installs openbox)";
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
    int x0 = 0, y0 = 0;
    SDL_GetWindowPosition(window->sdlWindow(), &x0, &y0);
    const ViewSize windowed = window->view();
    expectClickReachesTheMark("windowed");

    ASSERT_TRUE(pressF());
    ASSERT_TRUE(runFramesUntil([&] { return window->fullscreen() && window->view().windowHeight == kScreenHeight; }))
        << "F did not make the window fullscreen";
    runFrames(2);  // the resize events reach the game
    const ViewSize full = window->view();
    EXPECT_EQ(full.windowWidth, kScreenWidth);
    EXPECT_EQ(full.windowHeight, kScreenHeight);
    // Bars left and right; the game sees the canvas rect's size.
    EXPECT_EQ(full.canvas(), (PixelRect{506, 0, 354, 768}));
    EXPECT_EQ(input().screen().width, 354);
    EXPECT_EQ(input().screen().height, 768);
    expectClickReachesTheMark("fullscreen");

    ASSERT_TRUE(pressF());
    int x = 0, y = 0;
    const bool back = runFramesUntil([&] {
        SDL_GetWindowPosition(window->sdlWindow(), &x, &y);
        return !window->fullscreen() && window->view() == windowed && x == x0 && y == y0;
    });
    EXPECT_TRUE(back) << "back at " << x << ", " << y << " size " << window->view().windowWidth << " x "
                      << window->view().windowHeight << "; was " << x0 << ", " << y0 << " size " << windowed.windowWidth
                      << " x " << windowed.windowHeight;
    runFrames(2);
    EXPECT_EQ(input().screen().width, windowed.screen().width);
    EXPECT_EQ(input().screen().height, windowed.screen().height);
    expectClickReachesTheMark("windowed again");
    // The canvas followed each resize before the next frame was drawn.
    EXPECT_EQ(staleFrames, 0);
}

}  // namespace
}  // namespace frontend
