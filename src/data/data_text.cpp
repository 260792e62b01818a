// The record's text form: compact JSON in field order, byte arrays as Base64 strings.
#include <limits>

#include <nlohmann/json.hpp>

#include "data/base64.h"
#include "data/data_class.h"
#include "platform/storage/json.h"

namespace data {
namespace {

using Json = nlohmann::ordered_json;

// A missing array becomes null, while an empty one is still written as a text, so the two stay
// apart when read back.
Json bytesJson(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? Json(base64Encode(*bytes)) : Json(nullptr);
}

bool fitsInt(const Json& value) {
    // Unsigned values are tested first, because reading them as int64_t would wrap the largest
    // ones: 18446744073709551615 would come out as -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Each reader leaves the field as it is when the key is absent; a value of the wrong shape
// is the record's failure.
bool readInt(const Json& object, const char* key, int& field, std::string& why) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // Unlike the arrays, a number may not be null: a key that is present must hold an integer in
    // range.
    if (!fitsInt(*it)) {
        why = std::string(key) + " is not a 32-bit whole number";
        return false;
    }
    field = it->get<int>();
    return true;
}

bool readBytes(const Json& value, const std::string& name, std::optional<std::vector<std::uint8_t>>& field,
               std::string& why) {
    if (value.is_null()) return true;
    if (!value.is_string()) {
        why = name + " is not a text";
        return false;
    }
    field = base64Decode(value.get<std::string>());
    if (!field) why = name + " is not Base64";
    return field.has_value();
}

// Fills the record field by field and stops at the first failure, leaving earlier fields set, so
// the record is usable only after true. Unknown keys are ignored, and {} passes with zeros and
// missing arrays.
bool readRecord(const Json& json, Data& record, std::string& why) {
    if (!json.is_object()) {
        why = "the record is not an object";
        return false;
    }
    if (!readInt(json, "coins", record.coins, why) || !readInt(json, "gems", record.gems, why) ||
        !readInt(json, "skipLvl", record.skipLvl, why) || !readInt(json, "xtraTubes", record.xtraTubes, why) ||
        !readInt(json, "undoMoves", record.undoMoves, why) || !readInt(json, "hints", record.hints, why))
        return false;
    for (auto [key, field] : {std::pair{"tubes", &record.tubes}, std::pair{"themes", &record.themes},
                              std::pair{"caps", &record.caps}}) {
        const auto it = json.find(key);
        if (it != json.end() && !readBytes(*it, key, *field, why)) return false;
    }
    // Absent and null both leave the list missing, whereas [] gives a present but empty one. The
    // length is not compared with the number of modes here, so code that indexes the list has to
    // check it.
    if (const auto it = json.find("unlockedLvls"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            why = "unlockedLvls is not a list";
            return false;
        }
        std::vector<int> unlocked(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            if (!fitsInt((*it)[i])) {
                why = "unlockedLvls[" + std::to_string(i) + "] is not a 32-bit whole number";
                return false;
            }
            unlocked[i] = (*it)[i].get<int>();
        }
        record.unlockedLvls = std::move(unlocked);
    }
    if (const auto it = json.find("lvlData"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            why = "lvlData is not a list";
            return false;
        }
        std::vector<DataLvls> modes(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            // Each element must be an object, so a null mode fails the record. A mode without
            // stars keeps its place with lvlStars missing, so later modes stay at their index.
            const Json& mode = (*it)[i];
            const std::string name = "lvlData[" + std::to_string(i) + "]";
            if (!mode.is_object()) {
                why = name + " is not an object";
                return false;
            }
            if (const auto stars = mode.find("lvlStars");
                stars != mode.end() && !readBytes(*stars, name + ".lvlStars", modes[i].lvlStars, why))
                return false;
        }
        record.lvlData = std::move(modes);
    }
    return true;
}

}  // namespace

// ordered_json keeps keys in the order they are first assigned, so the order of these lines is the
// order in the text. Missing arrays keep their key, with null.
std::string DataClass::DataToString(const Data& data) {
    Json json;
    json["coins"] = data.coins;
    json["gems"] = data.gems;
    json["skipLvl"] = data.skipLvl;
    json["xtraTubes"] = data.xtraTubes;
    json["undoMoves"] = data.undoMoves;
    json["hints"] = data.hints;
    json["tubes"] = bytesJson(data.tubes);
    json["themes"] = bytesJson(data.themes);
    json["caps"] = bytesJson(data.caps);
    json["unlockedLvls"] = data.unlockedLvls ? Json(*data.unlockedLvls) : Json(nullptr);
    if (data.lvlData) {
        Json modes = Json::array();
        // The inner braces are taken as a key and its value, so each mode becomes an object such
        // as {"lvlStars":null}.
        for (const DataLvls& mode : *data.lvlData) modes.push_back({{"lvlStars", bytesJson(mode.lvlStars)}});
        json["lvlData"] = std::move(modes);
    } else {
        json["lvlData"] = nullptr;
    }
    return json.dump();
}

// The record is filled locally and handed out only when the parse and the field checks succeed;
// otherwise why gets the reason. On success why is left untouched.
std::optional<Data> DataClass::StringToData(std::string_view text, std::string* why) {
    std::string problem;
    Data record;
    try {
        if (std::optional<Json> json = platform::parseJson(text, &problem); json && readRecord(*json, record, problem))
            return record;
    } catch (const Json::exception& error) {
        // An error thrown by the JSON library ends as an ordinary refusal with its text as the
        // reason.
        problem = error.what();
    }
    if (why) *why = problem;
    return std::nullopt;
}

}  // namespace data
