#include "Domain/testing/DuePhraseCorpus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/Text/UnicodeText.h"
#include "DuePhraseCorpusReadings.h"

namespace quorla::domain {
namespace {

std::vector<DuePhraseCandidate> readingsOf(DuePhraseLocale locale, const std::string& title) {
    return DuePhraseLogic::parseDuePhrases({.locale = locale,
                                            .nowMinutes = kDuePhraseCorpusNow,
                                            .text = title,
                                            .today = kDuePhraseCorpusToday});
}

TEST(DuePhraseCorpusTest, EveryTitleReadsAsRecorded) {
    std::istringstream recorded{std::string(kDuePhraseCorpusReadings.substr(1))};
    std::string line;
    for (const auto& locale : duePhraseCorpus()) {
        for (const auto& title : locale.titles) {
            SCOPED_TRACE(std::string(toRawValue(locale.locale)) + " " + title);
            ASSERT_TRUE(std::getline(recorded, line));
            EXPECT_EQ(describeDuePhraseReadings(readingsOf(locale.locale, title)), line);
        }
    }
    EXPECT_FALSE(std::getline(recorded, line)) << "a recorded line without its title: " << line;
}

// The look-alikes and the long title without a phrase follow the six everyday titles; the
// long title with a phrase ends every locale's list.
TEST(DuePhraseCorpusTest, EveryLocaleHasLookAlikesAndLongTitles) {
    for (const auto& locale : duePhraseCorpus()) {
        SCOPED_TRACE(toRawValue(locale.locale));
        ASSERT_EQ(locale.titles.size(), 10U);
        for (std::size_t index = 6; index < 9; ++index) {
            EXPECT_TRUE(readingsOf(locale.locale, locale.titles[index]).empty())
                << locale.titles[index];
        }
        EXPECT_EQ(scalarCount(locale.titles[8]), 200U);
        EXPECT_EQ(scalarCount(locale.titles[9]), 200U);
        EXPECT_FALSE(readingsOf(locale.locale, locale.titles[9]).empty());
    }
}

}  // namespace
}  // namespace quorla::domain
