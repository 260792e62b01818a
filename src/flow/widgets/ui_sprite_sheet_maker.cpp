// The flip-book's steps.
#include "flow/widgets/ui_sprite_sheet_maker.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace flow {
namespace {
constexpr const char* kShift = "ShiftSprite";
}

void UiSpriteSheetMaker::onEnable() {
    if (!image) image = getComponent<platform::Image>();
    invoke(kShift, shiftGap, [this] { ShiftSprite(); });
}

void UiSpriteSheetMaker::onDisable() { cancelInvoke(kShift); }

void UiSpriteSheetMaker::ShiftSprite() {
    // No pictures or nothing to show them on: stop, rather than tick for ever.
    if (sprites.empty() || !image) return;
    if (currSpNum < 0 || currSpNum >= static_cast<int>(sprites.size())) currSpNum = 0;
    image->sprite = sprites[static_cast<std::size_t>(currSpNum)];
    ++currSpNum;
    invoke(kShift, shiftGap, [this] { ShiftSprite(); });
}

}  // namespace flow
