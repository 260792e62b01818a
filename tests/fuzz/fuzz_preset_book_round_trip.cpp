// A preset book the reader accepts must read back after presetBookToJson: what the authoring
// tools write, the game must load.
#include <cstdlib>

#include "board/content_files.h"
#include "json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = fuzz::documentOf(data, size);
    if (!document) return 0;
    const auto book = board::readPresetBook(*document);
    if (!book) return 0;
    if (!board::readPresetBook(board::presetBookToJson(*book.value))) std::abort();
    return 0;
}
