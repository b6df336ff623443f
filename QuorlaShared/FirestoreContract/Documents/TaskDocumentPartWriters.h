// Writers of the nested values of a task document, in the fixed key orders the readers of
// TaskDocumentParts.h accept back. Numbers held as doubles go through FirestoreValue::number.
#pragma once

#include <expected>

#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Time/IanaTimeZone.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// A map of "every", "kind", "localTime" ("hour", "minute"), "timeZone", then "monthDay",
// "isoWeekdays" or "unit" by kind, then "anchorDate" ("day", "month", "year") for the three
// scheduled kinds.
[[nodiscard]] FirestoreValue serializeTaskRecurrence(
    const domain::RecurrenceRuleValue<domain::IanaTimeZone>& rule);

// A map of "daysAfterAppearance", then "localTime" ("hour", "minute").
[[nodiscard]] FirestoreValue serializeTaskRecurrenceDue(const domain::RecurrenceRelativeDue& due);

// A map of "byteSize", "contentHash", "fileName", "createdAt" (a timestamp), "id", "mimeType",
// "objectKey"; fails when `createdAt` lies outside the timestamp bounds.
[[nodiscard]] std::expected<FirestoreValue, FirestoreTimestampError> serializeTaskAttachment(
    const domain::TaskAttachment& attachment);

// A map of "completed", "id", "orderKey", "text", "textReadingJa" (null when absent).
[[nodiscard]] FirestoreValue serializeTaskSubtask(const domain::Subtask& subtask);

}  // namespace quorla::firestore
