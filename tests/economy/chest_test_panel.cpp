// The test panel: built from its layout on the scene's canvas, closed by its button or Esc.
#include "chest_test_panel.h"

#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_layout.h"

namespace economy::testing {

// Loads the fixture layout under the scene's canvas once and leaves it hidden; opening and closing
// then only switch that object on and off. Without a canvas or a loaded layout the pointer stays
// null, so every method does nothing and the panel reads as closed.
void ChestTestPanel::build() {
    platform::Canvas* canvas = ui_.scene().findObjectOfType<platform::Canvas>(true);
    if (!canvas) return;
    chestTestPanel = platform::loadPanel(ui_.scene(), WATERSORT_ECONOMY_FIXTURES_DIR "/ui/ChestTest.json",
                                         &canvas->gameObject(), ui_.engine().log());
    if (chestTestPanel) chestTestPanel->setActive(false);
}

bool ChestTestPanel::isOpen() const { return chestTestPanel && chestTestPanel->activeSelf(); }

// Esc takes the same path as the close button, and is reported as handled whether or not the panel
// was open.
flow::Back ChestTestPanel::back() {
    UI_ChestTest_CloseBtn();
    return flow::Back::Handled;
}

void ChestTestPanel::open() {
    if (chestTestPanel) chestTestPanel->setActive(true);
}

void ChestTestPanel::UI_ChestTest_CloseBtn() {
    if (chestTestPanel) chestTestPanel->setActive(false);
}

}  // namespace economy::testing
