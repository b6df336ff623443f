// Readers of the nested values of a task document: subtasks, assignees, attachments, reminders,
// the recurrence and its relative due. Each takes the value found under its key (null when the key
// is absent) and the document identifier, and fails with the task's parse error at the field named
// below; domain codes are never reported.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Time/IanaTimeZone.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// A list of maps {"id", "text", "completed", "orderKey", "textReadingJa" (nullable)}. Not a list:
// "subtasks"; an element not a map or a key absent or of the wrong case: "subtasks[i]"; an empty or
// repeated id: "subtasks[i].id"; refused by the stored subtask rules: "subtasks[i].text".
[[nodiscard]] std::expected<std::vector<domain::Subtask>, FirestoreDocumentParseError>
parseTaskSubtasks(const FirestoreValue* value, std::string_view documentId);

// A list of non-empty texts, none repeated. Not a list: "assigneeUserIds"; a bad or repeated
// element: "assigneeUserIds[i]".
[[nodiscard]] std::expected<std::vector<domain::UserId>, FirestoreDocumentParseError>
parseTaskAssigneeUserIds(const FirestoreValue* value, std::string_view documentId);

// A list of maps {"id", "objectKey", "contentHash", "fileName", "mimeType" (texts), "byteSize"
// (number), "createdAt" (timestamp)} that the stored attachment rules accept. Not a list:
// "attachments"; not a map or a text or number key absent or mistyped: "attachments[i]"; a bad
// "createdAt": "attachments[i].createdAt"; refused by the rules: "attachments[i].<key>" for the
// key the refusal concerns (the object key for any code the table does not name); a repeated id:
// "attachments[i].id".
[[nodiscard]] std::expected<std::vector<domain::TaskAttachment>, FirestoreDocumentParseError>
parseTaskAttachments(const FirestoreValue* value, std::string_view documentId);

// A list of maps {"id" (text), "offsetSecondsBeforeDue" (number)}; any number of them. Not a list:
// "reminders"; not a map or a key absent or mistyped: "reminders[i]"; an empty or repeated id:
// "reminders[i].id"; an offset other than a whole 1 to 4294967295:
// "reminders[i].offsetSecondsBeforeDue".
[[nodiscard]] std::expected<std::vector<domain::Reminder>, FirestoreDocumentParseError>
parseTaskReminders(const FirestoreValue* value, std::string_view documentId);

// `null` gives none; otherwise a map of one of the four kinds that the stored rule validation
// accepts (interval up to 2^53-1). Every fault, an absent key included, fails with "recurrence".
[[nodiscard]] std::expected<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>,
                            FirestoreDocumentParseError>
parseTaskRecurrence(const FirestoreValue* value, std::string_view documentId);

// `null` gives none, also without a rule; otherwise a map {"daysAfterAppearance", "localTime":
// {"hour", "minute"}} that the rule accepts. Every fault, a value without a rule or an absent key
// included, fails with "recurrenceDue".
[[nodiscard]] std::expected<std::optional<domain::RecurrenceRelativeDue>,
                            FirestoreDocumentParseError>
parseTaskRecurrenceDue(
    const FirestoreValue* value,
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& recurrence,
    std::string_view documentId);

}  // namespace quorla::firestore
