// Plain board files (named boards for the authoring tools).
#include "json_reader.h"
#include "levels/board_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto document = fuzz::documentOf(data, size)) (void)levels::readBoards(*document);
    return 0;
}
