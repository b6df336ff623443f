/*
 * Covers the recurrence form in both directions. parse turns the entered fields into a domain
 * rule, none, or an error code, and fields builds the form for a stored rule, filling what the
 * rule lacks from today's date. edited and sameSettings deal with the anchor date, while dueFields
 * and relativeDue convert the due that is counted from an appearance. Most tests share one form in
 * Tokyo time and one moment at which Tokyo and UTC are on different days, so reading the wrong
 * zone shows up as a wrong date.
 */
#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/TaskList/IcuDateText.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace {

using Rule = TaskRecurrenceFormLogic::Rule;
using RecurrenceParseResult = std::expected<std::optional<Rule>, domain::DomainError>;

// 2025-03-06T23:30Z: Friday the 7th in Tokyo, Thursday the 6th in UTC.
constexpr double kRecurrenceNow = 1741303800000;

// The weekdays are deliberately out of order and each field is filled, so the tests can see which
// fields a kind uses and whether the order is kept.
TaskRecurrenceFormInput recurrenceForm(TaskRecurrenceKind kind) {
    return {.date = "2025-03-07",
            .kind = kind,
            .time = "09:30",
            .timeZone = "Asia/Tokyo",
            .every = 2,
            .isoWeekdays = {3, 1},
            .monthDay = 31,
            .unit = domain::RecurrenceUnit::weeks};
}

std::unexpected<domain::DomainError> recurrenceFailure(const char* code) {
    return std::unexpected(domain::DomainError{code});
}

// Dates are written as day, month, year: this is 7 March 2025. Times are hour, then minute.
const domain::RecurrenceLocalDate kFormAnchor{7, 3, 2025};
const domain::RecurrenceLocalTime kFormHalfPastNine{9, 30};
const domain::IanaTimeZone kFormTokyo{"Asia/Tokyo"};

TEST(TaskRecurrenceFormLogicTest, ParsesTheFieldsTheKindNeeds) {
    // Its date, time and zone are empty, so it could not parse under any kind that reads them.
    TaskRecurrenceFormInput blank{};
    TaskRecurrenceFormInput weeklyBadTimeAndDate =
        recurrenceForm(TaskRecurrenceKind::scheduledWeekly);
    // Both fields are wrong, which shows that the time is checked first: the expected error is the
    // one for the time.
    weeklyBadTimeAndDate.time = "9:00";
    weeklyBadTimeAndDate.date = "x";
    TaskRecurrenceFormInput completionWithoutDate =
        recurrenceForm(TaskRecurrenceKind::completionBased);
    completionWithoutDate.date = "";
    TaskRecurrenceFormInput dailyBadDate = recurrenceForm(TaskRecurrenceKind::scheduledDaily);
    // Well formed but not a day in the calendar, so a check of the digits alone would let it
    // through.
    dailyBadDate.date = "2025-02-30";
    TaskRecurrenceFormInput dailyBadZone = recurrenceForm(TaskRecurrenceKind::scheduledDaily);
    dailyBadZone.timeZone = "Mars/Olympus";
    TaskRecurrenceFormInput dailyEveryZero = recurrenceForm(TaskRecurrenceKind::scheduledDaily);
    dailyEveryZero.every = 0;
    struct Case {
        const char* name;
        TaskRecurrenceFormInput input;
        RecurrenceParseResult expected;
    };
    // Each kind takes only its own fields from the same form: daily drops the weekdays, month day
    // and unit, and completion-based has no anchor date. Weekdays entered as 3, 1 come out as 1,
    // 3. Errors found by the form carry codes beginning with TASK_; those from the domain are
    // passed on unchanged.
    const std::vector<Case> cases{
        {"kind none reads nothing", blank, std::optional<Rule>{}},
        {"a bad time before a bad date", weeklyBadTimeAndDate,
         recurrenceFailure("TASK_RECURRENCE_TIME_INVALID")},
        {"completion-based never reads the date", completionWithoutDate,
         std::optional<Rule>{Rule{domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
             .every = 2,
             .localTime = kFormHalfPastNine,
             .timeZone = kFormTokyo,
             .unit = domain::RecurrenceUnit::weeks}}}},
        {"daily", recurrenceForm(TaskRecurrenceKind::scheduledDaily),
         std::optional<Rule>{Rule{domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{
             .anchorDate = kFormAnchor,
             .every = 2,
             .localTime = kFormHalfPastNine,
             .timeZone = kFormTokyo}}}},
        {"weekly, weekdays as the domain keeps them",
         recurrenceForm(TaskRecurrenceKind::scheduledWeekly),
         std::optional<Rule>{Rule{domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
             .anchorDate = kFormAnchor,
             .every = 2,
             .isoWeekdays = {1, 3},
             .localTime = kFormHalfPastNine,
             .timeZone = kFormTokyo}}}},
        {"monthly", recurrenceForm(TaskRecurrenceKind::scheduledMonthly),
         std::optional<Rule>{Rule{domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{
             .anchorDate = kFormAnchor,
             .every = 2,
             .localTime = kFormHalfPastNine,
             .monthDay = 31,
             .timeZone = kFormTokyo}}}},
        {"a day that does not exist", dailyBadDate,
         recurrenceFailure("TASK_RECURRENCE_DATE_INVALID")},
        {"the domain's zone error", dailyBadZone,
         recurrenceFailure("RECURRENCE_TIME_ZONE_INVALID")},
        {"the domain's interval error", dailyEveryZero,
         recurrenceFailure("RECURRENCE_INTERVAL_INVALID")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskRecurrenceFormLogic::parse(row.input), row.expected);
    }
}

