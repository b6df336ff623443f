/*
 * Exercises the conversions between UTF-8, scalars and UTF-16, and the operations built on them:
 * counting, cutting, validation, ordering and NFC. Ill-formed input is a normal case here: the
 * conversions turn it into U+FFFD instead of failing, while isWellFormedUtf8 reports it. Ordering
 * follows UTF-16 code units, which is not the byte order of UTF-8 above the BMP.
 */
#include "Domain/Text/UnicodeText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorla::domain {
namespace {

// The three lengths of a text differ. U+1F44D is four UTF-8 bytes, one scalar and two UTF-16
// units, while U+3042 is three bytes but one unit.
TEST(UnicodeTextTest, CountsScalarsAndUtf16Units) {
    EXPECT_EQ(scalarCount(""), 0U);
    EXPECT_EQ(scalarCount("e\u0301"), 2U);
    EXPECT_EQ(scalarCount("\U0001F44D"), 1U);
    EXPECT_EQ(utf16Length("\U0001F44D"), 2U);
    EXPECT_EQ(utf16Length("a\u00E9\u3042"), 3U);
}

TEST(UnicodeTextTest, RoundTripsScalarsAndUtf16) {
    // The four characters take one, two, three and four bytes in UTF-8, so each sequence length is
    // converted both ways.
    const std::string text = "a\u00E9\u3042\U0001F600";

    EXPECT_EQ(toScalars(text), U"a\u00E9\u3042\U0001F600");
    EXPECT_EQ(fromScalars(toScalars(text)), text);
    EXPECT_EQ(toUtf16(text), u"a\u00E9\u3042\U0001F600");
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
}

// The UTF-16 form holds every scalar as decoded one by one, ill-formed bytes as U+FFFD, however
// ASCII and other text mix: also every two- and three-byte lead with trail bytes and look-alikes
// at the edges of the well-formed ranges. Every prefix of each is read as a view into the whole,
// so a byte after the end that would change the result is there to be misread. Filling a string
// that holds an earlier text gives the same.
TEST(UnicodeTextTest, Utf16HoldsEveryDecodedScalar) {
    std::vector<std::string> texts{"",
                                   "plain ascii",
                                   "\U0001F600",
                                   "a\U0001F600b\u00E9",
                                   "\xF0\x9F\x98",
                                   "x\xFF\xFEy",
                                   "\xE3\x81"
                                   "a",
                                   "\xED\xA0\x80z",
                                   "\U0010FFFF\U00010000",
                                   "eight ascii then \u00E9, seven\u3042and more ascii after it"};
    // C0 and C1 never start a valid sequence, and 80 is a trail byte with no lead. E0 needs a
    // second byte of at least A0 and ED one of at most 9F, so the trails 9F and A0 fall on either
    // side of both limits. With 12 leads and 7 trails in two places this adds 588 texts.
    const std::string leads = "\xC0\xC1\xC2\xDF\xE0\xE1\xEC\xED\xEE\xEF\xF0\x80";
    const std::string trails = "A\x7F\x80\x9F\xA0\xBF\xC0";
    for (const char lead : leads) {
        for (const char first : trails) {
            for (const char second : trails) {
                texts.push_back(std::string("a") + lead + first + second + "z");
            }
        }
    }
    // Declared outside the loops so that each fill meets the units left by the one before. The
    // first prefix is empty, so this starting text has to vanish at once.
    std::u16string reused = u"an earlier text, longer than most";
    for (const auto& text : texts) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            const std::string_view prefix = std::string_view(text).substr(0, cut);
            SCOPED_TRACE(std::string(prefix));
            std::u16string expected;
            for (const char32_t scalar : toScalars(prefix)) {
                // The expected units are worked out here, apart from toUtf16. For U+1F600 the
                // offset is F600: its upper bits give D800 + 3D = D83D and its low ten bits DC00 +
                // 200 = DE00.
                if (scalar > 0xFFFF) {
                    expected.push_back(static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10)));
                    expected.push_back(
                        static_cast<char16_t>(0xDC00 + ((scalar - 0x10000) & 0x3FF)));
                } else {
                    expected.push_back(static_cast<char16_t>(scalar));
                }
            }
            EXPECT_EQ(toUtf16(prefix), expected);
            toUtf16(prefix, reused);
            EXPECT_EQ(reused, expected);
        }
    }
}

// The limit counts scalars after decoding, so a combining accent uses up one of its own and can be
// cut from its letter. That is the difference from firstGraphemes.
TEST(UnicodeTextTest, FirstScalarsCutsByScalarAndMendsIllFormedInput) {
    EXPECT_EQ(firstScalars("e\u0301\U0001F600x", 3), "e\u0301\U0001F600");
    EXPECT_EQ(firstScalars("ab", 5), "ab");
    EXPECT_EQ(firstScalars("ab", 0), "");
    // The replaced byte counts as one scalar: a, U+FFFD and b make three.
    EXPECT_EQ(firstScalars("a\xFF"
                           "bc",
                           3),
              "a\uFFFDb");
}

TEST(UnicodeTextTest, ReplacesIllFormedInputWithReplacementCharacter) {
    EXPECT_EQ(toScalars("a\xFF"
                        "b"),
              U"a\uFFFDb");
    // The two bytes begin one three-byte sequence that is cut short, and together they give one
    // U+FFFD, not two.
    EXPECT_EQ(toScalars("\xE3\x81"), U"\uFFFD");
    EXPECT_EQ(fromUtf16(std::u16string(1, u'\xD800')), "\uFFFD");
    std::string encoded;
    // A surrogate is not a scalar value and has no UTF-8 form, so appending it writes the
    // replacement character.
    appendScalar(encoded, 0xD800);
    EXPECT_EQ(encoded, "\uFFFD");
}

