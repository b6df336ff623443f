/*
 * Exercises standard padded Base64 in both directions, then sets the lenient decoder against the
 * strict one. Both refuse missing padding and foreign characters by returning nullopt; they differ
 * on unused bits in the last digit, which the strict one wants to be zero.
 */
#include "Domain/Text/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorla::domain {
namespace {

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // The last row regroups FB FF BF into the digits 62, 63, 62, 63, the two that differ from the
    // URL-safe alphabet.
    const std::vector<Case> cases = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{'f', 'o', 'o', 'b'}, "Zm9vYg=="},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);

        EXPECT_EQ(encodeBase64(each.bytes), each.text);
        EXPECT_EQ(decodeBase64(each.text), each.bytes);
    }
}

TEST(Base64Test, RefusesTextThatIsNotPaddedBase64) {
    for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-_", "Zm 9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(decodeBase64(text), std::nullopt);
    }
}

TEST(Base64Test, StrictDecodingRefusesSpareBitsTheLenientOneIgnores) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::uint8_t>> strict;
    };
    // In Zg== the g is 32 (100000), whose low four bits are unused and zero; h is 33, so Zh== sets
    // a spare bit.
    const std::vector<Case> cases = {
        {"Zg==", std::vector<std::uint8_t>{'f'}},
        {"Zm9v", std::vector<std::uint8_t>{'f', 'o', 'o'}},
        {"", std::vector<std::uint8_t>{}},
        {"Zh==", std::nullopt},
        {"Zm9=", std::nullopt},
        {"Zg", std::nullopt},
        {" Zm9v", std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);

        EXPECT_EQ(decodeStrictBase64(each.text), each.strict);
    }
    EXPECT_EQ(decodeBase64("Zh=="), (std::vector<std::uint8_t>{'f'}));
}

}  // namespace
}  // namespace quorla::domain