TEST(TaskRecurrenceFormLogicTest, TheDomainSeesWeekdaysInTheUsersOrder) {
    TaskRecurrenceFormInput weekly = recurrenceForm(TaskRecurrenceKind::scheduledWeekly);
    // ISO weekdays end at 7, so 8 makes the whole rule fail; it is not dropped to leave a rule for
    // Wednesday alone.
    weekly.isoWeekdays = {3, 8};

    EXPECT_EQ(TaskRecurrenceFormLogic::parse(weekly),
              RecurrenceParseResult(recurrenceFailure("RECURRENCE_WEEKDAYS_INVALID")));
}

TEST(TaskRecurrenceFormLogicTest, FormsOfStoredRules) {
    struct Case {
        const char* name;
        std::optional<Rule> rule;
        TaskRecurrenceFormInput expected;
    };
    // Whatever the rule does not hold comes from today in the zone used. Without a rule that is
    // Friday the 7th in Tokyo, giving weekday 5 and month day 7. The weekly rule is in UTC, where
    // it is still the 6th, so its month day is 6. The completion-based rule has no anchor, so its
    // date is today as well. The year 987 is padded to four digits, as in "0987-01-31".
    const std::vector<Case> cases{
        {"no rule",
         std::nullopt,
         {.date = "2025-03-07",
          .kind = TaskRecurrenceKind::none,
          .time = "09:00",
          .timeZone = "Asia/Tokyo",
          .every = 1,
          .isoWeekdays = {5},
          .monthDay = 7,
          .unit = domain::RecurrenceUnit::days}},
        {"weekly in UTC, today read there",
         Rule{domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
             .anchorDate = {1, 2, 2024},
             .every = 3,
             .isoWeekdays = {2, 6},
             .localTime = {7, 5},
             .timeZone = domain::IanaTimeZone{"UTC"}}},
         {.date = "2024-02-01",
          .kind = TaskRecurrenceKind::scheduledWeekly,
          .time = "07:05",
          .timeZone = "UTC",
          .every = 3,
          .isoWeekdays = {2, 6},
          .monthDay = 6,
          .unit = domain::RecurrenceUnit::days}},
        {"completion-based dated today in the rule's zone",
         Rule{domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
             .every = 2,
             .localTime = {18, 0},
             .timeZone = domain::IanaTimeZone{"UTC"},
             .unit = domain::RecurrenceUnit::months}},
         {.date = "2025-03-06",
          .kind = TaskRecurrenceKind::completionBased,
          .time = "18:00",
          .timeZone = "UTC",
          .every = 2,
          .isoWeekdays = {4},
          .monthDay = 6,
          .unit = domain::RecurrenceUnit::months}},
        {"monthly",
         Rule{domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{
             .anchorDate = {31, 1, 987},
             .every = 1,
             .localTime = {0, 0},
             .monthDay = 31,
             .timeZone = kFormTokyo}},
         {.date = "0987-01-31",
          .kind = TaskRecurrenceKind::scheduledMonthly,
          .time = "00:00",
          .timeZone = "Asia/Tokyo",
          .every = 1,
          .isoWeekdays = {5},
          .monthDay = 31,
          .unit = domain::RecurrenceUnit::days}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // The zone passed here counts only when there is no rule; otherwise the rule's own zone is
        // used, as the two UTC rows show.
        EXPECT_EQ(TaskRecurrenceFormLogic::fields(row.rule, kRecurrenceNow, "Asia/Tokyo"),
                  row.expected);
    }
}

