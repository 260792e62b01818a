// The animator controller reader; a controller it accepts must survive being written and read
// again.
#include <cstdlib>

#include "json_reader.h"
#include "platform/anim/controller_json.h"
#include "platform/services/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log log;
    log.setEchoToStderr(false);
    const auto controller = platform::loadController(fuzz::textOf(data, size), "fuzz.json", log);
    if (!controller) return 0;
    if (!platform::controllerFromJson(platform::controllerToJson(*controller))) std::abort();
    return 0;
}
