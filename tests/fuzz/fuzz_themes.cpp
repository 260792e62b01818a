// The themes reader (content/themes.json).
#include "board/content_files.h"
#include "json_reader.h"

// Bytes that parse as JSON go to readThemes; only a crash or escaped exception fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto document = fuzz::documentOf(data, size)) (void)board::readThemes(*document);
    return 0;
}
