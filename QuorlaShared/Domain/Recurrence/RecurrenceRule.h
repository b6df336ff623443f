// The four kinds of recurrence rule, over a zone type: a plain string before validation, an
// IanaTimeZone after RecurrenceLogic has checked the rule.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Recurrence/RecurrenceLocalDate.h"
#include "Domain/Recurrence/RecurrenceLocalTime.h"
#include "Domain/Recurrence/RecurrenceUnit.h"

namespace quorla::domain {

// Every `every` days from `anchorDate`, at `localTime` in `timeZone`.
template <class Zone>
struct ScheduledDailyRecurrenceValue {
    static constexpr std::string_view kind = "SCHEDULED_DAILY";

    RecurrenceLocalDate anchorDate;
    double every = 0;
    RecurrenceLocalTime localTime;
    Zone timeZone;

    bool operator==(const ScheduledDailyRecurrenceValue&) const = default;
};

// Every `every` weeks counted from the ISO week of `anchorDate`, on the ISO weekdays listed
// (1 = Monday ... 7 = Sunday).
template <class Zone>
struct ScheduledWeeklyRecurrenceValue {
    static constexpr std::string_view kind = "SCHEDULED_WEEKLY";

    RecurrenceLocalDate anchorDate;
    double every = 0;
    std::vector<double> isoWeekdays;
    RecurrenceLocalTime localTime;
    Zone timeZone;

    bool operator==(const ScheduledWeeklyRecurrenceValue&) const = default;
};

// Every `every` months from the month of `anchorDate`, on `monthDay` (a month's last day when it
// is shorter).
template <class Zone>
struct ScheduledMonthlyRecurrenceValue {
    static constexpr std::string_view kind = "SCHEDULED_MONTHLY";

    RecurrenceLocalDate anchorDate;
    double every = 0;
    RecurrenceLocalTime localTime;
    double monthDay = 0;
    Zone timeZone;

    bool operator==(const ScheduledMonthlyRecurrenceValue&) const = default;
};

// `every` units after each completion.
template <class Zone>
struct CompletionBasedRecurrenceValue {
    static constexpr std::string_view kind = "COMPLETION_BASED";

    double every = 0;
    RecurrenceLocalTime localTime;
    Zone timeZone;
    RecurrenceUnit unit = RecurrenceUnit::days;

    bool operator==(const CompletionBasedRecurrenceValue&) const = default;
};

// One rule of any kind, with the accessors every kind shares.
template <class Zone>
struct RecurrenceRuleValue {
    std::variant<ScheduledDailyRecurrenceValue<Zone>, ScheduledWeeklyRecurrenceValue<Zone>,
                 ScheduledMonthlyRecurrenceValue<Zone>, CompletionBasedRecurrenceValue<Zone>>
        value;

    [[nodiscard]] std::string_view kind() const {
        return std::visit([](const auto& rule) { return rule.kind; }, value);
    }
    [[nodiscard]] double every() const {
        return std::visit([](const auto& rule) { return rule.every; }, value);
    }
    [[nodiscard]] const RecurrenceLocalTime& localTime() const {
        return std::visit(
            [](const auto& rule) -> const auto& { return rule.localTime; }, value);
    }
    [[nodiscard]] const Zone& timeZone() const {
        return std::visit(
            [](const auto& rule) -> const auto& { return rule.timeZone; }, value);
    }

    bool operator==(const RecurrenceRuleValue&) const = default;
};

// One flat object: "kind" plus the case's fields ("anchorDate", "every", "isoWeekdays",
// "localTime", "monthDay", "timeZone", "unit"). Reading checks JSON types, never ranges; a "kind"
// that is none of the four fails with "Unknown Recurrence kind". Defined for std::string and
// IanaTimeZone zones.
template <class Zone>
void to_json(nlohmann::json& json, const RecurrenceRuleValue<Zone>& rule);
template <class Zone>
void from_json(const nlohmann::json& json, RecurrenceRuleValue<Zone>& rule);

}  // namespace quorla::domain
