// The one-line summary of a task's recurrence on its row, and the short weekday names it uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::app_logic::TaskRecurrenceRowSummaryLogic {

// translate("taskList.recurrence." + the case's label, placeholders): every rule passes "every"
// (whole number) and "time" ("7:05"); weekly rules add "weekdays", monthly ones "day". A
// completion-based rule picks its label by unit only. None without a rule.
[[nodiscard]] std::optional<std::string> text(
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& rule,
    std::string_view locale, const TranslateFunction& translate);

// The locale's short weekday names of the ISO weekdays (1 = Monday ... 7 = Sunday), ascending so
// Sunday comes last, joined by one space; "en-XA" reads as "en". Empty for no weekdays.
[[nodiscard]] std::string weekdayLabels(std::vector<std::int64_t> weekdays,
                                        std::string_view locale);

}  // namespace quorla::app_logic::TaskRecurrenceRowSummaryLogic
