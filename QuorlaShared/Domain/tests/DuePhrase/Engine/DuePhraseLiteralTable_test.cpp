#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::domain {
namespace {

// One pass finds, for every literal, the last start a plain search from the end finds: with
// literals that share prefixes, contain each other, overlap themselves, or hold a surrogate pair.
TEST(DuePhraseLiteralTableTest, FindsTheLastStartOfEveryLiteral) {
    const std::vector<std::u16string> literals{u"a",  u"ab",   u"abc", u"bc",   u"aa",
                                               u"😀x", u"明日", u"日",  u"manha"};
    DuePhraseLiteralTable table;
    for (std::size_t index = 0; index < literals.size(); ++index) {
        EXPECT_EQ(table.add(literals[index]), index);
    }
    EXPECT_EQ(table.add(u"ab"), 1U);

    const std::u16string texts[] = {u"",       u"abc",    u"aaa",       u"xabcabx", u"amanha 😀x",
                                    u"明日明", u"bcbcbc", u"😀 x 明 日", u"zzz"};
    for (const auto& text : texts) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const auto starts = table.lastStarts(text);
        ASSERT_EQ(starts.size(), literals.size());
        for (std::size_t index = 0; index < literals.size(); ++index) {
            const auto found = text.rfind(literals[index]);
            EXPECT_EQ(starts[index], found == std::u16string::npos ? -1 : static_cast<int>(found))
                << "literal " << index;
        }
    }
}

}  // namespace
}  // namespace quorla::domain