TEST(UnicodeTextTest, TellsWellFormedUtf8FromIllFormedBytes) {
    struct Case {
        std::string_view name;
        std::string bytes;
        bool wellFormed;
    };
    // The refused rows have different causes. C0 AF would spell a slash (2F) in two bytes where
    // one is enough, ED A0 80 would give the surrogate D800, and F4 90 80 80 would give 110000,
    // one past the highest scalar.
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"every length of sequence", "a\u00E9\u3042\U0001F600", true},
        {"highest scalar", "\U0010FFFF", true},
        {"stray trail byte", "a\x80", false},
        {"cut sequence", "\xE3\x81", false},
        {"over-long slash", "\xC0\xAF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"byte never used", "\xFF", false},
    };
    for (const auto& [name, bytes, wellFormed] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(isWellFormedUtf8(bytes), wellFormed);
    }
}

TEST(UnicodeTextTest, Utf16PrecedenceDiffersFromByteOrderAboveBmp) {
    // U+FF61 is one unit 0xFF61; U+1F600 starts with the surrogate 0xD83D, which is smaller,
    // while its UTF-8 bytes (F0...) sort after U+FF61's (EF...).
    EXPECT_TRUE(utf16CodeUnitsPrecede("\U0001F600", "\uFF61"));
    EXPECT_FALSE(utf16CodeUnitsPrecede("\uFF61", "\U0001F600"));
    // Strings compare their chars as unsigned bytes, so EF sorts before F0 even where char is
    // signed. This is the reverse of the UTF-16 result above.
    EXPECT_LT(std::string("\uFF61"), std::string("\U0001F600"));

    // A proper prefix comes first, and equal texts do not precede each other, as a strict ordering
    // for sorting requires.
    EXPECT_TRUE(utf16CodeUnitsPrecede("a", "ab"));
    EXPECT_FALSE(utf16CodeUnitsPrecede("ab", "a"));
    EXPECT_FALSE(utf16CodeUnitsPrecede("a", "a"));
    EXPECT_TRUE(utf16CodeUnitsPrecede("", "a"));
    EXPECT_FALSE(utf16CodeUnitsPrecede("", ""));
}

TEST(UnicodeTextTest, Utf16PrecedenceAfterASharedPrefixAndInsideOneCodePoint) {
    struct Case {
        const char* a;
        const char* b;
        bool precedes;
    };
    // Surrogate units lie between U+D7FF and U+E000, so those two neighbours keep their byte order
    // while an emoji moves ahead of U+FF61. U+1F601 and U+1F600 share the high unit D83D and are
    // decided by the low units DE01 and DE00.
    for (const Case& test : std::vector<Case>{
             {"k\u00E9a", "k\u00E9b", true},
             // C3 A9 against C3 AA: the difference is in a continuation byte.
             {"\u00EA", "\u00E9", false},
             {"\uD7FF", "\uE000", true},
             {"\uFF62", "\uFF61", false},
             {"x\U0001F600y", "x\uFF61", true},
             {"x\uFF61", "x\U0001F600", false},
             {"\U0001F601", "\U0001F600", false},
         }) {
        SCOPED_TRACE(std::string(test.a) + " " + test.b);
        EXPECT_EQ(utf16CodeUnitsPrecede(test.a, test.b), test.precedes);
    }
}

// isNfc is the shortcut toNfc takes, so it must hold exactly where toNfc changes nothing.
TEST(UnicodeTextTest, TextIsInNfcExactlyWhenNormalisingLeavesItsBytes) {
    struct Case {
        const char* name;
        std::string text;
        bool normal;
    };
    // The ligature and the full-width letter have only compatibility mappings, which NFC leaves
    // alone. The angstrom sign becomes U+00C5. In the row with marks, U+0323 has a lower combining
    // class than U+0302 and must come first. Ill-formed bytes do not count as normal, because
    // normalising does not leave them in place.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "report.pdf", true},
        {"composed letter", "caf\u00E9", true},
        {"composed script", "\u5831\u544A\u66F8", true},
        {"Hangul syllable", "\uD55C", true},
        {"compatibility ligature", "\uFB01", true},
        {"full-width letter", "\uFF41", true},
        {"emoji", "\U0001F600", true},
        {"decomposed letter", "cafe\u0301", false},
        {"Hangul jamo", "\u1112\u1161\u11AB", false},
        {"angstrom sign", "\u212B", false},
        {"marks out of order", "a\u0302\u0323", false},
        {"ill-formed byte", "a\xC3", false},
        {"surrogate bytes", "\xED\xA0\x80", false},
        {"over-long slash", "\xC0\xAF", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Both functions are held to the same flag, so a shortcut that says yes too readily, and
        // would leave text unnormalised, fails here.
        EXPECT_EQ(isNfc(row.text), row.normal);
        EXPECT_EQ(toNfc(row.text) == row.text, row.normal);
    }
}

// Canonical equivalence joins different spellings of the same character, not similar-looking text
// or letters that differ in case.
TEST(UnicodeTextTest, CanonicalEquivalenceComparesNfcForms) {
    EXPECT_EQ(toNfc("e\u0301"), "\u00E9");
    EXPECT_TRUE(canonicallyEquivalent("e\u0301", "\u00E9"));
    EXPECT_FALSE(canonicallyEquivalent("\uFB01", "fi"));  // compatibility only, not canonical
    EXPECT_FALSE(canonicallyEquivalent("a", "A"));
}

}  // namespace
}  // namespace quorla::domain
