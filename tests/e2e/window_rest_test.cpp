// The game in a real window (under Xvfb): at rest, on the menu and with a level on screen, it
// sleeps (almost no CPU); during pours its frames come at the rate the game targets.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// The budget of a resting game: CPU seconds (all threads) per second of wall time.
constexpr double kRestBudget = 0.03;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its own environment additions; stdout and stderr to files.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& out,
            const fs::path& err, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o >= 0) dup2(o, 1);
    if (e >= 0) dup2(e, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(100ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// CPU seconds the process has used, all its threads, user and system.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i < 14; ++i) fields >> skip;
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double cpuPerSecond(pid_t pid, std::chrono::milliseconds span) {
    const double before = cpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(span);
    const double used = cpuSeconds(pid) - before;
    return used / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

struct FrameLine {
    int frames = 0;
    double seconds = 0;
    int target = 0;
    double workMs = 0;
    std::string state;
};

// The lines WATERSORT_FRAME_LOG writes: "frames: N in S s, target T, work W ms, STATE".
std::vector<FrameLine> frameLines(const std::string& text) {
    static const std::regex line(R"(frames: (\d+) in ([0-9.]+) s, target (\d+), work ([0-9.]+) ms, ([a-z ]+))");
    std::vector<FrameLine> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back({std::stoi((*it)[1]), std::stod((*it)[2]), std::stoi((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    return found;
}

class WindowRest : public e2e::ScratchTest {
protected:
    WindowRest() : ScratchTest("watersort-window-") {}

    void TearDown() override {
        stop(game_);
        stop(xvfb_);
        ScratchTest::TearDown();
    }

    // Xvfb on a display it finds free (or WATERSORT_XVFB_DISPLAY), ready when it says its number.
    bool startDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return false;
        std::vector<std::string> argv{"Xvfb"};
        if (const char* fixed = std::getenv("WATERSORT_XVFB_DISPLAY"); fixed && *fixed)
            argv.push_back(std::string(":") + fixed);
        for (const char* a : {"-screen", "0", "1080x1400x24", "-nolisten", "tcp", "-displayfd"}) argv.emplace_back(a);
        argv.push_back(std::to_string(ready[1]));
        xvfb_ = spawn(argv, {}, dir_ / "xvfb.out", dir_ / "xvfb.err", ready[1]);
        close(ready[1]);
        std::string number;
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }

    std::string xdotool(const std::string& args) {
        return run("DISPLAY=" + display_ + " timeout 30 xdotool " + args + " 2>/dev/null");
    }

    void click(double x, double y) {
        xdotool("mousemove --window " + window_ + " " + std::to_string(static_cast<int>(x)) + " " +
                std::to_string(static_cast<int>(y)) + " click 1");
    }

    // CPU per second once the game has settled after what it was doing (up to 30 s to settle).
    double restingCpu() {
        for (int i = 0; i < 30 && cpuPerSecond(game_, 1000ms) > kRestBudget; ++i) {
        }
        return cpuPerSecond(game_, 10000ms);
    }

    // The game in its window for a player whose store `prefs` (a setPref line) fills before it
    // starts; then where its Play button and level 1's tubes are on a screen of the window's
    // size, from the same start in a headless run on a second folder.
    bool launch(const std::string& prefs) {
        const fs::path data = dir_ / "data";
        const std::vector<std::string> first{prefs, R"({"quit": true})"};
        if (e2e::runGame(dir_, first, "--data-dir '" + data.string() + "'").exitCode != 0) return false;
        if (!startDisplay()) {
            ADD_FAILURE() << "Xvfb did not start: " << e2e::readAll(dir_ / "xvfb.err");
            return false;
        }
        const fs::path err = dir_ / "game.err";
        game_ = spawn({WATERSORT_BINARY, "--data-dir", data.string()},
                      {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WATERSORT_FRAME_LOG=1"},
                      dir_ / "game.out", err);
        std::istringstream ids(xdotool("search --sync --name 'Water Sort'"));
        ids >> window_;
        if (window_.empty()) {
            ADD_FAILURE() << "no game window: " << e2e::readAll(err);
            return false;
        }
        const std::string geometry = xdotool("getwindowgeometry " + window_);
        std::smatch size;
        if (!std::regex_search(geometry, size, std::regex(R"(Geometry: (\d+)x(\d+))"))) {
            ADD_FAILURE() << geometry;
            return false;
        }
        const std::string screen = std::string(R"({"screen": [)") + size[1].str() + ", " + size[2].str() + "]}";
        const std::vector<std::string> menu{screen, R"({"waitSeconds": 2})", R"({"dump": {}})",
                                            R"({"press": "mmShopBtn"})", R"({"waitSeconds": 1})", R"({"dump": {}})",
                                            R"({"press": "shCloseBtn"})",
                                            R"({"press": "mmPlayBtn"})", R"({"waitSeconds": 3})", R"({"dump": {}})",
                                            R"({"quit": true})"};
        const fs::path other = dir_ / "other";
        if (e2e::runGame(dir_, first, "--data-dir '" + other.string() + "'").exitCode != 0) return false;
        const e2e::GameRun layout = e2e::runGame(dir_, menu, "--data-dir '" + other.string() + "'");
        if (layout.dumps.size() != 3u) {
            ADD_FAILURE() << layout.err;
            return false;
        }
        const auto rectOf = [](const Json& dump, const char* name) {
            for (const Json& w : dump["widgets"])
                if (w["name"] == name) return w["rect"].get<std::vector<double>>();
            return std::vector<double>{};
        };
        play_ = rectOf(layout.dumps[0], "mmPlayBtn");
        shop_ = rectOf(layout.dumps[0], "mmShopBtn");
        shopClose_ = rectOf(layout.dumps[1], "shCloseBtn");
        tubes_ = layout.dumps[2]["tubes"];
        EXPECT_EQ(play_.size(), 4u) << "no Play button on the menu";
        EXPECT_EQ(shop_.size(), 4u) << "no shop button on the menu";
        EXPECT_EQ(shopClose_.size(), 4u) << "no close button in the shop";
        EXPECT_GE(tubes_.size(), 4u);
        EXPECT_TRUE(tubes_.size() >= 4u && tubes_[2]["colors"].empty() && tubes_[3]["colors"].empty()) << tubes_.dump();
        return play_.size() == 4u && shop_.size() == 4u && shopClose_.size() == 4u && tubes_.size() >= 4u;
    }

    void tap(int tube) {
        const std::vector<double> at = tubes_[tube]["centre"].get<std::vector<double>>();
        click(at[0], at[1]);
        std::this_thread::sleep_for(250ms);
    }

    pid_t xvfb_ = -1;
    pid_t game_ = -1;
    std::string display_;
    std::string window_;
    std::vector<double> play_;       // the Play button's rect on the window
    std::vector<double> shop_;       // the menu's shop button
    std::vector<double> shopClose_;  // the shop's close button
    Json tubes_;                // level 1's tubes as dumped
};

TEST_F(WindowRest, TheGameSleepsAtRestOnTheMenuAndInALevelAndRunsAtItsRateWhilePouring) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh installs them)";
#ifdef WATERSORT_SANITIZED_GAME
    GTEST_SKIP() << "timing of a real window means little under the sanitizers";
#endif
    // A player past the tutorial and the privacy notice.
    ASSERT_TRUE(launch(R"({"setPref": {"IsTutorialPlayed": 1, "PrivacyAccepted": 1}})"));
    const fs::path err = dir_ / "game.err";

    const double menuCpu = restingCpu();
    std::printf("at rest on the menu: %.4f CPU s per s\n", menuCpu);
    EXPECT_LT(menuCpu, kRestBudget) << "the menu at rest";

    click(shop_[0] + shop_[2] / 2, shop_[1] + shop_[3] / 2);
    const double shopCpu = restingCpu();
    std::printf("at rest in the shop: %.4f CPU s per s\n", shopCpu);
    EXPECT_LT(shopCpu, kRestBudget) << "the shop at rest";
    click(shopClose_[0] + shopClose_[2] / 2, shopClose_[1] + shopClose_[3] / 2);
    std::this_thread::sleep_for(300ms);

    click(play_[0] + play_[2] / 2, play_[1] + play_[3] / 2);
    const double levelCpu = restingCpu();
    std::printf("at rest in level 1: %.4f CPU s per s\n", levelCpu);
    EXPECT_LT(levelCpu, kRestBudget) << "the level at rest";

    // Pours back and forth between the two empty tubes' neighbours, a good second each.
    const std::size_t before = frameLines(e2e::readAll(err)).size();
    tap(0);
    tap(2);
    std::this_thread::sleep_for(1200ms);
    tap(2);
    tap(3);
    std::this_thread::sleep_for(1200ms);
    tap(3);
    tap(2);
    std::this_thread::sleep_for(1500ms);
    // Each line: the rate while moving against what the machine allows, the target or what
    // a frame's work leaves room for (a debug build or a loaded machine draws slower). Sleeping
    // or waiting for events while something moves, or a cap, falls far short of it.
    const std::vector<FrameLine> lines = frameLines(e2e::readAll(err));
    ASSERT_GT(lines.size(), before) << "no frame lines while pouring: " << e2e::readAll(err);
    for (std::size_t i = before; i < lines.size(); ++i) {
        const FrameLine& l = lines[i];
        const double rate = l.frames / l.seconds;
        const double room = std::min<double>(l.target, 1000.0 / std::max(l.workMs, 1e-3));
        std::printf("while pouring: %d frames in %.3f s = %.1f a second (target %d, work %.2f ms, %s)\n", l.frames,
                    l.seconds, rate, l.target, l.workMs, l.state.c_str());
        EXPECT_GT(rate, 0.5 * room) << "frames " << i - before;
    }

    const double afterCpu = restingCpu();
    EXPECT_LT(afterCpu, kRestBudget) << "at rest again after the pours";
}

// The rarest skins glint on every tube: the level draws while a glint lasts (a third of the time)
// and sleeps between glints, and the menu over the board sleeps throughout (no glint out of play).
TEST_F(WindowRest, ALevelInASparklingSkinSleepsBetweenItsGlints) {
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh installs them)";
#ifdef WATERSORT_SANITIZED_GAME
    GTEST_SKIP() << "timing of a real window means little under the sanitizers";
#endif
    // Skin 36, owned: three glints and a sheen on each glass.
    ASSERT_TRUE(launch(R"({"setPref": {"IsTutorialPlayed": 1, "PrivacyAccepted": 1, "PickedItemNum": [36, 2], "Tube36": 0}})"));
    const double menuCpu = restingCpu();
    std::printf("the sparkling skin's board behind the menu: %.4f CPU s per s\n", menuCpu);
    EXPECT_LT(menuCpu, kRestBudget) << "the menu at rest";

    click(play_[0] + play_[2] / 2, play_[1] + play_[3] / 2);
    std::this_thread::sleep_for(2000ms);
    tap(0);
    tap(2);
    std::this_thread::sleep_for(2500ms);  // the pour plays out
    // Quarter seconds over three glint cycles (4.7 s each): those between glints use nothing.
    constexpr int kWindows = 60;
    int quiet = 0, busy = 0;
    for (int i = 0; i < kWindows; ++i) {
        const double cpu = cpuPerSecond(game_, 250ms);
        (cpu < kRestBudget ? quiet : busy)++;
    }
    std::printf("in a level of the sparkling skin: %d quarter seconds asleep, %d drawing glints\n", quiet, busy);
    EXPECT_GE(quiet, kWindows * 2 / 5) << "rests between glints";
    EXPECT_GE(busy, kWindows / 10) << "the glints are drawn";
    const std::vector<FrameLine> lines = frameLines(e2e::readAll(dir_ / "game.err"));
    EXPECT_FALSE(lines.empty()) << "frames while the glints shine";
}

}  // namespace
