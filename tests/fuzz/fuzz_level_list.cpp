// The level list file, as the authoring scene's LevelJson reads it; a list it accepts must
// survive being written and read again.
#include <cstdlib>

#include "json_reader.h"
#include "levels/level_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto levels = levels::readLevelsText(fuzz::textOf(data, size));
    if (!levels) return 0;
    if (!levels::readLevelsText(levels::levelsToText(*levels.value))) std::abort();
    return 0;
}
