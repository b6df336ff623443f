/*
 * Exercises a counter that limits mutations per call, per sliding minute and per UTC day.
 * `reserve` either records an entry and returns its id or returns the limit that refused it;
 * `release` later gives units back by that id. The two share the list of recent entries and the
 * day's count, so a release works only while its entry is still in the window. Time is passed in
 * as epoch seconds, which lets the tests step over minute and day borders without waiting. The
 * stored JSON form is used to look at state that has no accessor in these tests.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPMutationQuota.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

using Limits = LocalMCPMutationQuota::Limits;

// The per-call and per-minute limits are equal, so a single call can fill the minute, and a
// refusal after several small calls comes from the window.
constexpr Limits kLimits{.perCall = 10, .perMinute = 10, .perDay = 100};
// Noon of a UTC day, so that a minute either way stays on that day.
constexpr std::int64_t kNoon = 1767268800;
constexpr std::int64_t kDay = 86400;

// The return statement converts the quota to JSON, which gives the tests access to "recent" and
// "day".
nlohmann::json stored(const LocalMCPMutationQuota& quota) {
    return quota;
}

TEST(LocalMCPMutationQuotaTest, NonPositiveCountsReserveNothing) {
    for (const std::int64_t count : {0, -3}) {
        SCOPED_TRACE(count);
        LocalMCPMutationQuota quota;

        // The call succeeds with an empty id, which is not the same as a refusal, even though each
        // limit is zero.
        EXPECT_EQ(quota.reserve(count, kNoon, {.perCall = 0, .perMinute = 0, .perDay = 0}),
                  std::nullopt);
        EXPECT_EQ(quota, LocalMCPMutationQuota());
    }
}

TEST(LocalMCPMutationQuotaTest, TheFirstRefusingLimitWinsAndChangesNothing) {
    struct Case {
        const char* name;
        std::int64_t count;
        Limits limits;
        std::optional<LocalMCPQuotaError> error;
    };
    // Each case starts with 4 units already reserved. With minute and day limits of 8, another 5
    // would make 9 and exceed both, and the minute is the one reported. The per-call limit looks
    // at the new count alone.
    const Case cases[] = {
        {"count equal to per call",
         10,
         {.perCall = 10, .perMinute = 100, .perDay = 100},
         std::nullopt},
        {"one above per call, minute and day allowing it",
         11,
         {.perCall = 10, .perMinute = 100, .perDay = 100},
         LocalMCPQuotaError::perCall},
        {"over the minute and the day",
         5,
         {.perCall = 10, .perMinute = 8, .perDay = 8},
         LocalMCPQuotaError::perMinute},
        {"over the day only",
         5,
         {.perCall = 10, .perMinute = 100, .perDay = 8},
         LocalMCPQuotaError::perDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalMCPMutationQuota quota;
        ASSERT_EQ(quota.reserve(4, kNoon, kLimits), 1U);
        // Comparing with this copy shows that a refusal leaves the whole quota as it was,
        // including the next id.
        const LocalMCPMutationQuota before = quota;

        const auto reserved = quota.reserve(c.count, kNoon + 1, c.limits);

        if (c.error) {
            EXPECT_EQ(reserved, std::unexpected(*c.error));
            EXPECT_EQ(quota, before);
        } else {
            EXPECT_EQ(reserved, 2U);
        }
    }
}

TEST(LocalMCPMutationQuotaTest, TheWindowDropsEntriesOfSixtySecondsAgoOnSuccessOnly) {
    LocalMCPMutationQuota quota;
    ASSERT_EQ(quota.reserve(6, kNoon, kLimits), 1U);

    // After 59 seconds the first entry still counts: 6 + 5 = 11 exceeds 10.
    EXPECT_EQ(quota.reserve(5, kNoon + 59, kLimits),
              std::unexpected(LocalMCPQuotaError::perMinute));
    // At 120 seconds the first entry has expired, but the refused call does not remove it, so one
    // entry is still stored.
    EXPECT_EQ(quota.reserve(11, kNoon + 120, kLimits),
              std::unexpected(LocalMCPQuotaError::perCall));
    EXPECT_EQ(stored(quota)["recent"].size(), 1U);

    // An entry exactly 60 seconds old is out of the window. The 5 units now fit and the old entry
    // is dropped, while the day's count keeps both: 6 + 5 = 11.
    EXPECT_EQ(quota.reserve(5, kNoon + 60, kLimits), 2U);
    EXPECT_EQ(stored(quota)["recent"],
              nlohmann::json::parse(R"([{"id":2,"seconds":1767268860,"count":5}])"));
    EXPECT_EQ(quota.dailyCount(), 11);
}

TEST(LocalMCPMutationQuotaTest, ANewUtcDayCountsFromZero) {
    LocalMCPMutationQuota quota;
    // Rounds noon down to midnight, then goes one day forward and one second back, to 23:59:59.
    // Adding 1 to it reaches the next day.
    const std::int64_t lastSecond = kNoon - kNoon % kDay + kDay - 1;
    ASSERT_EQ(quota.reserve(3, lastSecond - 100, kLimits), 1U);

    EXPECT_EQ(quota.reserve(2, lastSecond + 1, kLimits), 2U);
    EXPECT_EQ(quota.dailyCount(), 2);
    LocalMCPMutationQuota beforeEpoch;
    // One second before the epoch belongs to day -1. The division has to round down, since
    // truncation would give day 0.
    EXPECT_EQ(beforeEpoch.reserve(1, -1, kLimits), 1U);
    EXPECT_EQ(stored(beforeEpoch)["day"], -1);
}

TEST(LocalMCPMutationQuotaTest, ReleaseGivesBackAtMostTheEntrysUnits) {
    LocalMCPMutationQuota quota;
    ASSERT_EQ(quota.reserve(4, kNoon, kLimits), 1U);
    ASSERT_EQ(quota.reserve(3, kNoon + 1, kLimits), 2U);

    // One of the 4 units goes back: the entry keeps 3 and the day's count falls from 7 to 6.
    quota.release(1, 1);
    EXPECT_EQ(quota.dailyCount(), 6);
    EXPECT_EQ(stored(quota)["recent"][0]["count"], 3);

    // Asking for 9 gives back only the 3 units the entry holds, and the emptied entry is removed.
    quota.release(2, 9);
    EXPECT_EQ(quota.dailyCount(), 3);
    EXPECT_EQ(stored(quota)["recent"].size(), 1U);

    const LocalMCPMutationQuota before = quota;
    // None of these has anything to give back: an entry already released, an id never issued, and
    // zero units.
    quota.release(2, 1);
    quota.release(7, 1);
    quota.release(1, 0);
    EXPECT_EQ(quota, before);
}

TEST(LocalMCPMutationQuotaTest, ReleaseOfAnEarlierDayLeavesTheDayCount) {
    LocalMCPMutationQuota quota;
    const std::int64_t midnight = kNoon - kNoon % kDay + kDay;
    // The two entries are 20 seconds apart across midnight, so the first is still in the window
    // although its day is over.
    ASSERT_EQ(quota.reserve(4, midnight - 10, kLimits), 1U);
    ASSERT_EQ(quota.reserve(2, midnight + 10, kLimits), 2U);

    // The entry goes, but its 4 units were counted on the previous day. Taking them from the new
    // day's 2 would corrupt that count.
    quota.release(1, 4);

    EXPECT_EQ(quota.dailyCount(), 2);
    EXPECT_EQ(stored(quota)["recent"].size(), 1U);
}

TEST(LocalMCPMutationQuotaTest, ReleaseOfAPrunedEntryChangesNothing) {
    LocalMCPMutationQuota quota;
    ASSERT_EQ(quota.reserve(4, kNoon, kLimits), 1U);
    // This call prunes the first entry, which is exactly 60 seconds old. Its 4 units can no longer
    // be released and stay in the day's count of 5.
    ASSERT_EQ(quota.reserve(1, kNoon + 60, kLimits), 2U);
    const LocalMCPMutationQuota before = quota;

    quota.release(1, 4);

    EXPECT_EQ(quota, before);
}

TEST(LocalMCPMutationQuotaTest, StoredFormRoundTripsAndReadsAnAbsentDay) {
    LocalMCPMutationQuota quota;
    EXPECT_FALSE(stored(quota).contains("day"));
    ASSERT_EQ(quota.reserve(4, kNoon, kLimits), 1U);

    const nlohmann::json written = quota;
    // The day is the epoch second divided by 86400 and rounded down: 1767268800 gives 20454. A
    // quota never used has no "day" key, and a null day reads the same as an absent one.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"day":20454,"nextReservationID":1,
        "dailyCount":4,"recent":[{"id":1,"seconds":1767268800,"count":4}]})"));
    EXPECT_EQ(written.get<LocalMCPMutationQuota>(), quota);

    for (const char* text : {R"({"nextReservationID":0,"dailyCount":0,"recent":[]})",
                             R"({"day":null,"nextReservationID":0,"dailyCount":0,"recent":[]})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(nlohmann::json::parse(text).get<LocalMCPMutationQuota>(),
                  LocalMCPMutationQuota());
    }
}

TEST(LocalMCPMutationQuotaTest, StoredFormNeedsEveryOtherKeyWithItsType) {
    // Each text breaks one rule: a missing key, a negative id, a text in place of a number, an
    // object in place of the list, an entry without its count, or a fractional day.
    for (const char* text : {
             R"({"dailyCount":0,"recent":[]})",
             R"({"nextReservationID":-1,"dailyCount":0,"recent":[]})",
             R"({"nextReservationID":0,"dailyCount":"0","recent":[]})",
             R"({"nextReservationID":0,"dailyCount":0})",
             R"({"nextReservationID":0,"dailyCount":0,"recent":{}})",
             R"({"nextReservationID":0,"dailyCount":0,"recent":[{"id":1,"seconds":5}]})",
             R"({"day":1.5,"nextReservationID":0,"dailyCount":0,"recent":[]})",
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nlohmann::json::parse(text).get<LocalMCPMutationQuota>(),
                     nlohmann::json::exception);
    }
}

TEST(LocalMCPMutationQuotaTest, QuotaErrorsReadOnlyTheirExactCodes) {
    // The raw codes do not share one prefix: the day code begins with LOCAL_MCP, the call code
    // with MCP. Matching also depends on case.
    EXPECT_EQ(domain::fromRawValue<LocalMCPQuotaError>("LOCAL_MCP_MUTATIONS_PER_DAY"),
              LocalMCPQuotaError::perDay);
    EXPECT_EQ(domain::toRawValue(LocalMCPQuotaError::perCall), "MCP_MUTATIONS_PER_CALL");
    EXPECT_EQ(domain::fromRawValue<LocalMCPQuotaError>("local_mcp_mutations_per_day"),
              std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
