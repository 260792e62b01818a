// The game on a web page: the browser's frame loop (emscripten_set_main_loop_arg) over state that
// lives on the heap for the page's life, paused while the game rests and woken by input or by
// the next timer, as the desktop loop sleeps in its event wait.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "assets/statics.h"
#include "frontend/app/game_app.h"
#include "frontend/sdl/input_mapping.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sound_synth.h"
#include "frontend/web/web_canvas.h"
#include "frontend/web/web_services.h"
#include "frontend/web/web_store_sync.h"
#include "platform/core/engine.h"
#include "platform/core/rest.h"
#include "platform/core/scene.h"
#include "platform/services/clock.h"
#include "platform/storage/player_data.h"

namespace frontend {
namespace {

// A frame that took longer (a background tab, a stall) still moves the game only this far.
constexpr double kLongestFrame = 0.1;

// Tells the page the first frame is up (its load time, and the e2e test's cue).
EM_JS(void, webFirstFrame, (), {
    Module.watersortFirstFrame = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// The work of each frame (events, step, draw, present), summed for the page's figures.
EM_JS(void, webFrameWork, (double ms), {
    const w = Module.watersortWork || (Module.watersortWork = {frames: 0, ms: 0, longest: 0});
    w.frames += 1;
    w.ms += ms;
    if (ms > w.longest) w.longest = ms;
});

struct WebGame {
    assets::GameStatics statics;
    std::unique_ptr<platform::Engine> engine;
    SDL_Window* window = nullptr;
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<SceneRenderer> renderer;
    std::shared_ptr<WebServices> services;
    std::unique_ptr<WebStoreSync> storeSync;
    InputMapper mapper;
    double last = 0;
    // Paused at rest; the next frame then passes the whole rest at once.
    bool paused = false;
    bool restedBefore = false;
    long wakeTimer = 0;
    bool shownFirst = false;
};

void frame(void* arg);

void wake(WebGame& game) {
    if (!game.paused) return;
    game.paused = false;
    if (game.wakeTimer) emscripten_clear_timeout(game.wakeTimer);
    game.wakeTimer = 0;
    emscripten_resume_main_loop();
}

void wakeOnTimer(void* arg) {
    auto& game = *static_cast<WebGame*>(arg);
    game.wakeTimer = 0;
    wake(game);
}

// Any event SDL queues (input, a resize) wakes a paused loop; the frame then reads the queue.
int wakeOnEvent(void* arg, SDL_Event*) {
    wake(*static_cast<WebGame*>(arg));
    return 0;
}

void renewDrawing(WebGame& game) {
    game.renderer.reset();
    if (!game.canvas->renew()) return;
    game.renderer = std::make_unique<SceneRenderer>(game.canvas->renderer(), game.engine->log(), SDL_PIXELFORMAT_ARGB8888);
    game.renderer->setOutputSurface(game.canvas->surface());
}

void frame(void* arg) {
    auto& game = *static_cast<WebGame*>(arg);
    platform::Engine& engine = *game.engine;
    const double now = emscripten_get_now() / 1000.0;
    const ViewSize view = game.canvas->view();
    SDL_Event event;
    while (SDL_PollEvent(&event)) game.mapper.handle(event, view, engine);
    const double elapsed = std::max(now - game.last, 0.0);
    game.last = now;
    engine.step(game.restedBefore ? elapsed : std::min(elapsed, kLongestFrame));
    if (game.canvas->outdated()) {
        renewDrawing(game);
        engine.input().screen() = game.canvas->view().screen();
    }
    if (game.mapper.takeRedraw()) game.canvas->showWholeNext();
    if (game.renderer) {
        game.renderer->draw(engine);
        game.canvas->present(game.renderer->changedRects());
    }
    game.storeSync->afterFrame();
    webFrameWork(emscripten_get_now() - now * 1000.0);
    if (!game.shownFirst) {
        game.shownFirst = true;
        webFirstFrame();
    }

    const platform::RestState rest = engine.restState();
    game.restedBefore = rest.atRest && !(game.renderer && game.renderer->moving());
    if (!game.restedBefore || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        game.restedBefore = false;
        return;
    }
    game.paused = true;
    emscripten_pause_main_loop();
    // Rounded up, so that what it waits for is due when the frame runs.
    if (rest.wakeIn) game.wakeTimer = emscripten_set_timeout(wakeOnTimer, std::ceil(*rest.wakeIn * 1000.0) + 1, &game);
}

}  // namespace

int runWebGame(const AppOptions& options, std::ostream& err) {
    if (!prepareDataDir(options.dataDir, err)) return kExitDataDir;
    // Never freed: the browser's loop calls into it for as long as the page is open.
    auto* game = new WebGame;
    game->engine = std::make_unique<platform::Engine>();
    platform::Engine& engine = *game->engine;
    engine.log().setEchoThreshold(stderrThreshold(options));
    const std::filesystem::path dataFile = options.dataDir / platform::kPlayerDataFileName;
    engine.usePlayerData(platform::openPlayerData(dataFile, engine.log()));
    game->storeSync = std::make_unique<WebStoreSync>(dataFile);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "watersort: no canvas=>" << SDL_GetError() << std::endl;
        return kExitNoWindow;
    }
    // The page sizes the canvas by CSS; SDL follows it as a resizable window.
    game->window = SDL_CreateWindow("Water Sort", 0, 0, kCanvasAspectWidth, kCanvasAspectHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!game->window) {
        err << "watersort: no canvas=>" << SDL_GetError() << std::endl;
        return kExitNoWindow;
    }
    game->canvas = std::make_unique<WebCanvas>(game->window, engine.log());
    engine.useClock(std::make_unique<platform::SystemClock>());
    engine.useAudio(SdlAudio::open(engine.log()));
    game->services = std::make_shared<WebServices>(engine.log());
    engine.useServices(game->services->services(), game->services);
    renewDrawing(*game);
    engine.input().screen() = game->canvas->view().screen();
    startGame(engine, options.contentDir);

    SDL_AddEventWatch(wakeOnEvent, game);
    game->last = emscripten_get_now() / 1000.0;
    // The browser's own rate (requestAnimationFrame); returns at once, the loop runs on.
    emscripten_set_main_loop_arg(frame, game, 0, false);
    return kExitOk;
}

}  // namespace frontend
