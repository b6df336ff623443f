#include "Domain/testing/DuePhraseTitles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {
namespace {

// Both committed corpus files: the readings of each were recorded before any speed work on it.
class DuePhraseTitlesTest : public ::testing::TestWithParam<std::filesystem::path> {};

INSTANTIATE_TEST_SUITE_P(CorpusFiles, DuePhraseTitlesTest,
                         ::testing::Values(duePhraseTitlesPath(), duePhraseVariedTitlesPath()),
                         [](const auto& info) { return info.param.stem().string(); });

// A change meant to be faster only leaves every recorded reading as it is.
TEST_P(DuePhraseTitlesTest, EveryTitleReadsAsRecorded) {
    for (const auto& title : readDuePhraseTitles(GetParam())) {
        SCOPED_TRACE(std::string(toRawValue(title.locale)) + " " + title.title);
        ASSERT_FALSE(title.readings.empty());
        EXPECT_EQ(describeDuePhraseReadings(
                      DuePhraseLogic::parseDuePhrases({.locale = title.locale,
                                                       .nowMinutes = kDuePhraseCorpusNow,
                                                       .text = title.title,
                                                       .today = kDuePhraseCorpusToday})),
                  title.readings);
    }
}

// The benchmark times every locale on titles with phrases and titles without.
TEST_P(DuePhraseTitlesTest, EveryLocaleHasTitlesWithAndWithoutReadings) {
    std::set<DuePhraseLocale> withReadings;
    std::set<DuePhraseLocale> without;
    for (const auto& title : readDuePhraseTitles(GetParam())) {
        (title.readings == "-" ? without : withReadings).insert(title.locale);
    }
    for (const auto locale : kAllDuePhraseLocales) {
        SCOPED_TRACE(toRawValue(locale));
        EXPECT_TRUE(withReadings.contains(locale));
        EXPECT_TRUE(without.contains(locale));
    }
}

}  // namespace
}  // namespace quorla::domain
