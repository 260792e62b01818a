// Parsing never throws and keeps field order; dumping survives text that is not UTF-8.
#include "platform/storage/json.h"

#include <gtest/gtest.h>

namespace platform {

TEST(Json, BadTextYieldsNulloptWithAReason) {
    for (const char* text : {"", "   ", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "'single'"}) {
        std::string error;
        EXPECT_FALSE(parseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(parseJson("{").has_value());  // no error sink needed
}

TEST(Json, KeepsFieldOrderThroughCompactText) {
    auto document = parseJson(R"({ "zeta": 1, "alpha": [true, null], "mid": {"b": "x", "a": 2.5} })");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(dumpJson(*document), R"({"zeta":1,"alpha":[true,null],"mid":{"b":"x","a":2.5}})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json document = {{"name", std::string("ok\xff\xfe")}};
    std::string text = dumpJson(document);
    auto back = parseJson(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ((*back)["name"].get<std::string>(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace platform
