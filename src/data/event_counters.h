// The game's local event counters: how many devices reached an event (once each) and how often it
// happened. Kept in the save files; nothing is sent anywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/count_maps.h"

namespace platform {
class Engine;
class Log;
class SaveFiles;
}  // namespace platform

namespace data {

class UmengDisMgr {
public:
    static constexpr std::string_view LocalKey = "GAME_UMENGDISMGR_KEY";
    static constexpr std::string_view Localkey2 = "GAME_UMENGDISMGR_KEY2";

    // Made, with the stored counts loaded, on first use; made again when the engine's save files
    // are not the ones it was made for.
    static UmengDisMgr& Instance(platform::Engine& engine);
    static void resetStatics();

    UmengDisMgr(platform::SaveFiles& saveFiles, platform::Log& log) : saveFiles_(saveFiles), log_(log) {}

    // Every entry is key + label and true: each event counts once per device.
    PeopleCounts mDic_onPeople;
    // Per key (the label is not part of it), how often the event happened.
    NumberCounts mDic_OnNumber;

    void CountOnPeoples(const std::optional<std::string>& key, const std::string& table2 = "");
    void CountOnNumber(const std::optional<std::string>& key, const std::string& table2 = "");

    // A stored map of another shape is logged and starts empty.
    void LoadData();
    void SaveData();

private:
    platform::SaveFiles& saveFiles_;
    platform::Log& log_;

    static std::unique_ptr<UmengDisMgr> instance_;
};

}  // namespace data
