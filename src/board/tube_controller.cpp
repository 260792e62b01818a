// A tube's contents, its queries and its set-up.
#include "board/tube_controller.h"

#include <algorithm>

#include "board/game_manager.h"
#include "board/main_manager.h"
#include "board/tube_data.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/input/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace board {

using platform::Color;
using platform::Vec3;

// Keeps a tube's four colour slots, bottom first, and answers from them what it can send, receive
// or count as sorted. filledColors says how many slots hold liquid, so the top colour sits at
// filledColors - 1. Slot writes go through writeSlot, which also tints the upright and tilted
// sprites when there is a visual part. LoadTubeData attaches that part and fills the slots, and
// must run before the sprites or foam can show anything.
Color TubeController::CurrLiqColor() const { return filledColors < 1 ? kOpaqueBlack : slots_[filledColors - 1]; }

void TubeController::SetCurrLiqColor(Color color) {
    if (filledColors >= 1) writeSlot(filledColors - 1, color);
}

int TubeController::PortionCanSend() const {
    if (filledColors <= 1) return std::max(filledColors, 0);
    const Color top = CurrLiqColor();
    int run = 0;
    // Counts down from the top until the colour changes: red, blue, blue with filledColors at 3
    // gives 2. The min keeps the first index at 3 or below.
    for (int i = std::min(filledColors, 4) - 1; i >= 0 && sameColor(slots_[i], top); --i) ++run;
    return run;
}

int TubeController::PortionCanReceive() const { return std::clamp(4 - filledColors, 0, 4); }

bool TubeController::slotsMatchSlotZero() const {
    // Compares the four slots whatever filledColors says. Untouched slots are black and match each
    // other, so callers must first check that the tube is full.
    for (int i = 1; i < 4; ++i)
        if (!sameColor(slots_[i], slots_[0])) return false;
    return true;
}

bool TubeController::IsColorsMatched() const {
    // A tube still in a pour does not count as matched even when its colours agree;
    // IsColorsWillMatch leaves out the stage and sender tests.
    if (!sendersList.empty() || tubeStage != TubeStage::Idle || filledColors < 4) return false;
    return slotsMatchSlotZero();
}

bool TubeController::IsColorsWillMatch() const { return filledColors > 3 && slotsMatchSlotZero(); }

float TubeController::LiquidSurfaceY() const { return data ? data->LiquidSurfaceY() : transform().position().y; }

void TubeController::writeSlot(int index, Color color) {
    slots_[static_cast<size_t>(index)] = color;
    if (!data) return;
    if (auto* upright = data->waterPortions[static_cast<size_t>(index)]) upright->color = color;
    if (auto* tilted = data->waterPortionsTilted[static_cast<size_t>(index)]) tilted->color = color;
}

void TubeController::SetColorOnIndex(int index, Color color) { writeSlot(std::min(index, 3), color); }

void TubeController::SetColorOnIndexToOnward(Color color) {
    // Starts at the top filled slot and runs up to slot 3, so filledColors of 2 writes slots 1, 2
    // and 3. An empty tube starts at slot 0.
    for (int i = std::clamp(filledColors - 1, 0, 3); i < 4; ++i) writeSlot(i, color);
}

ColorNames TubeController::GetColorIndex(int point) const {
    // point counts from 1. The answer comes from colorNames, not from the slots, so a colour
    // written by writeSlot does not show here.
    if (point > static_cast<int>(colorNames.size()) || point < 1) return ColorNames::Empty;
    return colorNames[static_cast<size_t>(point - 1)];
}

void TubeController::SetTubeFoamColor() {
    GameManager* game = GameManager::instance();
    if (!game || filledColors <= 0 || !data) return;
    const Color foam = game->ReturnFoamCol(CurrLiqColor());
    if (data->tubeFoam) data->tubeFoam->color = foam;
    if (data->tubeFoamTilted) data->tubeFoamTilted->color = foam;
}

void TubeController::LerpFoamColor() {
    GameManager* game = GameManager::instance();
    if (filledColors <= 0 || !data || !game) return;
    const Color foam = game->ReturnFoamCol(CurrLiqColor());
    platform::Tweens& tweens = engine().tweens();
    for (platform::SpriteRenderer* sprite : {data->tubeFoam, data->tubeFoamTilted}) {
        if (!sprite) continue;
        // An earlier fade on this sprite is ended first, otherwise two tweens would drive the same
        // colour.
        tweens.killTarget(*sprite);
        tweens.tweenColor<platform::SpriteRenderer>(
            platform::handleTo(*sprite), [](const platform::SpriteRenderer& s) { return s.color; },
            [](platform::SpriteRenderer& s, Color c) { s.color = c; }, foam, 0.2);
    }
}

TubeContents TubeController::contents() const {
    TubeContents tube;
    for (int i = 0; i < std::clamp(filledColors, 0, 4); ++i) {
        // Stays 0 when the slot's colour is not exactly one of the table's. The search runs to the
        // end, so if two entries were equal the higher number would win.
        ColorNumber number = 0;
        for (int c = 1; c <= kColorCount; ++c)
            if (exactlyEqual(slots_[i], Colors::GetColor(c))) number = static_cast<ColorNumber>(c);
        tube.push(number);
    }
    return tube;
}

void TubeController::start() {
    GameManager* game = GameManager::instance();
    if (game && game->isMakingLevel)
        invoke("LoadTubeData", 1.0, [this] { LoadTubeData(); });
    else
        LoadTubeData();
}

void TubeController::LoadTubeData() {
    // The resting place the tube returns to after a lift, so it must be taken before anything
    // moves the tube.
    startPos = transform().position();
    if (GameManager* game = GameManager::instance()) {
        const std::string* skin = game->GetCurrTube();
        platform::GameObject* visual = skin ? engine().instantiate(*skin, &gameObject()) : nullptr;
        // Set before the slots are written, because writeSlot tints the sprites it finds through
        // data. With a game manager but no skin, data stays null.
        data = visual ? visual->getComponent<TubeData>() : nullptr;
    } else {
        data = gameObject().getComponentInChildren<TubeData>();
    }
    // The slots hold the contents with or without a visual part: left black, a full tube would
    // read as four portions of one colour and count as sorted.
    platform::Log& log = engine().log();
    // Stops at the shortest of the name list, filledColors and the four slots; slots beyond that
    // keep their colour.
    for (size_t i = 0; i < colorNames.size() && static_cast<int>(i) < filledColors && i < 4; ++i)
        writeSlot(static_cast<int>(i), Colors::GetColor(colorNames[i], &log));
    if (!data) return;
    col = gameObject().getComponentInChildren<platform::Collider2D>();
    sg = col ? col->gameObject().getComponentInChildren<platform::SortingGroup>() : nullptr;
    // A tube with three portions fires Start_3; the clamp keeps the name within Start_0 to
    // Start_4.
    if (data->anim) data->anim->setTrigger("Start_" + std::to_string(std::clamp(filledColors, 0, 4)));
    SetTubeFoamColor();
    anim = getComponent<platform::Animator>();
}

}  // namespace board
