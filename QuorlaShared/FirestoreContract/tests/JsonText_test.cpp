/*
 * Checks the low-level JSON text writers: numbers, string literals, and the function that tells a
 * literal's size without writing it. Tables fix the exact output for chosen inputs, and seeded
 * random inputs then test two general rules: a written number reads back to the same value, and
 * the predicted size equals the bytes written. The seeds are constant, so a failure repeats on the
 * next run.
 */
#include "FirestoreContract/JsonText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quorla::firestore {
namespace {

std::string numberText(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

std::string literal(std::string_view text) {
    std::string out;
    appendJsonStringLiteral(out, text);
    return out;
}

TEST(JsonTextTest, WritesWholeNumbersAsPlainDigitsAndOthersShortest) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole numbers are still plain digits at 2^54 (18014398509481984) but use an exponent at
    // 2^55. Small fractions switch between 0.0001 and 0.00001. Negative zero loses its sign, and
    // other values get the fewest digits that still read back exactly.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {-3.0, "-3"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1e15, "1000000000000000"},
        {9007199254740991.0, "9007199254740991"},
        {9007199254740992.0, "9007199254740992"},
        {18014398509481984.0, "18014398509481984"},
        {36028797018963968.0, "3.602879701896397e+16"},
        {9223372036854775808.0, "9.223372036854776e+18"},
        {0.0001, "0.0001"},
        {-0.00012, "-0.00012"},
        {0.00001, "1e-05"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.value), c.text);
    }
}

TEST(JsonTextTest, EveryWrittenNumberReadsBackExactly) {
    std::mt19937_64 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        double value = 0;
        // Random bits, not random values, spread the samples over all exponents, including very
        // small and very large ones. About one pattern in 2048 is infinite or NaN and is skipped
        // below.
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = numberText(value);
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        // Parsing stops quietly at the first character it cannot use, so the end pointer must show
        // that the whole text was consumed.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(back, value) << text;
    }
}

TEST(JsonTextTest, EscapesQuotesBackslashesAndControlsButNotSlashes) {
    EXPECT_EQ(literal("a/b"), R"("a/b")");
    EXPECT_EQ(literal("say \"hi\" \\ now"), R"("say \"hi\" \\ now")");
    EXPECT_EQ(literal("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // The explicit length is needed because the text starts with a zero byte, which would
    // otherwise end it. Byte 0x7f is not escaped.
    EXPECT_EQ(literal(std::string("\0\x1f\x7f", 3)), "\"\\u0000\\u001f\x7f\"");
    EXPECT_EQ(literal("\u00E9\u2028\U0001F600"), "\"\u00E9\u2028\U0001F600\"");
}

TEST(JsonTextTest, EscapesSlashesOnlyWhenAsked) {
    std::string out;

    appendJsonStringLiteral(out, "https://a.example/x \"/\"", JsonSlash::escaped);

    EXPECT_EQ(out, R"("https:\/\/a.example\/x \"\/\"")");
}

TEST(JsonTextTest, WritesIllFormedUtf8AsReplacementCharacters) {
    // The literal is split so that "b" is not read as another hex digit of \xFF. The cut-off
    // sequence E3 81 becomes one replacement character, not one for each byte.
    EXPECT_EQ(literal("a\xFF"
                      "b\xE3\x81"),
              "\"a\uFFFDb\uFFFD\"");
}

TEST(JsonTextTest, CountsTheBytesOfEveryLiteralItWrites) {
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "say \"hi\" \\ a/b",
                                      "\b\f\n\r\t",
                                      "\u00E9\u2028\U0001F600",
                                      "a\xFF"
                                      "b\xE3\x81",
                                      "\xED\xA0\x80",
                                      "\xF4\x90\x80\x80",
                                      "\xC0\xAF"};
    for (int byte = 0; byte < 256; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
        // Puts the byte before a continuation byte, so lead bytes are tried too: C3 followed by 80
        // is a valid character, while 41 followed by 80 is not.
        texts.push_back("x" + std::string(1, static_cast<char>(byte)) + "\x80y");
    }
    std::mt19937 random(7);
    for (int text = 0; text < 2000; ++text) {
        std::string bytes(random() % 24, '\0');
        for (char& each : bytes) {
            each = static_cast<char>(random() % 256);
        }
        texts.push_back(std::move(bytes));
    }
    for (const JsonSlash slash : {JsonSlash::plain, JsonSlash::escaped}) {
        for (const std::string& text : texts) {
            std::string written = "before";
            appendJsonStringLiteral(written, text, slash);

            // The 6 is the length of "before". Starting from a filled string also shows that the
            // writer appends and that the size covers the literal alone, quotes included.
            ASSERT_EQ(jsonStringLiteralSize(text, slash), written.size() - 6)
                << "text of " << text.size() << " bytes: " << written;
        }
    }
}

}  // namespace
}  // namespace quorla::firestore
