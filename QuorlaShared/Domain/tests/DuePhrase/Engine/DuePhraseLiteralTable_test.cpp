#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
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

// The same with every locale's rule literals, corpus words and edge pieces in one table, growing
// locale by locale, on texts made of them.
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
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