TEST(TaskRecurrenceFormLogicTest, WithoutATodayItIsReadInUtcOr1970) {
    // The unknown zone falls back to UTC, where the moment is still the 6th; Tokyo would give the
    // 7th.
    EXPECT_EQ(TaskRecurrenceFormLogic::fields(std::nullopt, kRecurrenceNow, "Mars/Olympus").date,
              "2025-03-06");
    // NaN is no moment at all, so today becomes the first day of 1970.
    EXPECT_EQ(TaskRecurrenceFormLogic::fields(std::nullopt, std::nan(""), "UTC").date,
              "1970-01-01");
    // 1 January 1970 was a Thursday, ISO weekday 4, so the weekday follows the fallback date.
    EXPECT_EQ(TaskRecurrenceFormLogic::fields(std::nullopt, std::nan(""), "UTC").isoWeekdays,
              std::vector<std::int64_t>{4});
}

TEST(TaskRecurrenceFormLogicTest, EditsAnchorAtTodayAndSettingsIgnoreTheDate) {
    TaskRecurrenceFormInput old = recurrenceForm(TaskRecurrenceKind::scheduledWeekly);
    old.date = "2020-01-01";
    TaskRecurrenceFormInput expected = old;
    // Today in the form's own zone, Tokyo; the old date from 2020 is replaced and nothing else
    // changes.
    expected.date = "2025-03-07";
    TaskRecurrenceFormInput unknownZone = old;
    unknownZone.timeZone = "Mars/Olympus";
    TaskRecurrenceFormInput reordered = old;
    reordered.isoWeekdays = {1, 3};

    EXPECT_EQ(TaskRecurrenceFormLogic::edited(old, kRecurrenceNow), expected);
    // Without a readable zone there is no today to anchor at, so the form comes back unchanged,
    // old date included.
    EXPECT_EQ(TaskRecurrenceFormLogic::edited(unknownZone, kRecurrenceNow), unknownZone);
    EXPECT_TRUE(TaskRecurrenceFormLogic::sameSettings(old, expected));
    // Weekdays are compared as a list: 3, 1 and 1, 3 name the same days but count as different
    // settings.
    EXPECT_FALSE(TaskRecurrenceFormLogic::sameSettings(old, reordered));
}

TEST(TaskRecurrenceFormLogicTest, RelativeDueFields) {
    // Appears at 09:30, the time that the relative dues below are measured against.
    const Rule daily{
        domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>{.anchorDate = kFormAnchor,
                                                                    .every = 1,
                                                                    .localTime = kFormHalfPastNine,
                                                                    .timeZone = kFormTokyo}};
    using DueResult =
        std::expected<std::optional<domain::RecurrenceRelativeDue>, domain::DomainError>;

    EXPECT_EQ(
        TaskRecurrenceFormLogic::dueFields(std::nullopt),
        (TaskRecurrenceDueFields{.enabled = false, .daysAfterAppearance = 0, .time = "09:00"}));
    EXPECT_EQ(
        TaskRecurrenceFormLogic::dueFields(domain::RecurrenceRelativeDue{2, {17, 5}}),
        (TaskRecurrenceDueFields{.enabled = true, .daysAfterAppearance = 2, .time = "17:05"}));
    // A disabled due is none, and its time is not even read, so leftover text in the field causes
    // no error.
    EXPECT_EQ(TaskRecurrenceFormLogic::relativeDue(
                  {.enabled = false, .daysAfterAppearance = 0, .time = "garbage"}, daily),
              DueResult(std::nullopt));
    EXPECT_EQ(TaskRecurrenceFormLogic::relativeDue(
                  {.enabled = true, .daysAfterAppearance = 1, .time = "17:05"}, daily),
              DueResult(domain::RecurrenceRelativeDue{1, {17, 5}}));
    // The one-digit hour is reported as a time error. 07:00 would also lie before the appearance,
    // but the time has to parse before it can be compared.
    EXPECT_EQ(TaskRecurrenceFormLogic::relativeDue(
                  {.enabled = true, .daysAfterAppearance = 0, .time = "7:00"}, daily),
              DueResult(recurrenceFailure("TASK_RECURRENCE_TIME_INVALID")));
    // Zero days after the appearance and one minute before its 09:30, so the due would come first.
    // One day later, any time of day would be after it.
    EXPECT_EQ(TaskRecurrenceFormLogic::relativeDue(
                  {.enabled = true, .daysAfterAppearance = 0, .time = "09:29"}, daily),
              DueResult(recurrenceFailure("RECURRENCE_DUE_BEFORE_APPEARANCE")));
}

