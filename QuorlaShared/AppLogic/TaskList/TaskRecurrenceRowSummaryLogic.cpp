/*
 * Chooses a translation key and its placeholders for a recurrence rule and lets the translate
 * function produce the sentence. text fills in the values common to all rules, then visits the
 * rule's variant to pick the label and add what that kind needs. The rule's numbers pass through
 * wholeNumber before they are shown, and weekly rules get their day names from weekdayLabels.
 */
#include "AppLogic/TaskList/TaskRecurrenceRowSummaryLogic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <type_traits>

#include "AppLogic/TaskList/DueDateFormatter.h"
#include "Domain/Recurrence/RecurrenceUnit.h"

namespace quorla::app_logic::TaskRecurrenceRowSummaryLogic {
namespace {

constexpr std::string_view kSummaryKeyPrefix = "taskList.recurrence.";
constexpr std::int64_t kDaysPerWeek = 7;

// A rule's number as an integer. Rules are validated, so the numbers are whole and small; a stored
// rule that is not still gets a number rather than an undefined conversion.
std::int64_t wholeNumber(double value) {
    // NaN compares false with everything, so it would slip past both range tests and reach the
    // cast.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest 64-bit integer has no exact double and rounds up to 2^63, which is already out
    // of range. That is why the test is >= and not >. Infinities are caught by the two range tests
    // as well.
    constexpr auto kLargest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value >= kLargest) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -kLargest) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // The cast cuts towards zero, so 2.9 becomes 2.
    return static_cast<std::int64_t>(value);
}

std::string wholeNumberText(double value) {
    return std::to_string(wholeNumber(value));
}

// "9:05": the hour without a leading zero, the minute with two digits.
std::string timeText(const domain::RecurrenceLocalTime& time) {
    // Two 64-bit numbers take at most 20 characters each, which with the colon and the terminator
    // makes 42, so even extreme values fit.
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%lld:%02lld",
                  static_cast<long long>(wholeNumber(time.hour)),
                  static_cast<long long>(wholeNumber(time.minute)));
    return buffer.data();
}

std::string_view completionLabel(domain::RecurrenceUnit unit) {
    switch (unit) {
        case domain::RecurrenceUnit::days:
            return "afterCompletionDaysLabel";
        case domain::RecurrenceUnit::weeks:
            return "afterCompletionWeeksLabel";
        case domain::RecurrenceUnit::months:
            return "afterCompletionMonthsLabel";
    }
    // Reached only by a value outside the enumeration, which is then worded as days.
    return "afterCompletionDaysLabel";
}

}  // namespace

std::optional<std::string> text(
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& rule,
    std::string_view locale, const TranslateFunction& translate) {
    if (!rule) {
        return std::nullopt;
    }
    std::map<std::string, std::string> placeholders{
        {"every", wholeNumberText(rule->every())},
        {"time", timeText(rule->localTime())},
    };
    const bool single = rule->every() == 1;
    // The visitor writes into placeholders through its reference capture, so it has to run before
    // translate is called.
    const std::string_view label = std::visit(
        [&](const auto& value) -> std::string_view {
            using Rule = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<
                              Rule, domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>>) {
                return single ? "dailyLabel" : "everyDaysLabel";
            } else if constexpr (std::is_same_v<Rule, domain::ScheduledWeeklyRecurrenceValue<
                                                          domain::IanaTimeZone>>) {
                std::vector<std::int64_t> weekdays;
                for (const double weekday : value.isoWeekdays) {
                    weekdays.push_back(wholeNumber(weekday));
                }
                placeholders["weekdays"] = weekdayLabels(std::move(weekdays), locale);
                return single ? "weeklyLabel" : "everyWeeksLabel";
            } else if constexpr (std::is_same_v<Rule, domain::ScheduledMonthlyRecurrenceValue<
                                                          domain::IanaTimeZone>>) {
                placeholders["day"] = wholeNumberText(value.monthDay);
                return single ? "monthlyLabel" : "everyMonthsLabel";
            } else {
                // This branch takes every kind not named above. A new kind of rule with a unit
                // would silently get a completion label, and one without a unit would not compile.
                return completionLabel(value.unit);
            }
        },
        rule->value);
    return translate(std::string(kSummaryKeyPrefix) + std::string(label), placeholders);
}

std::string weekdayLabels(std::vector<std::int64_t> weekdays, std::string_view locale) {
    // Sorting works on the function's own copy. Duplicates stay and would be named twice.
    std::sort(weekdays.begin(), weekdays.end());
    const auto symbols =
        dueWeekdaySymbols(dueFormattingLocale(locale), DueWeekdayWidth::abbreviated);
    std::string labels;
    for (std::size_t position = 0; position < weekdays.size(); ++position) {
        const std::int64_t weekday = weekdays[position];
        // Index 0 has to be Sunday: 7 % 7 is 0, while Monday's 1 stays 1. Adding 7 before the
        // second remainder keeps a negative number in range, so -1 becomes 6 instead of a huge
        // index.
        const auto index =
            static_cast<std::size_t>(((weekday % kDaysPerWeek) + kDaysPerWeek) % kDaysPerWeek);
        labels += (position == 0 ? "" : " ") + symbols[index];
    }
    return labels;
}

}  // namespace quorla::app_logic::TaskRecurrenceRowSummaryLogic
