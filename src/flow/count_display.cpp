// The counters of the power-ups, wherever they show.
#include "flow/count_display.h"

#include <string>

#include "flow/widget_calls.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"

namespace flow {

// Writes a count to every text given and shows either the badge or the video icon, the icon for
// zero and below. A positive count also hides the plus, which is otherwise left as it stands.
// Layouts are rebuilt last, once the final visibility is set.
void showCount(int count, const std::vector<platform::Text*>& texts, platform::GameObject* videoIcon,
               platform::GameObject* countParent, platform::GameObject* plus,
               const std::vector<platform::LayoutGroup*>& layouts) {
    for (platform::Text* text : texts) text->setText(std::to_string(count));
    if (count <= 0) {
        setActive(videoIcon, true);
        setActive(countParent, false);
    } else {
        setActive(videoIcon, false);
        setActive(plus, false);
        setActive(countParent, true);
    }
    for (platform::LayoutGroup* layout : layouts) layout->rebuild();
}

}  // namespace flow
