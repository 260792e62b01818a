// The game scene and the content the game reads through the resource loader.
#include "assets/game_scene.h"

#include "assets/board_prefabs.h"
#include "assets/tube_skin.h"
#include "board/board_content.h"
#include "board/content_files.h"
#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/main_manager.h"
#include "data/ads_manager.h"
#include "data/analytics.h"
#include "data/mobile_ad_manager.h"
#include "economy/economy_panels.h"
#include "economy/economy_rewards.h"
#include "economy/gameplay_keys.h"
#include "economy/theme_fit.h"
#include "flow/ui_manager.h"
#include "platform/anim/controller_json.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"

namespace assets {
namespace {

// Sets an engine up to play: content loaders, prefabs and a builder for the game scene.
// installGame drives it, first setting the content directory, then registering loaders and
// prefabs, and last handing the scene registry a callback around buildGameScene. The loaders turn
// a resource path into a file under the content directory, reading it when asked. The builder
// creates the camera, the background, the canvas and the managers, and links those that need one
// another, so an object must be created before the one that is given it.
void registerLoaders(platform::Engine& engine, const std::string& contentDir) {
    platform::Resources& resources = engine.resources();
    // The interface font: the front-end draws it with the Chinese face it finds on the system.
    resources.addLoader<platform::Font>(kInterfaceFont, [](std::string_view) {
        return std::make_shared<const platform::Font>();
    });
    board::registerBoardContent(resources, contentDir, engine.log());
    // The loaders below are called after this function has returned, so they capture a pointer to
    // the engine's log and their own copy of contentDir. The log must stay alive as long as they
    // can be called.
    platform::Log* log = &engine.log();
    resources.addLoader<TubeSkin>("Skins/", [contentDir, log](std::string_view path) {
        // The 6 is the length of "Skins/": "Skins/tube_3" reads contentDir + "/skins/tube_3.json".
        // Change the prefix and this number together.
        const std::string file = contentDir + "/skins/" + std::string(path.substr(6)) + ".json";
        std::string why;
        const auto json = board::readJsonFile(file, why);
        if (!json) {
            log->error("Asset load exception=>" + why);
            return std::shared_ptr<const TubeSkin>();
        }
        // readTubeSkin gets the log and reports its own refusals, so a null result is passed on
        // without a second line.
        return readTubeSkin(*json, file, *log);
    });
    resources.addLoader<platform::AnimatorController>("Controllers/", [contentDir, log](std::string_view path) {
        // The 12 is the length of "Controllers/", and the folder is the same one skins come from.
        // Here the file's whole text goes to loadController, while readTubeSkin passes only the
        // value under "controller".
        const std::string file = contentDir + "/skins/" + std::string(path.substr(12)) + ".json";
        std::string why;
        const auto text = platform::readTextFile(file, &why);
        if (!text) {
            log->error("Asset load exception=>" + file + ": " + why);
            return std::shared_ptr<const platform::AnimatorController>();
        }
        return platform::loadController(*text, file, *log);
    });
}

void buildGameScene(platform::Scene& scene, float cameraSize) {
    platform::GameObject& camera = scene.createObject("Main Camera");
    camera.setTag(platform::Camera::kMainTag);
    camera.transform().setLocalPosition({0, 0, -10});
    auto& lens = camera.addComponent<platform::Camera>();
    lens.setOrthographicSize(cameraSize);
    lens.setBackgroundColor(platform::Color::fromBytes(24, 28, 46));

    platform::GameObject& background = scene.createObject("Background");
    background.transform().setLocalPosition({0, 0, 5});
    auto& theme = background.addComponent<platform::SpriteRenderer>();
    // The picked theme is read once, as the scene is built: a pick of 2 gives
    // "Background/Theme_2".
    theme.sprite = "Background/Theme_" + std::to_string(board::MainManager::pickedItemNum[1]);
    theme.size = {10.0f, 21.65f};  // the portrait screen's shape
    theme.sortingOrder = -100;

    platform::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();

    scene.createObject("HapticsManager").addComponent<board::HapticsManager>();
    scene.createObject("MobileAdManager").addComponent<data::MobileAdManager>();
    scene.createObject("AdsManager").addComponent<data::AdsManager>();
    scene.createObject("Analytics").addComponent<data::Analytics>();
    board::MainManager& main = scene.createObject("MainManager").addComponent<board::MainManager>();
    // The celebration over the whole board when a level is won; shown by the game flow.
    platform::GameObject& confetti = scene.createObject("Confetti");
    confetti.transform().setLocalPosition({0, 1, -1});
    auto& burst = confetti.addComponent<platform::SpriteRenderer>();
    burst.sprite = sprites::kConfetti;
    burst.size = {8.0f, 8.0f};
    burst.sortingOrder = 50;
    // Starts inactive, so building the scene does not show the celebration. MainManager gets a
    // handle to the object on the next line, which is why it is created before the confetti.
    confetti.setActive(false);
    main.confetti = platform::handleTo(confetti);
    platform::GameObject& ui = scene.createObject("UIManager");
    economy::addEconomyPanels(ui.addComponent<flow::UIManager>());
    ui.addComponent<economy::EconomyRewards>();
    ui.addComponent<economy::GameplayKeys>();
    // ThemeFit works on the background object made above, so that object has to exist by now and
    // stay in the scene.
    ui.addComponent<economy::ThemeFit>().bgTheme = &background;
    scene.createObject("GameManager").addComponent<board::GameManager>();
}

}  // namespace

void installGame(platform::Engine& engine, const std::string& contentDir) {
    engine.resources().setContentDir(contentDir);
    registerLoaders(engine, contentDir);
    registerBoardPrefabs(engine, contentDir);
    // The default from TutorialContent stands unless tutorial.json can be read, so a missing or
    // unusable file still gives the camera a size.
    float cameraSize = board::TutorialContent{}.camSize;
    if (const auto tutorial = board::readContentFile(contentDir + "/tutorial.json", board::readTutorial))
        cameraSize = tutorial.value->camSize;
    // The size is captured by value because the local is gone once installGame returns. Every
    // scene built from this registration uses the size read here, even if tutorial.json changes
    // later.
    engine.scene().registerScene(kGameScene, [cameraSize](platform::Scene& scene) { buildGameScene(scene, cameraSize); });
}

}  // namespace assets
