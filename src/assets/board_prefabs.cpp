// Builders of the board's templates. Drawing orders within a tube: back glass 0, liquid 1,
// foam 2, front glass 3, tick and highlight 4, arrow and key 5.
#include "assets/board_prefabs.h"

#include <filesystem>

#include "assets/key_glint.h"
#include "assets/tube_skin.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/tutorial_manager.h"
#include "board/content_files.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefabs.h"
#include "platform/core/scene.h"
#include "platform/input/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/ui/text.h"

namespace assets {

using platform::GameObject;
using platform::Scene;
using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;

namespace {

// Adds one renderer to the object and returns it, so the caller can still set what the parameters
// leave out, such as the colour of a glint or the pivot of a stream. With visible false the
// renderer exists but starts hidden.
SpriteRenderer& sprite(GameObject& object, const char* name, Vec2 size, int order, bool visible = true) {
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite = name;
    renderer.size = size;
    renderer.sortingOrder = order;
    renderer.visible = visible;
    return renderer;
}

// The position is local to the parent; left out, the child sits on the parent's origin.
GameObject& child(Scene& scene, GameObject& parent, const char* name, Vec3 position = {}) {
    GameObject& object = scene.createObject(name, &parent);
    object.transform().setLocalPosition(position);
    return object;
}

// Adds a new Animator at each call, so call it once per object. The controller's name is looked up
// under "Controllers/".
void animate(GameObject& object, platform::Engine& engine, const std::string& controller) {
    object.addComponent<platform::Animator>().setController(
        engine.resources().load<platform::AnimatorController>("Controllers/" + controller));
}

// The tube's own part: tap area, drawing group and the refusal shake.
GameObject& buildTubeBody(Scene& scene, GameObject* parent) {
    GameObject& tube = scene.createObject("Tube", parent);
    tube.setTag("Tube");
    tube.addComponent<board::TubeController>();
    animate(tube, scene.engine(), "tube_body");
    // The whole glass and a little above it, so a lifted tube stays easy to hit.
    tube.addComponent<platform::Collider2D>().setBox({0.9f, 2.4f}, {0, 0.1f});
    tube.addComponent<platform::SortingGroup>();
    return tube;
}

// Builds the whole visual tree of one skin and records in TubeData the parts that change during
// play, so that they need not be searched for by name. What only some moments show (streams,
// bubbles, marks, arrow) is created here too but starts switched off. The number picks the glass
// art, while the name only labels the object.
GameObject& buildSkin(Scene& scene, GameObject* parent, const TubeSkin& skin, const std::string& name,
                      const std::string& number) {
    platform::Engine& engine = scene.engine();
    GameObject& visual = scene.createObject(name, parent);
    board::TubeData& data = visual.addComponent<board::TubeData>();
    data.shape = skin.shape;
    data.anim = &visual.addComponent<platform::Animator>();
    data.anim->setController(skin.controller);

    // The shape gives half the inner width; liquid, foam and bubbles all span this full width.
    const float width = skin.shape.halfWidth * 2;
    data.tubeBack = &child(scene, visual, "Back");
    // The glass names its skin: the front-end draws it from that skin's look.
    sprite(*data.tubeBack, (std::string(sprites::kGlassBack) + "/" + number).c_str(), skin.glassSize, 0);
    // The liquid is drawn from these slots' colours and the animated level; the slots themselves
    // are not drawn as sprites.
    GameObject& liquid = child(scene, visual, "Liquid");
    GameObject& tilted = child(scene, visual, "LiquidTilted");
    // Upright and tilted slots are built in pairs, so index i means the same portion in both
    // arrays.
    for (size_t i = 0; i < 4; ++i) {
        data.waterPortions[i] = &sprite(child(scene, liquid, "Slot"), sprites::kLiquidSlot, {width, 0.4f}, 1, false);
        data.waterPortionsTilted[i] = &sprite(child(scene, tilted, "Slot"), sprites::kLiquidSlot, {width, 0.4f}, 1, false);
    }
    data.tubeFoam = &sprite(child(scene, visual, "Foam"), sprites::kFoam, {width, 0.06f}, 2, false);
    data.tubeFoamTilted = &sprite(child(scene, visual, "FoamTilted"), sprites::kFoam, {width, 0.06f}, 2, false);
    sprite(child(scene, visual, "Front"), (std::string(sprites::kGlassFront) + "/" + number).c_str(), skin.glassSize, 3);
    if (skin.look.sparkle)
        for (const Vec2 point : skin.look.sparkleAt) {
            // Sparkle points are fractions of half the glass, measured from its centre. On a glass
            // of 1.0 by 2.4 the point (0.5, -0.5) lands at (0.25, -0.6), and (1, 1) is the top
            // right corner.
            const Vec2 at{point.x * skin.glassSize.x * 0.5f, point.y * skin.glassSize.y * 0.5f};
            GameObject& glint = child(scene, visual, "Sparkle", {at.x, at.y, 0});
            sprite(glint, sprites::kSparkle, {0.32f, 0.32f}, 4).color = skin.look.sparkleColor;
            glint.addComponent<KeyGlint>();
        }
    if (skin.look.sheen.a > 0) {
        // Lit with the glints and dark between them; its colour is the skin's, drawn from its look.
        GameObject& sheen = child(scene, visual, "Sheen");
        // Same size and order as the front glass, which keeps the sheen above liquid and foam and
        // below the glints at order 4.
        sprite(sheen, (std::string(sprites::kGlassSheen) + "/" + number).c_str(), skin.glassSize, 3);
        sheen.addComponent<KeyGlint>();
    }
    data.topPointRight = &child(scene, visual, "TopRight", skin.lipRight);
    data.topPointLeft = &child(scene, visual, "TopLeft", skin.lipLeft);
    // Left first, then right: the two are told apart by their index here.
    data.fillPoints = {&child(scene, visual, "FillPoint_L", skin.fillPoints[0]),
                       &child(scene, visual, "FillPoint_R", skin.fillPoints[1])};
    // One Flow per stream of the skin, and none when the count is zero. The sprite sits on the
    // Scaler below it, so stretching the stream leaves the Flow's own transform alone, and
    // switching the Flow off hides both.
    for (int i = 0; i < skin.streams; ++i) {
        GameObject& flow = child(scene, visual, "Flow");
        GameObject& scaler = child(scene, flow, "Scaler");
        SpriteRenderer& stream = sprite(scaler, sprites::kStream, {0.09f, 1.0f}, 1);
        stream.pivot = {0.5f, 1.0f};  // placed at the lip, stretched down to the surface
        flow.setActive(false);
        data.flows.push_back({&flow, &scaler, &stream});
    }
    data.particleParent = &child(scene, visual, "Bubbles");
    sprite(*data.particleParent, sprites::kBubbles, {width, 0.2f}, 2);
    data.particleParent->setActive(false);
    // The list gets four entries but only the last, index 3, carries a tick; the first three are
    // empty objects that hold their places. Dropping them would move the tick to index 0.
    for (int i = 0; i < 4; ++i) {
        GameObject& mark = child(scene, visual, "Mark", {0, skin.shape.topY + 0.35f, 0});
        if (i == 3) sprite(mark, sprites::kTick, {0.4f, 0.4f}, 4);
        mark.setActive(false);
        data.tickMark.push_back(&mark);
    }
    GameObject& blink = child(scene, visual, "Blink");
    // The highlight is 0.2 larger than the glass each way, so it shows as a rim of 0.1 on every
    // side.
    sprite(child(scene, blink, "Highlight"), sprites::kHighlight, {skin.glassSize.x + 0.2f, skin.glassSize.y + 0.2f}, 4);
    animate(blink, engine, "blink");
    // The Animator was added by the call above, which returns nothing, so it is fetched back from
    // the object.
    data.blinkAnim = blink.getComponent<platform::Animator>();
    // Stands 0.25 above the marks, which sit at topY + 0.35, so tick and arrow have different
    // centres.
    data.blinkArrow = &child(scene, visual, "Arrow", {0, skin.shape.topY + 0.6f, 0});
    sprite(*data.blinkArrow, sprites::kArrow, {0.35f, 0.35f}, 5);
    data.blinkArrow->setActive(false);
    return visual;
}

GameObject& buildKey(Scene& scene, GameObject* parent) {
    GameObject& key = scene.createObject("Key", parent);
    key.transform().setLocalPosition({0, -0.2f, 0});
    sprite(key, sprites::kKey, {0.45f, 0.45f}, 5);
    GameObject& sparkle = child(scene, key, "Sparkle");
    // Larger than the key's 0.45, so the glint reaches past its edges.
    sprite(sparkle, sprites::kSparkle, {0.7f, 0.7f}, 5);
    sparkle.addComponent<KeyGlint>();
    return key;
}

GameObject& buildInstruction(Scene& scene, GameObject* parent, const std::string& words) {
    GameObject& instruction = scene.createObject("InstructionText", parent);
    instruction.transform().setLocalPosition({0, 3.2f, 0});
    sprite(instruction, sprites::kInstruction, {4.4f, 0.6f}, 5);
    GameObject& label = child(scene, instruction, "Label");
    platform::Text& text = label.addComponent<platform::Text>();
    text.setText(words);
    text.fontSize = 0.26f;  // world units
    return instruction;
}

// Lives a moment and goes.
class ShortLived : public platform::Behaviour {
public:
    // Read once, when the object starts; a change after that does not move the end.
    double seconds = 1.5;
    void start() override {
        invoke("End", seconds, [this] { scene().destroy(gameObject()); });
    }
};

// Removes itself through ShortLived, so whoever spawns it has nothing to clean up. Order 6 is
// above all the orders used within a tube.
GameObject& buildConfetti(Scene& scene, GameObject* parent) {
    GameObject& confetti = scene.createObject("TubeConfetti", parent);
    sprite(confetti, sprites::kConfetti, {1.6f, 1.6f}, 6);
    confetti.addComponent<ShortLived>();
    return confetti;
}

GameObject& buildTutorialBoard(Scene& scene, GameObject* parent, const board::TutorialContent& tutorial) {
    GameObject& board = scene.createObject("TutorialBoard", parent);
    board::LevelManager& level = board.addComponent<board::LevelManager>();
    level.colorsToSort = tutorial.colorsToSort;
    for (const board::TutorialTube& entry : tutorial.tubes) {
        GameObject& tube = buildTubeBody(scene, &board);
        tube.transform().setLocalPosition({entry.position.x, entry.position.y, 0});
        auto& controller = *tube.getComponent<board::TubeController>();
        for (const int color : entry.colors) controller.colorNames.push_back(static_cast<board::ColorNames>(color));
        // Taken from the list just filled, so the count and the colours cannot disagree: three
        // colours give 3, an empty tube 0.
        controller.filledColors = static_cast<int>(controller.colorNames.size());
        tube.addComponent<board::TutorialManager>().vals = entry.steps;
    }
    GameObject& text = scene.createObject("TutorialText", &board);
    text.transform().setLocalPosition({tutorial.textPosition.x, tutorial.textPosition.y, 0});
    platform::Text& label = text.addComponent<platform::Text>();
    label.setText(tutorial.text);
    label.fontSize = 0.4f;  // world units: the board's text stands in the world
    return board;
}

}  // namespace

// Registers builders only; objects are made later, when a template is asked for. The lambdas
// therefore capture their data by value, as the locals here are gone by then.
void registerBoardPrefabs(platform::Engine& engine, const std::string& contentDir) {
    platform::Prefabs& prefabs = engine.prefabs();
    prefabs.add("Templates/TubeBody", buildTubeBody);
    prefabs.add("Templates/Key", buildKey);
    std::string why;
    const auto look = board::readJsonFile(contentDir + "/board.json", why);
    // A missing file, a missing key or a value that is not a string all give empty words; the
    // template is registered either way.
    const std::string words = look && look->contains("instruction") && (*look)["instruction"].is_string()
                                  ? (*look)["instruction"].get<std::string>()
                                  : std::string();
    prefabs.add("Templates/InstructionText",
                [words](Scene& scene, GameObject* parent) -> GameObject& { return buildInstruction(scene, parent, words); });
    prefabs.add("Templates/TubeConfetti", buildConfetti);
    // With the error code, a skins folder that cannot be opened gives an empty range instead of an
    // exception, and no skin is registered.
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(contentDir + "/skins", error)) {
        const std::string stem = file.path().stem().string();
        // tube_body shares the prefix but is not a skin, so it is left out by name.
        if (stem.rfind("tube_", 0) != 0 || stem == "tube_body" || file.path().extension() != ".json") continue;
        // Skips the five characters of "tube_": the file tube_12.json has the stem "tube_12" and
        // the number "12", and becomes the template "Tube_Template/Tube_12".
        const std::string number = stem.substr(5);
        // Read now: a skin that cannot be used is no skin, and the selection falls back.
        const auto skin = engine.resources().load<TubeSkin>("Skins/" + stem);
        if (!skin) continue;
        // The template's key comes from the file's number, the built object's name from the skin's
        // own name; the two may differ.
        prefabs.add("Tube_Template/Tube_" + number, [skin, number](Scene& scene, GameObject* parent) -> GameObject& {
            return buildSkin(scene, parent, *skin, "Tube_" + skin->name, number);
        });
    }
    // Checked when read: a tutorial that cannot be used is no template, and the build says so.
    const auto tutorial = board::readContentFile(contentDir + "/tutorial.json", board::readTutorial);
    // A failure here costs only the tutorial: the templates above are already registered.
    if (!tutorial)
        engine.log().error("Asset load exception=>" + tutorial.error);
    else
        prefabs.add("Templates/TutorialBoard", [content = *tutorial.value](Scene& scene, GameObject* parent) -> GameObject& {
            return buildTutorialBoard(scene, parent, content);
        });
}

}  // namespace assets
