// The font swap.
#include "flow/widgets/change_front_manger.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace flow {

// Loads the font before touching the texts, so a missing one costs a warning and a return of 0,
// and no text is left naming a font that cannot load. The texts take the font's name, not the
// loaded object.
int ChangeFrontManger::FrontChange(platform::GameObject& root) {
    platform::Engine& engine = root.scene().engine();
    if (!engine.resources().load<platform::Font>(kFont)) {
        engine.log().warning(kNoFontLine);
        return 0;
    }
    const auto texts = root.getComponentsInChildren<platform::Text>(true);
    for (platform::Text* text : texts) text->font = kFont;
    return static_cast<int>(texts.size());
}

}  // namespace flow