TEST(TaskRecurrenceFormLogicTest, WeekdayLabelsCountOnModuloSeven) {
    // 2025-03-09 is a Sunday.
    constexpr double kSunday = 1741521600000;
    constexpr double kDay = 86400000;
    struct Case {
        std::int64_t isoWeekday;
        double day;
    };
    // 14 and 0 leave remainder 0 and mean Sunday, like 7. -1 must count back to 6, Saturday, but
    // in C++ -1 % 7 is -1, so a plain remainder is not enough for negative input.
    for (const Case& row : {Case{7, kSunday}, Case{1, kSunday + kDay}, Case{6, kSunday + 6 * kDay},
                            Case{14, kSunday}, Case{0, kSunday}, Case{-1, kSunday + 6 * kDay}}) {
        SCOPED_TRACE(row.isoWeekday);

        // "EEEE" is the ICU pattern for the full weekday name, so the label must be the long form
        // and not an abbreviation.
        EXPECT_EQ(TaskRecurrenceFormLogic::weekdayLabel(row.isoWeekday, "en"),
                  testing::icuTemplateText("en", "EEEE", row.day));
    }
}

TEST(TaskRecurrenceFormLogicTest, FormInputCodedForm) {
    using Json = nlohmann::ordered_json;
    using domain::testing::vary;
    const TaskRecurrenceFormInput form = recurrenceForm(TaskRecurrenceKind::scheduledWeekly);

    // The ordered JSON type keeps insertion order, so comparing the text pins the order of the
    // keys as well as their names. The weekdays stay 3, 1 here; sorting belongs to parse, not to
    // the coded form.
    EXPECT_EQ(Json(form).dump(),
              R"({"date":"2025-03-07","kind":"SCHEDULED_WEEKLY","time":"09:30",)"
              R"("timeZone":"Asia/Tokyo","every":2,"isoWeekdays":[3,1],"monthDay":31,)"
              R"("unit":"WEEKS"})");
    // Each row names a field's key and a value unlike the one in `form`. For the weekdays only the
    // order differs, which must already count as a difference.
    domain::testing::expectEveryFieldCounts<Json>(
        form, {vary("date", &TaskRecurrenceFormInput::date, "2025-03-08"),
               vary("kind", &TaskRecurrenceFormInput::kind, TaskRecurrenceKind::none),
               vary("time", &TaskRecurrenceFormInput::time, "09:31"),
               vary("timeZone", &TaskRecurrenceFormInput::timeZone, "UTC"),
               vary("every", &TaskRecurrenceFormInput::every, std::int64_t{3}),
               vary("isoWeekdays", &TaskRecurrenceFormInput::isoWeekdays, {1, 3}),
               vary("monthDay", &TaskRecurrenceFormInput::monthDay, std::int64_t{30}),
               vary("unit", &TaskRecurrenceFormInput::unit, domain::RecurrenceUnit::days)});
    Json missing = form;
    // Reading has no defaults: a form without its unit is refused, though several kinds never use
    // that field.
    missing.erase("unit");
    EXPECT_THROW(missing.get<TaskRecurrenceFormInput>(), Json::exception);
    Json unknownKind = form;
    // An unknown kind is refused as well, and is not read as none.
    unknownKind["kind"] = "HOURLY";
    EXPECT_THROW(unknownKind.get<TaskRecurrenceFormInput>(), Json::exception);
}

}  // namespace
}  // namespace quorla::app_logic
