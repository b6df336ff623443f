/*
 * Pins down two checks on unpadded URL-safe Base64: which single bytes are digits, and whether a
 * text is the canonical spelling of a given number of bytes. The second check weighs length,
 * alphabet and the unused low bits of the last digit, so the rows cover each of these for several
 * byte counts.
 */
#include "Domain/Text/Base64Url.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

TEST(Base64UrlTest, DigitsAreTheUrlSafeAlphabetOnly) {
    const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The counter is an int because a signed char could not reach 128 and the loop would not end.
    for (int byte = -128; byte < 128; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        EXPECT_EQ(isBase64UrlDigit(c), alphabet.find(c) != std::string_view::npos);
    }
}

TEST(Base64UrlTest, AcceptsOnlyTheCanonicalTextOfTheByteCount) {
    // 16 bytes are 128 bits: 21 digits carry 126, so the 22nd holds 2 bits and 4 spare ones that
    // must be zero. A (0) and w (48, 110000) pass, B (1) does not. For 32 bytes the 43rd digit has
    // 2 spare bits, so E (4) passes and F (5) fails.
    const std::string digits21(21, 'a');
    const std::string digits42(42, 'Z');
    struct Case {
        const char* name;
        std::string text;
        std::size_t byteCount;
        bool canonical;
    };
    const Case cases[] = {
        {"16 bytes ending A", digits21 + "A", 16, true},
        {"16 bytes ending w", digits21 + "w", 16, true},
        {"16 bytes ending B (spare bit set)", digits21 + "B", 16, false},
        {"16 bytes ending _ (spare bits set)", digits21 + "_", 16, false},
        {"16 bytes, one digit short", digits21, 16, false},
        {"16 bytes, padded", digits21 + "A==", 16, false},
        {"16 bytes with +", "+" + digits21.substr(1) + "A", 16, false},
        {"16 bytes with /", digits21.substr(1) + "/A", 16, false},
        {"32 bytes ending 8", digits42 + "8", 32, true},
        {"32 bytes ending E", digits42 + "E", 32, true},
        {"32 bytes ending F (spare bit set)", digits42 + "F", 32, false},
        {"32 bytes, one digit long", digits42 + "AA", 32, false},
        {"3 bytes, no spare bits", "-_-_", 3, true},
        {"no bytes", "", 0, true},
        {"non-ASCII", std::string(20, 'a') + "\xC3\x81", 16, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(isCanonicalUnpaddedBase64Url(each.text, each.byteCount), each.canonical);
    }
}

}  // namespace
}  // namespace quorla::domain
