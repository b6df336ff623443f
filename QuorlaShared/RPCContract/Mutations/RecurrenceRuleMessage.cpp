/*
 * Writes a domain recurrence rule, and its due when there is one, into the protobuf message.
 * fillRecurrenceRule clears the message, then visits the rule's variant so that overload
 * resolution picks the fillRuleMember for its kind. The rule's numbers are doubles in the domain
 * and unsigned 32-bit on the wire, so they pass through ruleNumber, which clamps and never fails.
 * Nothing here reports an invalid rule to the caller.
 */
#include "RPCContract/Mutations/RecurrenceRuleMessage.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "taskapp/v1/recurrence.pb.h"

namespace quorla::rpc_contract {
namespace {

using RuleZone = domain::IanaTimeZone;

// A cast of a double outside the target's range is undefined behaviour, so the range is settled
// first and only then the value truncated.
std::uint32_t ruleNumber(double value) {
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    // NaN needs its own test because every comparison with it is false, so it would pass both
    // range checks and reach the cast. Values below 1, negative ones included, become 0.
    if (std::isnan(value) || value < 1) {
        return 0;
    }
    // Also catches positive infinity. What remains lies from 1 to just under 4294967295, so 2.9
    // becomes 2 and 4294967294.5 becomes 4294967294.
    if (value >= kLargest) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(std::trunc(value));
}

void fillLocalDate(taskapp::v1::RecurrenceLocalDate& message,
                   const domain::RecurrenceLocalDate& date) {
    message.set_year(ruleNumber(date.year));
    message.set_month(ruleNumber(date.month));
    message.set_day(ruleNumber(date.day));
}

void fillLocalTime(taskapp::v1::RecurrenceLocalTime& message,
                   const domain::RecurrenceLocalTime& time) {
    // Hour 0 and minute 0 come out of ruleNumber as 0, so midnight is kept. The callers'
    // mutable_local_time() marks the time as present even then.
    message.set_hour(ruleNumber(time.hour));
    message.set_minute(ruleNumber(time.minute));
}

// The anchor date, interval, time of day and zone that the three scheduled kinds share.
template <class Member, class Rule>
void fillScheduledFields(Member& member, const Rule& rule) {
    fillLocalDate(*member.mutable_anchor_date(), rule.anchorDate);
    member.set_every(ruleNumber(rule.every));
    fillLocalTime(*member.mutable_local_time(), rule.localTime);
    member.set_time_zone(rule.timeZone.value);
}

taskapp::v1::CompletionRecurrenceUnit wireUnit(domain::RecurrenceUnit unit) {
    switch (unit) {
        case domain::RecurrenceUnit::days:
            return taskapp::v1::COMPLETION_RECURRENCE_UNIT_DAYS;
        case domain::RecurrenceUnit::weeks:
            return taskapp::v1::COMPLETION_RECURRENCE_UNIT_WEEKS;
        case domain::RecurrenceUnit::months:
            return taskapp::v1::COMPLETION_RECURRENCE_UNIT_MONTHS;
    }
    // Reached only when `unit` holds a value outside the three enumerators. The switch has no
    // default, so a compiler can warn when a new unit is not handled.
    return taskapp::v1::COMPLETION_RECURRENCE_UNIT_UNSPECIFIED;
}

void fillRuleMember(taskapp::v1::TaskRecurrenceRule& message,
                    const domain::ScheduledDailyRecurrenceValue<RuleZone>& rule) {
    fillScheduledFields(*message.mutable_scheduled_daily(), rule);
}

void fillRuleMember(taskapp::v1::TaskRecurrenceRule& message,
                    const domain::ScheduledWeeklyRecurrenceValue<RuleZone>& rule) {
    auto& weekly = *message.mutable_scheduled_weekly();
    fillScheduledFields(weekly, rule);
    // Weekdays are appended in the rule's order, with none filtered out: 1, 3.7 goes out as 1, 3,
    // and a value below 1 still adds a 0.
    for (double weekday : rule.isoWeekdays) {
        weekly.add_iso_weekdays(ruleNumber(weekday));
    }
}

void fillRuleMember(taskapp::v1::TaskRecurrenceRule& message,
                    const domain::ScheduledMonthlyRecurrenceValue<RuleZone>& rule) {
    auto& monthly = *message.mutable_scheduled_monthly();
    fillScheduledFields(monthly, rule);
    monthly.set_month_day(ruleNumber(rule.monthDay));
}

void fillRuleMember(taskapp::v1::TaskRecurrenceRule& message,
                    const domain::CompletionBasedRecurrenceValue<RuleZone>& rule) {
    auto& completion = *message.mutable_completion_based();
    completion.set_every(ruleNumber(rule.every));
    fillLocalTime(*completion.mutable_local_time(), rule.localTime);
    completion.set_time_zone(rule.timeZone.value);
    completion.set_unit(wireUnit(rule.unit));
}

}  // namespace

void fillRecurrenceRule(taskapp::v1::TaskRecurrenceRule& message,
                        const domain::RecurrenceRuleValue<RuleZone>& rule,
                        const std::optional<domain::RecurrenceRelativeDue>& due) {
    // Must come before the filling: weekdays are appended, so a reused message would keep its old
    // ones in front, and an earlier due would remain when `due` is empty.
    message.Clear();
    // A rule kind without a matching fillRuleMember overload fails to compile here, so a new kind
    // cannot be left out unnoticed.
    std::visit([&message](const auto& kind) { fillRuleMember(message, kind); }, rule.value);
    if (due) {
        auto& recurrenceDue = *message.mutable_recurrence_due();
        recurrenceDue.set_days_after_appearance(due->daysAfterAppearance);
        fillLocalTime(*recurrenceDue.mutable_local_time(), due->localTime);
    }
}

}  // namespace quorla::rpc_contract
