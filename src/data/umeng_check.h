// A record of counted events per name and per name and label, kept under "UmengSave.dat" and
// written to the log to check what was counted. Nothing in the game calls it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/count_maps.h"

namespace platform {
class Engine;
}

namespace data {

// Field order is the stored order.
struct UmengSave {
    LabelCounts umengKeyLabel;
    NumberCounts umengKey;
};

platform::Json toJson(const UmengSave& record);
// nullopt, with `why`, when the document is not a record.
std::optional<UmengSave> readUmengSave(const platform::Json& document, std::string* why);

class UMCheck {
public:
    static constexpr std::string_view kSaveId = "UmengSave.dat";
    static constexpr double kPrintDelaySeconds = 0.5;

    // nullopt until a record is loaded or a count is made.
    static std::optional<UmengSave> umengSave;
    static void resetStatics() { umengSave.reset(); }

    // With a stored record: it is loaded and logged half a second later. Without one: nothing.
    static void Init(platform::Engine& engine);
    static void SaveUmeng(platform::Engine& engine, const std::string& key);
    static void SaveUmeng(platform::Engine& engine, const std::string& key, const std::string& label);
    static void SaveUmengLocalData(platform::Engine& engine);
    // "key:" + the counts per name, then the counts per label split in two halves.
    static void printJson(platform::Engine& engine);
    // As printJson after a line that says whether no record is loaded; an error writing the
    // counts per name is its own line and the halves still follow.
    static void printJson2(platform::Engine& engine);
};

}  // namespace data
