/*
 * Compares encodeJSONRPC with nlohmann's own dump, which serves as the reference, so no expected
 * text is written out. The inputs are chosen values, all 65536 two-byte strings and a sample of
 * Unicode scalars.
 */
#include "LocalMCP/LocalMCPJSONRPCMessage.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::local_mcp {
namespace {

// The compact text nlohmann itself writes, ill-formed UTF-8 replaced.
std::string dumped(const nlohmann::json& value) {
    // The -1 asks for one line without indentation. By default dump() throws on ill-formed UTF-8;
    // `replace` writes U+FFFD instead, which the broken strings below need.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(LocalMCPJSONRPCMessageTest, EncodesLoneValuesAsTheSerializerWritesThem) {
    struct Case {
        const char* name;
        nlohmann::json value;
    };
    // The length 8 in the controls case includes the final NUL.
    const Case cases[] = {
        {"empty string", ""},
        {"forwarded id", "quorla-0F6E5D4C-3B2A-4190-8F7E-6D5C4B3A2910-17"},
        {"slash and delete", "a / b \x7F"},
        {"quote and backslash", R"({"a":"b\\c"})"},
        {"named and numbered controls", std::string("\b\f\n\r\t\x01\x1F\0", 8)},
        {"two, three and four bytes", "\u00E9 \u20AC \U0001F436 \U0010FFFF"},
        {"stray trail byte", "a\x80z"},
        {"truncated sequence at the end", "ab\xE2\x82"},
        {"over-long form", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"zero", 0},
        {"negative", -17},
        {"smallest integer", std::numeric_limits<std::int64_t>::min()},
        {"largest integer", std::numeric_limits<std::int64_t>::max()},
        {"largest unsigned", std::numeric_limits<std::uint64_t>::max()},
        {"fraction", 2.5},
        {"null", nullptr},
        {"object", {{"id", 1}, {"name", "a\x80"}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(encodeJSONRPC(each.value), dumped(each.value));
    }
}

TEST(LocalMCPJSONRPCMessageTest, EncodesEveryTwoByteStringAsTheSerializerWritesIt) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const nlohmann::json value =
                std::string{static_cast<char>(first), static_cast<char>(second)};

            // Stops at the first mismatch, as one fault could otherwise report thousands of pairs.
            ASSERT_EQ(encodeJSONRPC(value), dumped(value)) << "bytes " << first << " " << second;
        }
    }
}

TEST(LocalMCPJSONRPCMessageTest, EncodesScalarsOfEveryLengthAsTheSerializerWritesThem) {
    // Both sides of each change in encoded length, such as 0x7F (one byte) and 0x80 (two), and
    // both neighbours of the surrogate range.
    std::vector<char32_t> scalars{0x7F,   0x80,   0x7FF,   0x800,   0xD7FF,
                                  0xE000, 0xFFFF, 0x10000, 0x10FFFF};
    // Every seventh scalar besides the ends of each encoded length.
    for (char32_t scalar = 0; scalar <= 0x10FFFF; scalar += 7) {
        // Surrogates are not scalars and have no valid UTF-8 form.
        if (scalar < 0xD800 || scalar > 0xDFFF) {
            scalars.push_back(scalar);
        }
    }
    for (const char32_t scalar : scalars) {
        // The quote needs an escape, so each scalar is encoded after text that cannot be copied as
        // it stands.
        std::string text = "\"";
        domain::appendScalar(text, scalar);
        const nlohmann::json value = text;

        ASSERT_EQ(encodeJSONRPC(value), dumped(value)) << "U+" << std::hex << std::uint32_t{scalar};
    }
}

}  // namespace
}  // namespace quorla::local_mcp
