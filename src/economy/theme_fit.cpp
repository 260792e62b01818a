// The background theme's fit.
#include "economy/theme_fit.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/board_events.h"
#include "board/main_manager.h"
#include "board/themes.h"
#include "flow/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"

namespace economy {

void ThemeFit::awake() {
    subscriptions_.emplace_back(board::BoardEvents::cameraSized, [this](float size) { SetThemeScale(size); });
    subscriptions_.emplace_back(board::BoardEvents::themeChosen, [this](int theme) { SetBgTheme(theme); });
    // The theme in use is drawn from the start-up on, before the first frame shows.
    if (flow::UIManager* ui = gameObject().getComponent<flow::UIManager>())
        ui->onStartUp(flow::StartUpStep::SetBgTheme, [this] { SetBgTheme(board::MainManager::pickedItemNum[1]); });
}

void ThemeFit::SetBgTheme(int theme) {
    // Each theme carries the colour behind it: a faint theme is mostly that colour.
    const std::shared_ptr<const board::ThemeTable> themes = board::loadThemes(engine().resources());
    if (platform::Camera* camera = platform::Camera::main(engine().scene()); camera && themes->count() > 0)
        camera->setBackgroundColor(themes->look(themes->shown(theme)).backdrop);
    if (!bgTheme) return;
    if (platform::SpriteRenderer* sprite = bgTheme->getComponent<platform::SpriteRenderer>()) {
        sprite->sprite = board::themeSprite(theme);
        // The plain theme is the backdrop alone.
        sprite->visible = theme != board::kPlainTheme;
        sprite->color.a = board::themeAlpha(theme);
    }
}

void ThemeFit::onDestroy() { subscriptions_.clear(); }

void ThemeFit::SetThemeScale(float camOrthoSize) {
    if (!bgTheme) return;
    const platform::SpriteRenderer* sprite = bgTheme->getComponent<platform::SpriteRenderer>();
    const platform::Screen screen = engine().input().screen();
    // These sizes are divisors below, so a zero would give an endless scale.
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || screen.height <= 0) return;
    const float h = sprite->size.y;
    const float w = sprite->size.x;
    // The larger ratio wins, so neither side leaves a gap. With size 5, a 1000x2000 screen and a
    // 4x10 sprite, height needs 10/10 = 1 and width 5/4 = 1.25; at 1.25 the sprite is 5 wide and
    // 12.5 high.
    const float s = std::max(2 * camOrthoSize / h, 2 * camOrthoSize / screen.height * screen.width / w);
    bgTheme->transform().setLocalScale({s, s, 0});
}

}  // namespace economy
