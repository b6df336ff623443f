/*
 * Pins down the JSON form of an accent preference in both directions: the exact bytes written, the
 * bytes accepted, and the kind of error for everything refused. Most tests are tables of rows run
 * through the encoder or decoder, with two small converters between text and the byte vectors the
 * coder uses. The last tests check the values themselves, since equality, hashing and the allowed
 * colour range must agree with what the JSON can express.
 */
#include "UI/DisplaySettings/AccentPreferenceCoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UI/testing/AccentColorValues.h"

namespace quorla::ui {
namespace {

using testing::accentColor;
using Kind = AccentPreferenceDecodingError::Kind;

// Copies the characters into an owned vector, so the result does not depend on the lifetime of
// `text`. The end comes from size(), not from a terminating zero.
std::vector<std::byte> accentBytes(std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

std::string accentText(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The comparison is by exact text, so it also fixes the layout: no spaces, colour keys in
// alphabetical order although the components are given as red, green, blue, and whole numbers
// written with a decimal part, as in 1.0.
TEST(AccentPreferenceCodingTest, WritesEachCaseAsItsOneKey) {
    struct EncodeRow {
        AccentPreference preference;
        std::string expected;
    };
    const std::vector<EncodeRow> rows = {
        {AccentPreference::preset("rose"), R"({"preset":{"_0":"rose"}})"},
        {AccentPreference::preset("ink"), R"({"preset":{"_0":"ink"}})"},
        {AccentPreference::preset(""), R"({"preset":{"_0":""}})"},
        {AccentPreference::ink(), R"({"ink":{}})"},
        {AccentPreference::srgb(accentColor(1, 0.5, 0)),
         R"({"sRGB":{"_0":{"blue":0.0,"green":0.5,"red":1.0}}})"},
    };
    for (const EncodeRow& row : rows) {
        EXPECT_EQ(accentText(encodeAccentPreference(row.preference)), row.expected);
    }
}

TEST(AccentPreferenceCodingTest, WrittenBytesReadBackEqual) {
    // The components are chosen to expose lost precision: a third, the largest double below 1, and
    // the smallest positive double. A writer that rounded to fewer digits would turn the second
    // into 1.0 and break equality. The preset name that matches no preset shows that names are
    // carried through unchecked.
    const std::vector<AccentPreference> preferences = {
        AccentPreference::preset("orange"),
        AccentPreference::preset("Not a preset \u00E9"),
        AccentPreference::ink(),
        AccentPreference::srgb(accentColor(0.1, 1.0 / 3.0, std::nextafter(1.0, 0.0))),
        AccentPreference::srgb(accentColor(-0.0, std::numeric_limits<double>::denorm_min(), 1)),
    };
    for (const AccentPreference& preference : preferences) {
        const auto bytes = encodeAccentPreference(preference);

        // Comparing the whole decode result with the preference also fails when it holds an error,
        // and the written JSON is then printed.
        EXPECT_EQ(decodeAccentPreference(bytes), preference) << accentText(bytes);
    }
}

TEST(AccentPreferenceCodingTest, ReadsTheOneCaseKeyAndIgnoresOthers) {
    struct ReadRow {
        std::string_view json;
        AccentPreference expected;
    };
    // Exactly one known key must be present; unknown ones are skipped. Key names are
    // case-sensitive, so "Ink" is unknown and leaves "preset" as the single case. Extra members
    // such as "_1", or anything inside the object of "ink", are ignored as well. Whole numbers are
    // accepted as components, in any key order.
    const std::vector<ReadRow> rows = {
        {R"({"preset":{"_0":"rose"}})", AccentPreference::preset("rose")},
        {R"({"preset":{"_0":"rose"},"x":1})", AccentPreference::preset("rose")},
        {R"({"Ink":{},"preset":{"_0":"rose","_1":2}})", AccentPreference::preset("rose")},
        {R"({"ink":{}})", AccentPreference::ink()},
        {R"({"ink":{"_0":"anything"}})", AccentPreference::ink()},
        {R"( {"sRGB":{"_0":{"red":0.2,"green":0.4,"blue":0.8}}} )",
         AccentPreference::srgb(accentColor(0.2, 0.4, 0.8))},
        {R"({"sRGB":{"_0":{"red":1,"green":0,"blue":-0.0}}})",
         AccentPreference::srgb(accentColor(1, 0, 0))},
    };
    for (const ReadRow& row : rows) {
        EXPECT_EQ(decodeAccentPreference(accentBytes(row.json)), row.expected) << row.json;
    }
}

TEST(AccentPreferenceCodingTest, RefusesAnythingElseWithoutThrowing) {
    struct FailureRow {
        std::string_view json;
        Kind kind;
        std::optional<std::string_view> description;
    };
    // The kind tells at which stage decoding stopped. Text that does not parse is malformedJson, a
    // wrong JSON type or key count is typeMismatch, an absent member is keyNotFound, and a
    // well-formed number outside the range, such as 1.2, is dataCorrupted. Unknown keys do not
    // count, so {"x":1} fails with the same message as {}. Neither true nor "0" passes for a
    // number.
    const std::vector<FailureRow> rows = {
        {"", Kind::malformedJson, std::nullopt},
        {R"({"ink":{})", Kind::malformedJson, std::nullopt},
        {"\xFF", Kind::malformedJson, std::nullopt},
        {R"("ink")", Kind::typeMismatch, std::nullopt},
        {R"([{"ink":{}}])", Kind::typeMismatch, std::nullopt},
        {"{}", Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {R"({"x":1})", Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {R"({"preset":{"_0":"rose"},"ink":{}})", Kind::typeMismatch,
         "Invalid number of keys found, expected one."},
        {R"({"ink":[]})", Kind::typeMismatch, std::nullopt},
        {R"({"preset":"rose"})", Kind::typeMismatch, std::nullopt},
        {R"({"preset":{}})", Kind::keyNotFound, std::nullopt},
        {R"({"preset":{"_0":7}})", Kind::typeMismatch, std::nullopt},
        {R"({"sRGB":{"_0":"#FF8000"}})", Kind::typeMismatch, std::nullopt},
        {R"({"sRGB":{"_0":{"red":1,"green":0}}})", Kind::keyNotFound, std::nullopt},
        {R"({"sRGB":{"_0":{"red":1,"green":"0","blue":0}}})", Kind::typeMismatch, std::nullopt},
        {R"({"sRGB":{"_0":{"red":true,"green":0,"blue":0}}})", Kind::typeMismatch, std::nullopt},
        {R"({"sRGB":{"_0":{"red":1.2,"green":0,"blue":0}}})", Kind::dataCorrupted,
         "Invalid sRGB components"},
        {R"({"sRGB":{"_0":{"red":-0.1,"green":0,"blue":0}}})", Kind::dataCorrupted,
         "Invalid sRGB components"},
        // Beyond a double's range the reader refuses the number itself.
        {R"({"sRGB":{"_0":{"red":0,"green":0,"blue":1e400}}})", Kind::malformedJson, std::nullopt},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.json);
        const auto decoded = decodeAccentPreference(accentBytes(row.json));

        // Has to be an assertion that ends the test, because error() below may be read only when
        // there is no value.
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error().kind, row.kind);
        if (row.description) {
            EXPECT_EQ(decoded.error().description, *row.description);
        }
    }
}

// A preset that happens to be named "ink" must not merge with the ink case. The case therefore has
// to take part in equality, in the hash and in the written key, not just the name.
TEST(AccentPreferenceCodingTest, InkPresetAndInkAreDistinctValues) {
    const AccentPreference inkPreset = AccentPreference::preset("ink");
    const AccentPreference ink = AccentPreference::ink();

    EXPECT_NE(inkPreset, ink);
    EXPECT_NE(std::hash<AccentPreference>{}(inkPreset), std::hash<AccentPreference>{}(ink));
    EXPECT_NE(encodeAccentPreference(inkPreset), encodeAccentPreference(ink));
}

TEST(AccentPreferenceCodingTest, ColoursExistOnlyWithinZeroToOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Each bad value is tried in every component while the other two stay valid. NaN compares
    // false with both bounds, so a check that only looks for values below 0 or above 1 would let
    // it through.
    for (const double bad : {-0.1, 1.0000001, nan, infinity, -infinity}) {
        EXPECT_EQ(SRGBAccentColor::make(bad, 0, 0), std::nullopt) << bad;
        EXPECT_EQ(SRGBAccentColor::make(0, bad, 0), std::nullopt) << bad;
        EXPECT_EQ(SRGBAccentColor::make(0, 0, bad), std::nullopt) << bad;
    }
    // Negative zero is within the range because it equals 0. Its bits differ from those of 0, so
    // the hash must not be taken from the raw bits: equal colours have to hash alike to work as
    // keys in hashed containers.
    const auto negativeZero = SRGBAccentColor::make(-0.0, 0, 1);
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_EQ(*negativeZero, accentColor(0, 0, 1));
    EXPECT_EQ(std::hash<SRGBAccentColor>{}(*negativeZero),
              std::hash<SRGBAccentColor>{}(accentColor(0, 0, 1)));
    EXPECT_NE(accentColor(0, 0, 1), accentColor(0, 1, 0));
}

}  // namespace
}  // namespace quorla::ui
