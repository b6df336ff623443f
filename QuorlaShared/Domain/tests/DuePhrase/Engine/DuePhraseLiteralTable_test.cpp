#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseGeneratedTexts.h"

namespace quorla::domain {
namespace {

// The table's answer for `text` against a plain search from the end for every literal: the last
// starts, and the literals found, each once.
void expectLastStarts(const DuePhraseLiteralTable& table,
                      const std::vector<std::u16string>& literals, std::u16string_view text) {
    std::vector<int32_t> starts{7};
    std::vector<std::uint32_t> found{7};

    table.lastStarts(text, starts, found);

    ASSERT_EQ(starts.size(), literals.size());
    std::vector<std::uint32_t> expectedFound;
    for (std::uint32_t number = 0; number < literals.size(); ++number) {
        const auto last = text.rfind(literals[number]);
        EXPECT_EQ(starts[number], last == std::u16string::npos ? -1 : static_cast<int>(last))
            << "literal " << number;
        if (last != std::u16string::npos) {
            expectedFound.push_back(number);
        }
    }
    std::ranges::sort(found);
    EXPECT_EQ(found, expectedFound);
}

// One pass finds, for every literal, the last start a plain search from the end finds: with
// literals that share prefixes, contain each other, overlap themselves, or hold a surrogate pair,
// and with none at all.
TEST(DuePhraseLiteralTableTest, FindsTheLastStartOfEveryLiteral) {
    const std::vector<std::u16string> literals{u"a",  u"ab",   u"abc", u"bc",    u"aa",
                                               u"😀x", u"明日", u"日",  u"manha", u"bcab"};
    const std::u16string texts[] = {u"",          u"abc",    u"aaa",       u"xabcabx",
                                    u"amanha 😀x", u"明日明", u"bcbcbc",    u"😀 x 明 日",
                                    u"zzz",       u"bcabc",  u"abcabcbcab"};
    const DuePhraseLiteralTable table(literals);
    const DuePhraseLiteralTable empty;
    for (const auto& text : texts) {
        SCOPED_TRACE(fromUtf16(text));
        expectLastStarts(table, literals, text);
        expectLastStarts(empty, {}, text);
    }
}

// The ends of literals in `text` as forEachEnd and forEachEndInAnyOrder visit them, each sorted.
void expectSameEnds(const DuePhraseLiteralTable& table, std::u16string_view text) {
    using Ends = std::vector<std::pair<std::uint32_t, std::size_t>>;
    Ends inOrder;
    table.forEachEnd(
        text, [&](std::uint32_t state, std::size_t index) { inOrder.emplace_back(state, index); });
    Ends anyOrder;
    table.forEachEndInAnyOrder(
        text, [&](std::uint32_t state, std::size_t index) { anyOrder.emplace_back(state, index); });
    std::ranges::sort(anyOrder);
    std::ranges::sort(inOrder);
    EXPECT_EQ(anyOrder, inOrder);
}

// Read in two halves at once, a text has the ends it has read in one go: short texts read whole,
// texts just long enough to be halved, and literals lying across the middle, at either end, or
// overlapping there, however long the text.
TEST(DuePhraseLiteralTableTest, ReadsTheSameEndsInAnyOrderAsInTextOrder) {
    const std::vector<std::u16string> literals{u"a",     u"ab",   u"abc",  u"bc",       u"aa",
                                               u"manha", u"bcab", u"明日", u"xyzxyzxyz"};
    const DuePhraseLiteralTable table(literals);
    std::vector<std::u16string> texts{u"", u"abc", u"amanha bcab"};
    for (std::size_t filler = 0; filler < 60; filler += 3) {
        const std::u16string before(filler, u'.');
        const std::u16string after(60 - filler, u'-');
        texts.push_back(before + u"xyzxyzxyz" + after);
        texts.push_back(before + u"amanha" + after + u"abc");
        texts.push_back(u"bcab" + before + u"aaa明日" + after);
        texts.push_back(before + u"xyzxyzxyzxyzxyz" + before);
    }
    for (std::size_t length = 0; length < 80; ++length) {
        std::u16string text;
        for (std::size_t index = 0; index < length; ++index) {
            text += u"abcxyz明 "[index % 8];
        }
        texts.push_back(text);
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(fromUtf16(text));
        expectSameEnds(table, text);
    }
}

// The same with every locale's rule literals, corpus words and edge pieces in one table, growing
// locale by locale, on texts made of them, whose ends are also the same read in any order.
TEST(DuePhraseLiteralTableTest, FindsEveryLocaleLiteralInGeneratedTexts) {
    std::vector<std::u16string> literals;
    std::set<std::u16string> seen;
    for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        for (const auto& piece : duePhraseTextPieces(locale)) {
            if (seen.insert(piece).second) {
                literals.push_back(piece);
            }
        }
        const DuePhraseLiteralTable table(literals);
        for (const auto& text : generatedDuePhraseTexts(locale, 150)) {
            SCOPED_TRACE(fromUtf16(text));
            expectLastStarts(table, literals, text);
            expectSameEnds(table, text);
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
