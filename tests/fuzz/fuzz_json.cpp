// parseJson on any bytes, and the text of what it accepts read back.
#include <cstdlib>

#include "json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = fuzz::documentOf(data, size);
    if (!document) return 0;
    const std::string text = platform::dumpJson(*document);
    // What dumpJson writes, parseJson must read.
    if (!platform::parseJson(text)) std::abort();
    return 0;
}
