/*
 * Reads a corpus of titles in every listed locale and compares the described results with a
 * recorded text holding one line per title. The recording has no keys: its lines pair with titles
 * purely by position, locale by locale, so corpus and recording must change together. One test
 * reads in sequence, another on two threads at once, and a last one checks the layout of each
 * locale's list.
 */
#include "Domain/testing/DuePhraseCorpus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"
#include "Domain/Text/UnicodeText.h"
#include "DuePhraseCorpusReadings.h"

namespace quorla::domain {
namespace {

// The current time and day are fixed, so a reading does not vary with the day the test runs.
std::vector<DuePhraseCandidate> readingsOf(DuePhraseLocale locale, const std::string& title) {
    return DuePhraseLogic::parseDuePhrases({.locale = locale,
                                            .nowMinutes = kDuePhraseCorpusNow,
                                            .text = title,
                                            .today = kDuePhraseCorpusToday});
}

TEST(DuePhraseCorpusTest, EveryTitleReadsAsRecorded) {
    // The first character of the recording is skipped so that its first line belongs to the first
    // title.
    std::istringstream recorded{std::string(kDuePhraseCorpusReadings.substr(1))};
    std::string line;
    for (const auto& locale : duePhraseCorpus()) {
        for (const auto& title : locale.titles) {
            SCOPED_TRACE(std::string(toRawValue(locale.locale)) + " " + title);
            ASSERT_TRUE(std::getline(recorded, line));
            EXPECT_EQ(describeDuePhraseReadings(readingsOf(locale.locale, title)), line);
        }
    }
    // The loop notices too few lines; this notices lines left over after the last title.
    EXPECT_FALSE(std::getline(recorded, line)) << "a recorded line without its title: " << line;
}

// Two threads reading every title at once, taking the locales in opposite orders so that either
// may be the first to use a locale's rules, read them as recorded.
TEST(DuePhraseCorpusTest, TitlesReadOnTwoThreadsAtOnceReadAsRecorded) {
    std::vector<std::string> recorded;
    std::istringstream lines{std::string(kDuePhraseCorpusReadings.substr(1))};
    for (std::string line; std::getline(lines, line);) {
        recorded.push_back(line);
    }
    const auto& corpus = duePhraseCorpus();
    const auto readAll = [&](bool backwards) {
        std::vector<std::string> read;
        std::vector<std::size_t> firstLines;
        for (const auto& locale : corpus) {
            // Remembers where each locale's titles begin in corpus order. With ten titles per
            // locale, the third one starts at slot 20.
            firstLines.push_back(read.size());
            read.resize(read.size() + locale.titles.size());
        }
        for (std::size_t step = 0; step < corpus.size(); ++step) {
            const std::size_t index = backwards ? corpus.size() - 1 - step : step;
            const auto& locale = corpus[index];
            for (std::size_t title = 0; title < locale.titles.size(); ++title) {
                // Results go to their corpus position whatever the reading order, so the backwards
                // run can be compared with the same recording.
                read[firstLines[index] + title] =
                    describeDuePhraseReadings(readingsOf(locale.locale, locale.titles[title]));
            }
        }
        return read;
    };
    std::vector<std::string> backwards;
    std::vector<std::string> forwards;
    {
        // The jthread joins at the end of this block, so both vectors are complete before they are
        // compared. Each thread fills its own vector.
        const std::jthread other([&] { backwards = readAll(true); });
        forwards = readAll(false);
    }
    EXPECT_EQ(forwards, recorded);
    EXPECT_EQ(backwards, recorded);
}

// The look-alikes and the long title without a phrase follow the six everyday titles; the
// long title with a phrase ends every locale's list.
TEST(DuePhraseCorpusTest, EveryLocaleHasLookAlikesAndLongTitles) {
    for (const auto& locale : duePhraseCorpus()) {
        SCOPED_TRACE(toRawValue(locale.locale));
        // An assertion rather than an expectation, because the indexes below reach 9.
        ASSERT_EQ(locale.titles.size(), 10U);
        for (std::size_t index = 6; index < 9; ++index) {
            EXPECT_TRUE(readingsOf(locale.locale, locale.titles[index]).empty())
                << locale.titles[index];
        }
        // Lengths count Unicode scalars, not bytes, so accented letters do not make a title
        // longer.
        EXPECT_EQ(scalarCount(locale.titles[8]), 200U);
        EXPECT_EQ(scalarCount(locale.titles[9]), 200U);
        EXPECT_FALSE(readingsOf(locale.locale, locale.titles[9]).empty());
    }
}

}  // namespace
}  // namespace quorla::domain
