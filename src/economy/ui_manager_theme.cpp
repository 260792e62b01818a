// UIManager's background fit: the theme covers the whole view at any camera size and keeps its
// aspect.
#include <algorithm>

#include "board/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace board {

void UIManager::SetThemeScale(float camOrthoSize) {
    if (!bgTheme) return;
    const platform::SpriteRenderer* sprite = bgTheme->getComponent<platform::SpriteRenderer>();
    const platform::Screen screen = engine().input().screen();
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || screen.height <= 0) return;
    const float h = sprite->size.y;
    const float w = sprite->size.x;
    const float s = std::max(2 * camOrthoSize / h, 2 * camOrthoSize / screen.height * screen.width / w);
    bgTheme->transform().setLocalScale({s, s, 0});
}

}  // namespace board
