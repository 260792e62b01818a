// One line of the headless script runner on the installed game. One engine for the whole run
// (the game's statics allow one); each input starts from the same freshly built board so a crash
// replays from its input alone (prefs and the clock moved by earlier inputs do stay). The board
// is built from a preset read once: the game's own start reads a whole mode's presets, which
// would cost more than the line itself.
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/game_scene.h"
#include "board/content_files.h"
#include "assets/statics.h"
#include "flow/level_flow.h"
#include "flow/ui_manager.h"
#include "frontend/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/services/audio.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/storage/player_data.h"

namespace {

bool startLevel() {
    flow::UIManager* ui = flow::UIManager::instance();
    return ui && ui->levelFlow().startLevel();
}

std::string contentDir() {
    const char* content = std::getenv("WATERSORT_CONTENT_DIR");
    return content && *content ? content : WATERSORT_CONTENT_DIR;
}

// A mid-sized shipped board: six colours, eight tubes.
board::ColorWaterLevel firstBoard() {
    auto book = board::readContentFile(contentDir() + "/levels/Classic.json", board::readPresetBook);
    if (!book || book.value->levels.size() < 100) std::abort();
    return book.value->levels[99];
}

struct Game {
    assets::GameStatics statics;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    platform::FakeClock* clock = nullptr;
    platform::HeadlessAudio* audio = nullptr;
    std::ostringstream out, err;
    std::unique_ptr<frontend::ScriptRunner> runner;
    board::ColorWaterLevel board = firstBoard();

    Game() {
        engine->log().setEchoToStderr(false);
        engine->usePlayerData(platform::memoryPlayerData());
        auto fakeClock = std::make_unique<platform::FakeClock>();
        clock = fakeClock.get();
        engine->useClock(std::move(fakeClock));
        auto headlessAudio = std::make_unique<platform::HeadlessAudio>();
        audio = headlessAudio.get();
        engine->useAudio(std::move(headlessAudio));
        auto services = std::make_shared<platform::HeadlessServices>();
        engine->useServices(services->services(), services);
        engine->input().screen() = {540, 1170};
        runner = std::make_unique<frontend::ScriptRunner>(
            *engine, *clock, [this] { engine->step(); }, [] { return startLevel(); }, out, err);
        assets::installGame(*engine, contentDir());
        engine->scene().loadScene(assets::kGameScene);
        engine->step();
        engine->step();
        if (!startLevel()) std::abort();
        engine->step();
        engine->step();
    }
};

// Lines the harness does not pass on: screenshots write files wherever the input says, and long
// waits only make each run slower.
bool worthRunning(const std::string& line) {
    const auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return true;
    for (const auto& [name, arg] : parsed.items()) {
        if (name == "screenshot") return false;
        if (!arg.is_number()) continue;
        const double value = arg.get<double>();
        if (name == "waitFrames" && value > 240) return false;
        if ((name == "waitSeconds" || name == "waitUntilRest") && value > 4) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game;  // never torn down: the process ends with the fuzzer
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find('\n'));
    if (!worthRunning(line)) return 0;
    if (!flow::UIManager::instance()->levelFlow().startPreset(game->board)) std::abort();
    game->engine->step();
    game->engine->step();
    game->runner->runLine(line, 1);
    game->out.str({});
    game->err.str({});
    game->audio->clear();
    return 0;
}
