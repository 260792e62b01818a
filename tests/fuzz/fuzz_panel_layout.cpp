// The panel layout parser (content/ui/*.json), and the build of whatever it accepts: the check
// and the build read the same tree, so a layout the check lets through must build.
#include "json_reader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"
#include "platform/ui/panel_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Engine* engine = [] {
        auto* made = new platform::Engine();
        made->log().setEchoToStderr(false);
        return made;
    }();
    auto layout = platform::parsePanelLayout(fuzz::textOf(data, size), "fuzz.json", engine->log());
    if (layout) {
        platform::buildPanel(engine->scene(), *layout, nullptr);
        engine->scene().clear();
    }
    return 0;
}
