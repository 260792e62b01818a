// Base64 both ways: the RFC 4648 vectors, the record's own arrays, and the texts it refuses.
#include <gtest/gtest.h>

#include "data/base64.h"

namespace data {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheKnownVectors) {
    // The lengths cover each padding: one byte left over gives "==", two give "=", and a full
    // group of three gives none. The last case uses the alphabet's final two characters, + and /.
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {bytesOf(""), ""},
        {bytesOf("f"), "Zg=="},
        {bytesOf("fo"), "Zm8="},
        {bytesOf("foo"), "Zm9v"},
        {bytesOf("foob"), "Zm9vYg=="},
        {bytesOf("fooba"), "Zm9vYmE="},
        {bytesOf("foobar"), "Zm9vYmFy"},
        {{1, 2}, "AQI="},
        {{3, 2, 3}, "AwID"},
        {{0xfb, 0xff, 0xfe}, "+//+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes);
    }
}

TEST(Base64, RefusesBadCharactersAndBadPadding) {
    // Among these are lengths that are not a multiple of four, padding before the end, the
    // URL-safe '-', and whitespace. Refused texts give nullopt, never the bytes read so far.
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v=", "Zg==Zm8=", "Zm=v", "Zm9-", "Zm9v\n", "====", "Zm 9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64Decode(text), std::nullopt);
    }
}

}  // namespace
}  // namespace data
