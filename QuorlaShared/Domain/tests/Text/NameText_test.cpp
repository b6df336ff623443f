/*
 * Checks three clean-up functions for names: one turns each run of line breaks into a single
 * space, the other two trim the ends. The two trims use different character sets, so they cannot
 * be swapped: U+0085 survives trimWhitespace but not trimWhitespaceAndLineBreaks, and U+FEFF the
 * other way round.
 */
#include "Domain/Text/NameText.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

// One row shape serves the three tests, as each function maps one string to another.
struct NameTextCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST(NameTextTest, NormalizeSingleLineNameCollapsesEachLineBreakRun) {
    // A CRLF pair is one run and gives one space. Breaks at the ends also become spaces, which
    // stay because this function does not trim.
    const NameTextCase cases[] = {
        {"run of LF", "a\n\n\nb", "a b"},
        {"CRLF", "a\r\nb", "a b"},
        {"runs at both ends", "\r\nx\u2028", " x "},
        {"tab stays", "a\tb", "a\tb"},
        {"every break scalar", "a\n\v\f\r\u0085\u2028\u2029b", "a b"},
        {"separate runs", "a\nb\u0085c", "a b c"},
        {"spaces are not trimmed", "  a  ", "  a  "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameText::normalizeSingleLineName(c.input), c.expected);
    }
}

TEST(NameTextTest, TrimWhitespaceRemovesOnlyTheSetAtTheEnds) {
    // The long row holds set members in front of x, so one that is not recognised would stop the
    // trim early and show up in the result.
    const NameTextCase cases[] = {
        {"ideographic space and BOM", "\u3000 a b \uFEFF", "a b"},
        {"NEL is not whitespace", "\u0085x", "\u0085x"},
        {"all whitespace", "   ", ""},
        {"empty", "", ""},
        {"inner whitespace stays", "\ta\u2003b\n", "a\u2003b"},
        {"every set member",
         "\t\n\v\f\r \u00A0\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F\u3000\uFEFFx", "x"},
        {"ZWSP is not whitespace", "\u200Bx\u200B", "\u200Bx\u200B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimWhitespace(c.input), c.expected);
    }
}

TEST(NameTextTest, TrimWhitespaceAndLineBreaksRemovesSeparatorsAndNextLine) {
    // Zero-width space is kept by both trims, although it has space in its name.
    const NameTextCase cases[] = {
        {"NEL is a line break", "\u0085x\u0085", "x"},
        {"BOM is not white space", "\uFEFFx", "\uFEFFx"},
        {"ZWSP is not white space", "\u200Bx", "\u200Bx"},
        {"all blank", " \t\r\n", ""},
        {"empty", "", ""},
        {"inner blanks stay", " a \u3000 b ", "a \u3000 b"},
        {"controls, NBSP and category Z",
         "\t\n\v\f\r \u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimWhitespaceAndLineBreaks(c.input), c.expected);
    }
}

}  // namespace
}  // namespace quorla::domain
