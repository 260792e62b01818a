// The tube skin reader (content/skins/*.json), animator included.
#include "assets/tube_skin.h"
#include "json_reader.h"
#include "platform/services/log.h"

// Parses the bytes as JSON and gives what parses to the skin reader, with a log kept from echoing
// to stderr.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = fuzz::documentOf(data, size);
    if (!document) return 0;
    platform::Log log;
    log.setEchoToStderr(false);
    (void)assets::readTubeSkin(*document, "fuzz.json", log);
    return 0;
}
