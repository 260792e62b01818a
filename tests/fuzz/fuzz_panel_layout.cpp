// The panel layout parser (content/ui/*.json).
#include "json_reader.h"
#include "platform/services/log.h"
#include "platform/ui/panel_layout.h"

// Hands the bytes to the panel layout parser as plain text, so input that is not JSON reaches it
// too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log log;
    log.setEchoToStderr(false);
    (void)platform::parsePanelLayout(fuzz::textOf(data, size), "fuzz.json", log);
    return 0;
}
