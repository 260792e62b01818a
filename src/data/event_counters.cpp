// The local event counters and their save files.
#include "data/event_counters.h"

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/storage/save_files.h"

namespace data {

// Keeps one map of events already reached and one of how often each happened, and saves both after
// every new count. Instance makes the shared object and loads it before handing it out, so
// counting goes on from the stored values. A null key is logged and changes nothing.
std::unique_ptr<UmengDisMgr> UmengDisMgr::instance_;

UmengDisMgr& UmengDisMgr::Instance(platform::Engine& engine) {
    // The app may swap in the real player data after the first use.
    if (!instance_ || &instance_->saveFiles_ != &engine.saveFiles() || &instance_->log_ != &engine.log()) {
        // The object holds references, which cannot be pointed at another store, so a change needs
        // a new object. A reference returned earlier ends with the old one; call Instance again
        // rather than keeping it.
        instance_ = std::make_unique<UmengDisMgr>(engine.saveFiles(), engine.log());
        instance_->LoadData();
    }
    return *instance_;
}

void UmengDisMgr::resetStatics() { instance_.reset(); }

void UmengDisMgr::CountOnPeoples(const std::optional<std::string>& key, const std::string& table2) {
    if (!key) {
        log_.error("埋点key为null");
        return;
    }
    const std::string entry = *key + table2;
    // A repeat returns before the log line and the save, so reaching an event again costs neither.
    if (mDic_onPeople.contains(entry)) return;
    mDic_onPeople[entry] = true;
    log_.info("埋点:打点人数:" + *key + "_" + table2);
    SaveData();
}

void UmengDisMgr::CountOnNumber(const std::optional<std::string>& key, const std::string& table2) {
    if (!key) {
        log_.error("埋点key为null");
        return;
    }
    mDic_OnNumber[*key] += 1;
    log_.info("埋点:打点次数:" + *key + "_" + table2);
    SaveData();
}

namespace {

template <typename Map, typename Reader>
Map loadMap(platform::SaveFiles& saveFiles, platform::Log& log, std::string_view id, Reader read) {
    const std::optional<platform::Json> document = saveFiles.load(id);
    // No document gives an empty map without a line logged here, unlike a document the reader
    // refuses.
    if (!document) return {};
    std::string why;
    std::optional<Map> counts = read(*document, &why);
    if (!counts) {
        log.error("Event counts under " + std::string(id) + " cannot be read (" + why + "), starting empty");
        return {};
    }
    return std::move(*counts);
}

}  // namespace

void UmengDisMgr::LoadData() {
    mDic_onPeople = loadMap<PeopleCounts>(saveFiles_, log_, LocalKey, readPeopleCounts);
    // Each entry counts a device once, so only true is kept.
    for (auto& [entry, counted] : mDic_onPeople) counted = true;
    mDic_OnNumber = loadMap<NumberCounts>(saveFiles_, log_, Localkey2, readNumberCounts);
    // Saved back at once, so the stored copy takes the corrected flags, and a map that could not
    // be read is replaced by an empty one.
    SaveData();
}

void UmengDisMgr::SaveData() {
    if (!saveFiles_.save(LocalKey, toJson(mDic_onPeople)))
        log_.error("Event counts cannot be stored under " + std::string(LocalKey));
    if (!saveFiles_.save(Localkey2, toJson(mDic_OnNumber)))
        log_.error("Event counts cannot be stored under " + std::string(Localkey2));
}

}  // namespace data
