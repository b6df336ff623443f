#include "Domain/DuePhrase/Engine/DuePhraseMatchGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"

namespace quorla::domain {
namespace {

// Groups compare and read as a map of them does, whatever order they were added in, and the first
// of two groups with one name stays.
TEST(DuePhraseMatchGroupsTest, ReadsAsAMapWhateverTheOrderOfAdding) {
    DuePhraseMatchGroups added;
    added.emplace("minute", u"30");
    added.emplace("hour", u"9");
    added.emplace("meridiem", u"pm");
    added.emplace("hour", u"10");

    const DuePhraseMatchGroups written{{"hour", u"9"}, {"meridiem", u"pm"}, {"minute", u"30"}};
    const DuePhraseMatchGroups mapped(std::map<std::string, std::u16string, std::less<>>{
        {"meridiem", u"pm"}, {"minute", u"30"}, {"hour", u"9"}});

    EXPECT_EQ(added, written);
    EXPECT_EQ(added, mapped);
    EXPECT_EQ(added.size(), 3U);
    EXPECT_EQ(added.at("hour"), u"9");
    EXPECT_EQ(added.find("meridiem")->second, u"pm");
    EXPECT_EQ(added.find("half"), added.end());
    EXPECT_THROW(static_cast<void>(added.at("half")), std::out_of_range);
    EXPECT_NE(added, (DuePhraseMatchGroups{{"hour", u"9"}, {"minute", u"30"}}));
}

// A list emptied and filled again, in any order and with fewer or more groups than it held, reads
// and compares as a fresh list of the same groups: what it kept from before never shows.
TEST(DuePhraseMatchGroupsTest, RefilledListReadsAsAFreshOne) {
    using Added = std::vector<std::pair<std::string, std::u16string>>;
    const Added fills[] = {
        {{"minute", u"30"}, {"hour", u"9"}, {"meridiem", u"afternoon"}, {"lead", u"at"}},
        {{"hour", u"10"}},
        {{"weekday", u"monday"}, {"hour", u"7"}, {"hour", u"8"}, {"day", u"3"}},
        {},
        {{"b", u"a longer text than any before it"}, {"a", u"1"}, {"c", u"2"}, {"a", u"3"}},
        {{"meridiem", u"pm"}, {"minute", u"05"}},
    };
    DuePhraseMatchGroups refilled;
    for (const auto& fill : fills) {
        SCOPED_TRACE(fill.size());
        refilled.clear();
        DuePhraseMatchGroups fresh;
        std::map<std::string, std::u16string, std::less<>> firsts;
        for (const auto& [name, text] : fill) {
            refilled.emplace(name, text);
            fresh.emplace(name, text);
            firsts.emplace(name, text);
        }
        EXPECT_EQ(refilled, fresh);
        EXPECT_EQ(refilled, DuePhraseMatchGroups(firsts));
        EXPECT_EQ(refilled.size(), firsts.size());
        EXPECT_EQ(refilled.empty(), firsts.empty());
        EXPECT_EQ(std::vector(refilled.begin(), refilled.end()),
                  (std::vector<DuePhraseMatchGroups::value_type>(firsts.begin(), firsts.end())));
        for (const auto& [name, text] : firsts) {
            EXPECT_EQ(refilled.at(name), text);
        }
        EXPECT_EQ(refilled.find("none"), refilled.end());
    }
}

// Groups appended in order of name into a list refilled again and again, names and texts longer
// or shorter than the storage its entries kept, read as a fresh list of them added by emplace.
TEST(DuePhraseMatchGroupsTest, AppendedGroupsReadAsEmplacedOnes) {
    using Added = std::vector<std::pair<std::string, std::u16string>>;
    const Added fills[] = {
        {{"hour", u"9"}, {"minute", u"30"}},
        {{"hour", u"a longer text than the storage kept"}, {"minute", u"05"}},
        {{"a group name longer than short strings hold", u"x"}, {"b", u"seven u"}},
        {{"day", u"3"}},
        {{"day", u"eight un"}, {"hour", u"twenty-three units of te"}, {"weekday", u"monday"}},
        {},
        {{"half", u"meia"}, {"hour", u"tres"}, {"lead", u"as"}, {"minute", u""}},
    };
    DuePhraseMatchGroups refilled;
    for (const auto& fill : fills) {
        SCOPED_TRACE(fill.size());
        refilled.clear();
        DuePhraseMatchGroups fresh;
        for (const auto& [name, text] : fill) {
            refilled.append(name, text);
            fresh.emplace(name, text);
        }
        EXPECT_EQ(refilled, fresh);
        EXPECT_EQ(std::vector(refilled.begin(), refilled.end()), fill);
    }
}

// A match filled into one that held another keeps none of the earlier groups, whether anchored or
// searched for.
TEST(DuePhraseMatchGroupsTest, MatchIntoAnEarlierMatchGivesWhatAFreshOneGives) {
    const std::string_view written = R"((?<hour>\d+)(?::(?<minute>\d\d))?(?<pm>pm)?)";
    const DuePhrasePattern::Prepared pattern(written);
    DuePhrasePattern::Match anchored;
    DuePhrasePattern::Match searched;
    for (const std::u16string text : {u"x 9:30pm", u"x 10", u"x 7pm", u"x 8:15"}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));

        ASSERT_TRUE(DuePhrasePattern::matchAt(pattern, text, 2, anchored));
        ASSERT_TRUE(DuePhrasePattern::searchNonEmpty(pattern, text, 0, searched));

        EXPECT_EQ(std::optional(anchored), DuePhrasePattern::matchAt(pattern, text, 2));
        EXPECT_EQ(std::optional(searched), DuePhrasePattern::search(written, text, 0));
    }
    EXPECT_FALSE(DuePhrasePattern::matchAt(pattern, u"x y", 2, anchored));
    EXPECT_FALSE(DuePhrasePattern::searchNonEmpty(pattern, u"x y", 0, searched));
}

}  // namespace
}  // namespace quorla::domain
