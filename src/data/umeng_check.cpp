// The counted-events record, stored and logged.
#include "data/umeng_check.h"

#include "platform/core/engine.h"
#include "platform/core/timers.h"
#include "platform/services/log.h"
#include "platform/storage/save_files.h"

namespace data {

// Holds a record of event counts in memory, writes it to a save file after each count and prints
// it to the log as JSON. Init reads a stored record through readUmengSave and publishes it in
// umengSave after a delay, then prints it. The SaveUmeng overloads create the record when there is
// none, add one and store the whole of it. toJson and readUmengSave must agree on the field names.
std::optional<UmengSave> UMCheck::umengSave;

platform::Json toJson(const UmengSave& record) {
    platform::Json document = platform::Json::object();
    document["umengKeyLabel"] = toJson(record.umengKeyLabel);
    document["umengKey"] = toJson(record.umengKey);
    return document;
}

// One malformed field rejects the whole document, so a caller never gets a half-read record. The
// reason is prefixed with the field's name, and why may be null.
std::optional<UmengSave> readUmengSave(const platform::Json& document, std::string* why) {
    if (!document.is_object()) {
        if (why) *why = std::string("not an object but ") + document.type_name();
        return std::nullopt;
    }
    UmengSave record;
    std::string inner;
    // A missing field is an empty map.
    if (const auto labels = document.find("umengKeyLabel"); labels != document.end()) {
        auto read = readLabelCounts(*labels, &inner);
        if (!read) {
            if (why) *why = "umengKeyLabel: " + inner;
            return std::nullopt;
        }
        record.umengKeyLabel = std::move(*read);
    }
    if (const auto keys = document.find("umengKey"); keys != document.end()) {
        auto read = readNumberCounts(*keys, &inner);
        if (!read) {
            if (why) *why = "umengKey: " + inner;
            return std::nullopt;
        }
        record.umengKey = std::move(*read);
    }
    return record;
}

void UMCheck::Init(platform::Engine& engine) {
    const std::optional<platform::Json> document = engine.saveFiles().load(kSaveId);
    if (!document) return;
    std::string why;
    std::optional<UmengSave> record = readUmengSave(*document, &why);
    // An unreadable record is only reported: umengSave and the stored file stay as they were.
    if (!record) {
        engine.log().error(std::string(kSaveId) + " is not a count record (" + why + ")");
        return;
    }
    // The parsed record is moved into the callback because the local one is gone by the time the
    // timer fires. Until then umengSave keeps what it held.
    engine.timers().after(kPrintDelaySeconds, [&engine, loaded = std::move(*record)] {
        umengSave = loaded;
        printJson2(engine);
    });
}

void UMCheck::SaveUmeng(platform::Engine& engine, const std::string& key) {
    if (!umengSave) umengSave.emplace();
    // A name not yet in the map starts from zero, so its first count is 1.
    umengSave->umengKey[key] += 1;
    SaveUmengLocalData(engine);
}

void UMCheck::SaveUmeng(platform::Engine& engine, const std::string& key, const std::string& label) {
    if (!umengSave) umengSave.emplace();
    umengSave->umengKeyLabel[key][label] += 1;
    SaveUmengLocalData(engine);
}

// Writes the complete record, not just the change. If that fails, the count stays in memory and
// goes out with the next successful save. Called directly with no record, it stores an empty one.
void UMCheck::SaveUmengLocalData(platform::Engine& engine) {
    if (!umengSave) umengSave.emplace();
    if (!engine.saveFiles().save(kSaveId, toJson(*umengSave)))
        engine.log().error("The count record cannot be stored under " + std::string(kSaveId));
}

namespace {

// Splits by key, keeping each key's labels together. Five keys give 2 and 3; a single key leaves
// the first half empty and goes in the second.
void printLabelHalves(platform::Log& log, const LabelCounts& labels) {
    LabelCounts first;
    LabelCounts second;
    const size_t half = labels.size() / 2;
    size_t index = 0;
    for (const auto& [key, counts] : labels) (index++ < half ? first : second)[key] = counts;
    log.info("keylabel1:" + platform::dumpJson(toJson(first)));
    log.info("keylabel2:" + platform::dumpJson(toJson(second)));
}

}  // namespace

void UMCheck::printJson(platform::Engine& engine) {
    // With no record loaded, this prints empty maps instead of failing.
    const UmengSave record = umengSave.value_or(UmengSave{});
    engine.log().info("key:" + platform::dumpJson(toJson(record.umengKey)));
    printLabelHalves(engine.log(), record.umengKeyLabel);
}

void UMCheck::printJson2(platform::Engine& engine) {
    platform::Log& log = engine.log();
    // The word says whether the record is missing, so a loaded one prints False.
    log.info(std::string("获取埋点日志:") + (umengSave ? "False" : "True"));
    if (umengSave)
        log.info("key:" + platform::dumpJson(toJson(umengSave->umengKey)));
    else
        log.error("key:no count record is loaded");
    printLabelHalves(log, umengSave ? umengSave->umengKeyLabel : LabelCounts{});
}

}  // namespace data
