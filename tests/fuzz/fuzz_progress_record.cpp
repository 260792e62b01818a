// The progress record's text on any bytes: what it accepts reads back after DataToString, and
// merges into a player's record without a crash.
#include <cstdlib>

#include "board/player_keys.h"
#include "data/data_class.h"
#include "data/statics.h"
#include "json_reader.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text = fuzz::textOf(bytes, size);
    const auto record = data::DataClass::StringToData(text);
    if (!record) return 0;
    if (data::DataClass::StringToData(data::DataClass::DataToString(*record)) != record) std::abort();

    data::resetStatics();
    platform::PrefStore prefs;
    board::keys::LvlUnlocked(1).set(prefs, 3);
    board::keys::ShopItemLocked("Tube", 1).set(prefs, false);
    platform::Log log;
    log.setEchoToStderr(false);
    data::DataClass::CompareWithLocalData(text, {prefs, log, {1500, 1500, 1500}, {}});
    return 0;
}
