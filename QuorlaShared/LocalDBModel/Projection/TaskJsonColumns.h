// The JSON text columns of the task row: attachments, recurrence rule and relative due.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Time/IanaTimeZone.h"
#include "LocalDBModel/Projection/ConversionSteps.h"

namespace quorla::local_db::task_json_columns {

// Canonical JSON: an array with one object per attachment, "[]" for none.
std::string writeAttachments(const std::vector<domain::TaskAttachment>& attachments);
// Canonical JSON of the rule: "kind" and the kind's fields.
std::string writeRecurrence(const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule);
// Canonical JSON {"daysAfterAppearance", "localTime"}.
std::string writeRecurrenceDue(const domain::RecurrenceRelativeDue& due);

// The attachments, each through the stored-attachment validator with distinct ids; any fault is
// "INVALID_TASK_ATTACHMENTS".
conversion_steps::StepResult<std::vector<domain::TaskAttachment>> readAttachments(
    const std::string& json);
// None for no text; else the stored rule validated, any fault "INVALID_TASK_RECURRENCE".
conversion_steps::StepResult<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>>
readRecurrence(const std::optional<std::string>& json);
// None for no text; a text without a rule, or any fault, is "INVALID_TASK_RECURRENCE_DUE".
conversion_steps::StepResult<std::optional<domain::RecurrenceRelativeDue>> readRecurrenceDue(
    const std::optional<std::string>& json,
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& rule);

}  // namespace quorla::local_db::task_json_columns
