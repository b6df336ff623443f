/*
 * Pins the instants that the recurrence search yields for a rule, a start and an optional
 * completion, and the errors it gives instead. Rules mostly start with a string zone and pass
 * through the stored validator, which returns the zone-typed form that the search takes. Others
 * are filled directly in that form, which skips the validator. The preview returns a list and the
 * next lookup a single appearance, and both are compared with UTC instants, so a wrong zone
 * conversion shows up as a different second count.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Domain/Recurrence/RecurrenceLogic.h"

namespace quorla::domain {
namespace {

using Rule = RecurrenceRuleValue<IanaTimeZone>;

const DomainError kDateOverflow{"RECURRENCE_DATE_OVERFLOW"};

// Counts whole days since 1970-01-01 and adds the time as plain seconds, so an hour outside 0 to
// 23 simply carries into a neighbouring day.
std::int64_t utcSeconds(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    const std::chrono::sys_days days{std::chrono::year{year} / month / day};
    return static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 + hour * 3600 +
           minute * 60;
}

Instant at(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    return Instant{utcSeconds(year, month, day, hour, minute), 0};
}

// Tokyo has no daylight saving time, so local 09:00 is always 00:00 UTC.
Instant tokyo(int year, unsigned month, unsigned day, int hour = 9, int minute = 0) {
    // The hour may go negative here: 08:00 on 10 January becomes hour -1, which is 23:00 UTC on 9
    // January.
    return Instant{utcSeconds(year, month, day, hour - 9, minute), 0};
}

// Takes the stored path, so the interval is not held to the limit of 1000 that applies to newly
// created rules.
Rule validated(RecurrenceRuleValue<std::string> input) {
    auto rule = RecurrenceLogic::createRecurrenceRuleFromStored(input);
    EXPECT_TRUE(rule.has_value());
    return *rule;
}

Rule daily(RecurrenceLocalDate anchor, double every, RecurrenceLocalTime time,
           std::string zone = "Asia/Tokyo") {
    return validated({ScheduledDailyRecurrenceValue<std::string>{anchor, every, time, zone}});
}

Rule completionBased(double every, RecurrenceUnit unit) {
    return validated(
        {CompletionBasedRecurrenceValue<std::string>{every, {9, 0}, "Asia/Tokyo", unit}});
}

std::vector<Instant> instants(
    const std::expected<std::vector<RecurrenceAppearance>, DomainError>& appearances) {
    std::vector<Instant> result;
    // value() throws when the preview holds an error, so an unexpected refusal fails the calling
    // test instead of looking like an empty list.
    for (const auto& appearance : appearances.value()) {
        result.push_back(appearance.at);
    }
    return result;
}

TEST(RecurrenceAppearancesTest, RefusesCountsOutsideOneToFiveFirst) {
    // Anchored on the last supported date, this rule has one appearance, so a search for six would
    // end in a date overflow. Getting the count error shows that the count is checked before any
    // searching.
    const Rule overflowing = daily({31, 12, 9999}, 1, {9, 0});
    for (double count : {0.0, 6.0, 2.5, -1.0}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(RecurrenceLogic::previewRecurrenceAppearances(overflowing, at(2024, 1, 1), count,
                                                                std::nullopt),
                  std::unexpected(DomainError{"RECURRENCE_PREVIEW_COUNT_INVALID"}));
    }
}

TEST(RecurrenceAppearancesTest, DailyKeepsTheAnchorGridAndIsStrictlyAfterTheStart) {
    // The grid is 1, 3, 5, 7 January. The start, 4 January 00:00 UTC, is 09:00 that day in Tokyo,
    // and stepping two days from it would wrongly give 6 January.
    const Rule everyOtherDay = daily({1, 1, 2024}, 2, {9, 0});

    const auto preview = RecurrenceLogic::previewRecurrenceAppearances(
        everyOtherDay, at(2024, 1, 4), 2, std::nullopt);

    EXPECT_EQ(instants(preview), (std::vector{tokyo(2024, 1, 5), tokyo(2024, 1, 7)}));
    EXPECT_EQ(preview->front().timeZone, IanaTimeZone{"Asia/Tokyo"});
    // A start exactly on an appearance excludes that appearance, so callers can pass the last
    // result back in to get the following one.
    const Instant onAppearance = tokyo(2024, 1, 5);
    EXPECT_EQ(
        RecurrenceLogic::nextRecurrenceAppearance(everyOtherDay, onAppearance, std::nullopt)->at,
        tokyo(2024, 1, 7));
    // One millisecond before the appearance. The nanoseconds must take part in the comparison, and
    // the appearance itself is then still ahead.
    const Instant justBefore{onAppearance.seconds - 1, 999000000};
    EXPECT_EQ(
        RecurrenceLogic::nextRecurrenceAppearance(everyOtherDay, justBefore, std::nullopt)->at,
        onAppearance);
}

TEST(RecurrenceAppearancesTest, WeeklySkipsDaysBeforeTheAnchor) {
    // The anchor, 17 January 2024, is a Wednesday and weeks start on Monday. In the anchor week
    // Monday the 15th lies before the anchor and is dropped, leaving Friday the 19th. Two weeks on
    // come Monday the 29th and Friday 2 February.
    const Rule rule = validated({ScheduledWeeklyRecurrenceValue<std::string>{
        {17, 1, 2024}, 2, {5, 1}, {9, 0}, "Asia/Tokyo"}});

    const auto preview =
        RecurrenceLogic::previewRecurrenceAppearances(rule, at(2024, 1, 1), 3, std::nullopt);

    EXPECT_EQ(instants(preview),
              (std::vector{tokyo(2024, 1, 19), tokyo(2024, 1, 29), tokyo(2024, 2, 2)}));
    // Filled directly, the weekdays stay unsorted and hold a duplicate 5. The preview must still
    // come out in time order with no instant repeated.
    const Rule unsortedAsDecoded{ScheduledWeeklyRecurrenceValue<IanaTimeZone>{
        {17, 1, 2024}, 2, {5, 1, 5}, {9, 0}, IanaTimeZone{"Asia/Tokyo"}}};
    EXPECT_EQ(RecurrenceLogic::previewRecurrenceAppearances(unsortedAsDecoded, at(2024, 1, 1), 3,
                                                            std::nullopt),
              preview);
}

TEST(RecurrenceAppearancesTest, MonthlyClampsTheDayPerMonth) {
    // March returns to the 31st after February's 29th, so each month is clamped from the rule's
    // own month day and not from the previous result.
    const Rule lastDay = validated(
        {ScheduledMonthlyRecurrenceValue<std::string>{{31, 1, 2024}, 1, {9, 0}, 31, "Asia/Tokyo"}});
    // 10 January falls before the anchor of 15 January, so the first appearance moves to February.
    const Rule tenth = validated(
        {ScheduledMonthlyRecurrenceValue<std::string>{{15, 1, 2024}, 1, {9, 0}, 10, "Asia/Tokyo"}});

    EXPECT_EQ(instants(RecurrenceLogic::previewRecurrenceAppearances(lastDay, at(2024, 1, 1), 5,
                                                                     std::nullopt)),
              (std::vector{tokyo(2024, 1, 31), tokyo(2024, 2, 29), tokyo(2024, 3, 31),
                           tokyo(2024, 4, 30), tokyo(2024, 5, 31)}));
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(tenth, at(2024, 1, 1), std::nullopt)->at,
              tokyo(2024, 2, 10));
}

TEST(RecurrenceAppearancesTest, CompletionBasedCountsFromTheCompletionDate) {
    // Each step is counted from the completion date: 31 January plus two months is 31 March.
    // Stepping on from the clamped 29 February would give 29 March.
    const Instant completedMonthEnd = tokyo(2024, 1, 31, 10);
    const Instant completedEarly = tokyo(2024, 1, 10, 8);

    EXPECT_EQ(
        instants(RecurrenceLogic::previewRecurrenceAppearances(
            completionBased(1, RecurrenceUnit::months), completedMonthEnd, 2, completedMonthEnd)),
        (std::vector{tokyo(2024, 2, 29), tokyo(2024, 3, 31)}));
    // Completed at 08:00, before the rule time of 09:00. The completion day itself still does not
    // count, so the result is the next day.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(completionBased(1, RecurrenceUnit::days),
                                                        completedEarly, completedEarly)
                  ->at,
              tokyo(2024, 1, 11));
    // The start is later than the completion, so the three-day grid from 10 January runs 13, 16,
    // 19, 22, and the 22nd is the first one after the start.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(completionBased(3, RecurrenceUnit::days),
                                                        tokyo(2024, 1, 20, 12), completedEarly)
                  ->at,
              tokyo(2024, 1, 22));
    // Without a completion the start takes its place: 10 January plus 14 days.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(completionBased(2, RecurrenceUnit::weeks),
                                                        completedEarly, std::nullopt)
                  ->at,
              tokyo(2024, 1, 24));
}

TEST(RecurrenceAppearancesTest, FollowsDaylightSavingChanges) {
    // The rule time of 02:30 is chosen because Berlin skips it on the spring change and has it
    // twice on the autumn change.
    const Rule berlin = daily({1, 3, 2024}, 1, {2, 30}, "Europe/Berlin");

    // On 31 March clocks jump from 02:00 to 03:00. The missing 02:30 is resolved with the offset
    // from before the jump, giving 01:30 UTC, which reads 03:30 locally. The next day is back at
    // 02:30 summer time, 00:30 UTC.
    EXPECT_EQ(instants(RecurrenceLogic::previewRecurrenceAppearances(berlin, at(2024, 3, 30, 12), 2,
                                                                     std::nullopt)),
              (std::vector{at(2024, 3, 31, 1, 30), at(2024, 4, 1, 0, 30)}));
    // On 27 October the earlier of the two 02:30s is taken, still in summer time at 00:30 UTC. A
    // day later the same local time is 01:30 UTC.
    EXPECT_EQ(instants(RecurrenceLogic::previewRecurrenceAppearances(berlin, at(2024, 10, 26, 12),
                                                                     2, std::nullopt)),
              (std::vector{at(2024, 10, 27, 0, 30), at(2024, 10, 28, 1, 30)}));
}

TEST(RecurrenceAppearancesTest, OverflowsPastTheLastDateOrAnUnresolvableTime) {
    // Two dates remain, 30 and 31 December 9999. Asking for a third makes the whole preview an
    // error instead of returning the two that were found.
    const Rule lastDay = daily({30, 12, 9999}, 1, {9, 0});
    // Samoa skipped 30 December 2011 entirely when it crossed the date line. The 29th resolves,
    // but the second appearance falls on the missing day and is reported as an overflow, not moved
    // to another date.
    const Rule apia = daily({29, 12, 2011}, 1, {12, 0}, "Pacific/Apia");

    EXPECT_EQ(
        RecurrenceLogic::previewRecurrenceAppearances(lastDay, at(9999, 12, 1), 2, std::nullopt)
            .value()
            .size(),
        2u);
    EXPECT_EQ(
        RecurrenceLogic::previewRecurrenceAppearances(lastDay, at(9999, 12, 1), 3, std::nullopt),
        std::unexpected(kDateOverflow));
    EXPECT_EQ(
        RecurrenceLogic::previewRecurrenceAppearances(apia, at(2011, 12, 28), 2, std::nullopt),
        std::unexpected(kDateOverflow));
    // A start of 2^53 - 1 seconds lies far beyond year 9999, so it has no local date to search
    // from.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(lastDay, Instant{9007199254740991, 0},
                                                        std::nullopt),
              std::unexpected(kDateOverflow));
}

TEST(RecurrenceAppearancesTest, StartsADailyRuleAtItsAnchorWhenTheStartHasNoDate) {
    const Rule rule = daily({1, 1, 2024}, 1, {9, 0});

    // This start lies long before year 1 and has no local date. With a completion that does have
    // one, the search begins at the anchor.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(rule, Instant{-9007199254740991, 0},
                                                        at(2024, 1, 1))
                  ->at,
              tokyo(2024, 1, 1));
    // The same start with no completion is refused, although a daily rule is not counted from a
    // completion. The fallback from completion to start therefore matters for scheduled rules too.
    EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(rule, Instant{-9007199254740991, 0},
                                                        std::nullopt),
              std::unexpected(kDateOverflow));
}

// Decoders fill the validated rule type unchecked; each row used to keep the search running for
// seconds or for ever.
TEST(RecurrenceAppearancesTest, RefusesARuleTheStoredValidatorRefusesBeforeSearching) {
    const IanaTimeZone tokyoZone{"Asia/Tokyo"};
    const IanaTimeZone berlin{"Europe/Berlin"};
    // The name only labels a failure; the code is the error that both search entry points must
    // return for the rule.
    struct Case {
        const char* name;
        Rule rule;
        const char* code;
    };
    const Case cases[] = {
        {"completion-based every 0",
         {CompletionBasedRecurrenceValue<IanaTimeZone>{0, {9, 0}, tokyoZone, RecurrenceUnit::days}},
         "RECURRENCE_INTERVAL_INVALID"},
        {"daily every 0",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, 0, {9, 0}, tokyoZone}},
         "RECURRENCE_INTERVAL_INVALID"},
        {"daily every -1 in Berlin",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, -1, {9, 0}, berlin}},
         "RECURRENCE_INTERVAL_INVALID"},
        {"weekly without weekdays",
         {ScheduledWeeklyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, 1, {}, {9, 0}, berlin}},
         "RECURRENCE_WEEKDAYS_INVALID"},
        {"weekday two thousand years back",
         {ScheduledWeeklyRecurrenceValue<IanaTimeZone>{{1, 1, 2024}, 1, {-700000}, {9, 0}, berlin}},
         "RECURRENCE_WEEKDAYS_INVALID"},
        {"hour nine thousand years back at a fixed offset",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{
             {1, 1, 2024}, 1, {-8e7, 0}, IanaTimeZone{"+01:00"}}},
         "RECURRENCE_LOCAL_TIME_INVALID"},
        {"anchor day two thousand years past its month",
         {ScheduledMonthlyRecurrenceValue<IanaTimeZone>{{1e6, 1, 2024}, 1, {9, 0}, 10, berlin}},
         "RECURRENCE_LOCAL_DATE_INVALID"},
        {"unknown zone",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{
             {1, 1, 2024}, 1, {9, 0}, IanaTimeZone{"Mars/Olympus"}}},
         "RECURRENCE_TIME_ZONE_INVALID"},
    };
    // The same instant serves as start and completion, so the completion-based row has all its
    // inputs and can fail on its interval alone.
    const Instant start = at(2026, 6, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds just the error, so it compares with both the list result and the single result.
        const std::unexpected refused(DomainError{c.code});
        EXPECT_EQ(RecurrenceLogic::previewRecurrenceAppearances(c.rule, start, 5, start), refused);
        EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(c.rule, start, start), refused);
    }
}

// The start lies over two thousand years after the anchor or completion, so these rows check that
// the grid stays exact across the whole distance.
TEST(RecurrenceAppearancesTest, ReachesTheStartFromTheEarliestAnchor) {
    const IanaTimeZone berlin{"Europe/Berlin"};
    // 0001-01-01 and 2026-06-01 are both Mondays; 09:00 in Berlin that summer is 07:00 UTC.
    const RecurrenceLocalDate earliest{1, 1, 1};
    struct Case {
        const char* name;
        Rule rule;
        Instant start;
        std::optional<Instant> completedAt;
        Instant expected;
    };
    // From 0001-01-01 to 2026-06-01 is 739767 days, divisible by both 7 and 3, so 1 June is on
    // both grids. The seven-day row starts an hour after that day's appearance and gets 8 June;
    // the three-day row starts on 2 June and gets 4 June. The monthly row is clamped to 30 June.
    const Case cases[] = {
        {"daily",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{earliest, 1, {9, 0}, berlin}},
         at(2026, 6, 1),
         std::nullopt,
         at(2026, 6, 1, 7)},
        {"every seven days",
         {ScheduledDailyRecurrenceValue<IanaTimeZone>{earliest, 7, {9, 0}, berlin}},
         at(2026, 6, 1, 8),
         std::nullopt,
         at(2026, 6, 8, 7)},
        {"weekly on Wednesdays",
         {ScheduledWeeklyRecurrenceValue<IanaTimeZone>{earliest, 1, {3}, {9, 0}, berlin}},
         at(2026, 6, 1),
         std::nullopt,
         at(2026, 6, 3, 7)},
        {"monthly on the 31st",
         {ScheduledMonthlyRecurrenceValue<IanaTimeZone>{{31, 1, 1}, 1, {9, 0}, 31, berlin}},
         at(2026, 6, 1),
         std::nullopt,
         at(2026, 6, 30, 7)},
        {"three days after a completion in year 1",
         {CompletionBasedRecurrenceValue<IanaTimeZone>{3, {9, 0}, berlin, RecurrenceUnit::days}},
         at(2026, 6, 2),
         at(1, 1, 1, 12),
         at(2026, 6, 4, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecurrenceLogic::nextRecurrenceAppearance(c.rule, c.start, c.completedAt)->at,
                  c.expected);
    }
}

TEST(RecurrenceAppearancesTest, PlacesTheDueRelativeToTheAppearance) {
    const Rule rule = daily({1, 1, 2024}, 1, {9, 0});
    struct Case {
        const char* name;
        RecurrenceRelativeDue due;
        Instant appearance;
        std::expected<ScheduledDue, DomainError> expected;
    };
    // The due carries the rule's zone, so the expected values must use it as well.
    const IanaTimeZone zone{"Asia/Tokyo"};
    // An appearance an hour after the rule time, with nanoseconds set. The 09:00 due would fall
    // before it, so the due becomes the appearance itself, nanoseconds included.
    const Instant lateAppearance{tokyo(2024, 1, 5, 10).seconds, 500};
    // The 08:00 due on day 0 is refused against the rule time of 09:00, while the 0.5-day due also
    // has 08:00 yet reports the invalid input first. Three million days are over 8200 years, which
    // passes year 9999.
    const Case cases[] = {
        {"same day", {0, {18, 0}}, tokyo(2024, 1, 5), ScheduledDue{tokyo(2024, 1, 5, 18), zone}},
        {"next day", {1, {9, 0}}, tokyo(2024, 1, 5), ScheduledDue{tokyo(2024, 1, 6), zone}},
        {"never before the appearance",
         {0, {9, 0}},
         lateAppearance,
         ScheduledDue{lateAppearance, zone}},
        {"before the rule time",
         {0, {8, 0}},
         tokyo(2024, 1, 5),
         std::unexpected(DomainError{"RECURRENCE_DUE_BEFORE_APPEARANCE"})},
        {"invalid",
         {0.5, {8, 0}},
         tokyo(2024, 1, 5),
         std::unexpected(DomainError{"RECURRENCE_RELATIVE_DUE_INVALID"})},
        {"past 9999", {3000000, {9, 0}}, tokyo(2024, 1, 5), std::unexpected(kDateOverflow)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecurrenceLogic::recurrenceDueAt(rule, c.due, c.appearance), c.expected);
    }
}

}  // namespace
}  // namespace quorla::domain
