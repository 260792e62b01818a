// Parsing never throws and keeps field order; dumping survives text that is not UTF-8.
#include "platform/storage/json.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

namespace platform {

TEST(Json, BadTextYieldsNulloptWithAReason) {
    for (const char* text : {"", "   ", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "'single'"}) {
        std::string error;
        EXPECT_FALSE(parseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(parseJson("{").has_value());  // no error sink needed
}

TEST(Json, DeepNestingIsRefusedBeforeADocumentIsBuilt) {
    // Deep enough to exhaust the stack if it became a document and was copied.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(parseJson(deep, &error).has_value());
    EXPECT_EQ(error, "nested deeper than 256");
    EXPECT_FALSE(parseJson(std::string(100000, '{'), &error).has_value());  // unclosed as well
    EXPECT_EQ(error, "nested deeper than 256");

    // Exactly the limit is fine, and brackets inside texts (escaped quotes too) are not nesting.
    EXPECT_TRUE(parseJson(std::string(256, '[') + std::string(256, ']')).has_value());
    const std::string brackets = "[\"\\\"" + std::string(1000, '[') + "\"]";
    auto inText = parseJson(brackets, &error);
    ASSERT_TRUE(inText.has_value()) << error;
    EXPECT_EQ((*inText)[0].get<std::string>().size(), 1001u);
}

TEST(Json, TextOverTheSizeLimitIsRefused) {
    std::string error;
    EXPECT_FALSE(parseJson("[1, 2, 3]", &error, {.maxBytes = 8}).has_value());
    EXPECT_EQ(error, "larger than 8 bytes");
    EXPECT_FALSE(parseJson(std::string((size_t{1} << 20) + 1, ' '), &error, {.maxBytes = size_t{1} << 20}).has_value());
    EXPECT_EQ(error, "larger than 1 MB");
    EXPECT_TRUE(parseJson("[1, 2, 3]", &error, {.maxBytes = 9}).has_value());
}

TEST(Json, KeepsFieldOrderThroughCompactText) {
    auto document = parseJson(R"({ "zeta": 1, "alpha": [true, null], "mid": {"b": "x", "a": 2.5} })");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(dumpJson(*document), R"({"zeta":1,"alpha":[true,null],"mid":{"b":"x","a":2.5}})");
}

// An object of many keys is read as the plain parser would read it (its time is in bench/: the
// ordered object's own lookups made that grow with the square of the keys).
TEST(Json, AnObjectOfAHundredThousandKeysKeepsItsOrderAndARepeatedKeyItsFirstPlace) {
    constexpr int kKeys = 100'000;
    std::string text = "{";
    for (int i = kKeys - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += R"("k5": "again", "inner": {"b": 1, "a": 2, "b": 3}})";
    std::string error;
    const std::optional<Json> document = parseJson(text, &error);
    ASSERT_TRUE(document.has_value()) << error;
    ASSERT_EQ(document->size(), static_cast<size_t>(kKeys + 1));
    auto it = document->begin();
    EXPECT_EQ(it.key(), "k99999");
    EXPECT_EQ((*document)["k0"], 0);
    EXPECT_EQ((*document)["k5"], "again") << "the last value";
    EXPECT_EQ(std::next(document->begin(), kKeys - 1 - 5).key(), "k5") << "in the first place";
    EXPECT_EQ(dumpJson((*document)["inner"]), R"({"b":3,"a":2})");
    // The same as the plain parser, repeated keys and all, on a small one.
    const std::string small = R"({"x": [1, {"y": null, "y": false}], "z": 1.5, "x": "last"})";
    EXPECT_EQ(dumpJson(*parseJson(small)), Json::parse(small).dump());
}

TEST(Json, FieldsAppendedInOrderWithoutALookup) {
    Json object;
    for (int i = 0; i < 3; ++i) appendField(object, "f" + std::to_string(2 - i), i);
    EXPECT_EQ(dumpJson(object), R"({"f2":0,"f1":1,"f0":2})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json document = {{"name", std::string("ok\xff\xfe")}};
    std::string text = dumpJson(document);
    auto back = parseJson(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ((*back)["name"].get<std::string>(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace platform
