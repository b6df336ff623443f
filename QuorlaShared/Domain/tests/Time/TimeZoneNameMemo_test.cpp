/*
 * Checks a memo that remembers whether a zone name resolves, by counting the lookups that reach
 * the database behind it. The expected answers come from calling the resolution directly, and the
 * counter is set to zero just before the calls that matter. A count of zero then means an answer
 * from memory, a higher one a fresh lookup. The last test shares one memo among threads and
 * compares answers instead of counts.
 */
#include "Domain/Time/TimeZoneNameMemo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Domain/Time/TimeZoneResolution.h"
#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::domain {
namespace {

// The fake database, counting every question put to it.
class CountingDatabase final : public TimeZoneDatabase {
public:
    std::optional<ResolvedTimeZone> zoneWithIdentifier(std::string_view identifier) const override {
        ++questions;
        return names_.zoneWithIdentifier(identifier);
    }
    std::span<const std::string> knownIdentifiers() const override {
        ++questions;
        return names_.knownIdentifiers();
    }
    std::optional<ResolvedTimeZone> fixedOffsetZone(std::int32_t secondsEastOfUtc) const override {
        ++questions;
        return names_.fixedOffsetZone(secondsEastOfUtc);
    }
    // Passed on without counting, so the counter covers name lookups and not offset queries.
    std::optional<std::int32_t> offsetSeconds(const ResolvedTimeZone& zone,
                                              double instantSeconds) const override {
        return names_.offsetSeconds(zone, instantSeconds);
    }

    // Mutable because the overrides are const, and atomic because the threads of the last test
    // raise it together.
    mutable std::atomic<int> questions = 0;

private:
    FakeTimeZoneDatabase names_{{"America/New_York", "Asia/Tokyo", "Etc/UTC"}, {"US/Eastern"}};
};

// Both results are optionals tested for having a value, so an offset of 0 still counts as
// resolved.
bool resolvesDirectly(const std::string& zone, const TimeZoneDatabase& database) {
    return parseFixedUtcOffset(zone) || resolveTimeZone(zone, database);
}

// A mix of names that resolve and names that do not: exact and differently cased spellings, links,
// offsets with a plus or a true minus sign, the empty string and reserved names.
const std::vector<std::string> kZones = {
    "Asia/Tokyo",  "asia/tokyo", "US/Eastern", "us/eastern",  "UTC",     "GMT+0", "+09:00",
    "\u221205:30", "Mars/Base",  "",           " Asia/Tokyo", "Factory", "UTC+9", "a/b/c/d"};

TEST(TimeZoneNameMemoTest, AnswersAsTheResolutionDoesAndAsksTheDatabaseOnce) {
    CountingDatabase database;
    const TimeZoneNameMemo memo(database, kZones.size());

    for (const std::string& zone : kZones) {
        SCOPED_TRACE(zone);
        const bool expected = resolvesDirectly(zone, database);
        database.questions = 0;

        const bool first = memo.resolves(zone);
        // Resetting between the two calls leaves only the repeat to be counted. Zero afterwards
        // also holds for names that do not resolve, so refusals are remembered too.
        database.questions = 0;
        const bool again = memo.resolves(zone);

        EXPECT_EQ(first, expected);
        EXPECT_EQ(again, expected);
        EXPECT_EQ(database.questions, 0);
    }
}

TEST(TimeZoneNameMemoTest, PastItsCapacityKeepsAnsweringWithoutRemembering) {
    CountingDatabase database;
    const TimeZoneNameMemo memo(database, 2);
    // One accepted and one refused name fill both places, since a refusal takes up a place as
    // well.
    ASSERT_TRUE(memo.resolves("Asia/Tokyo"));
    ASSERT_FALSE(memo.resolves("Mars/Base"));

    for (const char* zone : {"us/eastern", "Venus/Base"}) {
        SCOPED_TRACE(zone);
        const bool expected = resolvesDirectly(zone, database);
        for (int ask = 0; ask < 2; ++ask) {
            database.questions = 0;
            EXPECT_EQ(memo.resolves(zone), expected);
            // Asked twice, the name reaches the database both times, so the first answer was not
            // stored.
            EXPECT_GT(database.questions, 0);
        }
    }
    // The two early names are still answered from memory, so later names do not push them out.
    database.questions = 0;
    EXPECT_TRUE(memo.resolves("Asia/Tokyo"));
    EXPECT_FALSE(memo.resolves("Mars/Base"));
    EXPECT_EQ(database.questions, 0);
}

TEST(TimeZoneNameMemoTest, NeverRemembersAStringLongerThanAnyZoneName) {
    CountingDatabase database;
    const TimeZoneNameMemo memo(database, kZones.size());
    // The limit is inclusive: a string of exactly this length is remembered, while one character
    // more is answered by a new lookup every time.
    const std::string longest(TimeZoneNameMemo::kLongestRemembered, 'x');
    const std::string longer = longest + "x";

    ASSERT_FALSE(memo.resolves(longest));
    ASSERT_FALSE(memo.resolves(longer));
    database.questions = 0;
    EXPECT_FALSE(memo.resolves(longest));
    EXPECT_EQ(database.questions, 0);
    EXPECT_FALSE(memo.resolves(longer));
    EXPECT_GT(database.questions, 0);
}

TEST(TimeZoneNameMemoTest, ThreadsSharingItGetTheSameAnswers) {
    CountingDatabase database;
    std::vector<bool> expected;
    for (const std::string& zone : kZones) {
        expected.push_back(resolvesDirectly(zone, database));
    }
    // Fewer places than zones, so threads both fill it and go past it at once.
    const TimeZoneNameMemo memo(database, kZones.size() / 2);
    std::atomic<int> wrong = 0;

    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // The thread number is captured by value because the loop goes on changing it; the rest is
        // shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, thread] {
            for (std::size_t ask = 0; ask < 50 * kZones.size(); ++ask) {
                // Starting each thread one zone further on makes them ask for different names at
                // the same moment.
                const std::size_t index = (ask + static_cast<std::size_t>(thread)) % kZones.size();
                if (memo.resolves(kZones[index]) != expected[index]) {
                    ++wrong;
                }
            }
        });
    }
    // Joining first ensures that the mismatches are complete when they are read.
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quorla::domain
