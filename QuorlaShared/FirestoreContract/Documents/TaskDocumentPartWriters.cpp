/*
 * Turns a task's domain values, namely recurrence rules, relative due times, attachments and
 * subtasks, into nested Firestore maps. The rule and the relative due share one helper for local
 * times, so both store the same shape. The attachment writer alone can fail, because its creation
 * time must fit a Firestore timestamp; the other writers return a value directly. No domain rule
 * is checked here: values are written as they are held.
 */
#include "FirestoreContract/Documents/TaskDocumentPartWriters.h"

#include <string>
#include <type_traits>
#include <variant>

namespace quorla::firestore {
namespace {

using domain::IanaTimeZone;

FirestoreValue localTimeMap(const domain::RecurrenceLocalTime& time) {
    return FirestoreValue{FirestoreMap{{"hour", FirestoreValue::number(time.hour)},
                                       {"minute", FirestoreValue::number(time.minute)}}};
}

FirestoreValue anchorDateMap(const domain::RecurrenceLocalDate& date) {
    return FirestoreValue{FirestoreMap{{"day", FirestoreValue::number(date.day)},
                                       {"month", FirestoreValue::number(date.month)},
                                       {"year", FirestoreValue::number(date.year)}}};
}

}  // namespace

FirestoreValue serializeTaskRecurrence(const domain::RecurrenceRuleValue<IanaTimeZone>& rule) {
    FirestoreMap map{{"every", FirestoreValue::number(rule.every())},
                     {"kind", FirestoreValue{std::string(rule.kind())}},
                     {"localTime", localTimeMap(rule.localTime())},
                     {"timeZone", FirestoreValue{rule.timeZone().value}}};
    // The visitor is compiled once per kind of rule, so the tests must be `if constexpr`: reading
    // `monthDay` on a weekly rule would not compile. A daily rule matches no branch of the first
    // chain and gains no key from it.
    std::visit(
        [&map](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value,
                                         domain::ScheduledMonthlyRecurrenceValue<IanaTimeZone>>) {
                map.set("monthDay", FirestoreValue::number(value.monthDay));
            } else if constexpr (std::is_same_v<
                                     Value, domain::ScheduledWeeklyRecurrenceValue<IanaTimeZone>>) {
                FirestoreArray weekdays;
                weekdays.reserve(value.isoWeekdays.size());
                // The order held by the rule is kept: {1, 3} becomes a list of the numbers 1 and
                // 3, without sorting.
                for (const double weekday : value.isoWeekdays) {
                    weekdays.push_back(FirestoreValue::number(weekday));
                }
                map.set("isoWeekdays", FirestoreValue{std::move(weekdays)});
            } else if constexpr (std::is_same_v<
                                     Value, domain::CompletionBasedRecurrenceValue<IanaTimeZone>>) {
                map.set("unit", FirestoreValue{std::string(domain::toRawValue(value.unit))});
            }
            // Tests for the member instead of listing types, so a further kind with an
            // `anchorDate` would get the key without a change here. It follows the key specific to
            // the kind, which keeps the order given in the header.
            if constexpr (requires { value.anchorDate; }) {
                map.set("anchorDate", anchorDateMap(value.anchorDate));
            }
        },
        rule.value);
    return FirestoreValue{std::move(map)};
}

FirestoreValue serializeTaskRecurrenceDue(const domain::RecurrenceRelativeDue& due) {
    return FirestoreValue{
        FirestoreMap{{"daysAfterAppearance", FirestoreValue::number(due.daysAfterAppearance)},
                     {"localTime", localTimeMap(due.localTime)}}};
}

std::expected<FirestoreValue, FirestoreTimestampError> serializeTaskAttachment(
    const domain::TaskAttachment& attachment) {
    // Converted before the map is built, so a time out of bounds returns the timestamp error and
    // no partial value.
    auto createdAt = firestoreTimestampFromInstant(attachment.createdAt);
    if (!createdAt) {
        return std::unexpected(createdAt.error());
    }
    return FirestoreValue{
        FirestoreMap{{"byteSize", FirestoreValue::number(attachment.byteSize)},
                     {"contentHash", FirestoreValue{attachment.contentHash.value}},
                     {"fileName", FirestoreValue{attachment.fileName.value}},
                     {"createdAt", FirestoreValue{*createdAt}},
                     {"id", FirestoreValue{attachment.id.value}},
                     {"mimeType", FirestoreValue{attachment.mimeType.value}},
                     {"objectKey", FirestoreValue{attachment.objectKey.value}}}};
}

FirestoreValue serializeTaskSubtask(const domain::Subtask& subtask) {
    // An absent reading is stored as an explicit null instead of dropping the key, because
    // `parseTaskSubtasks` refuses an element without it.
    return FirestoreValue{FirestoreMap{
        {"completed", FirestoreValue{subtask.completed}},
        {"id", FirestoreValue{subtask.id.value}},
        {"orderKey", FirestoreValue{subtask.orderKey.value}},
        {"text", FirestoreValue{subtask.text.value}},
        {"textReadingJa", subtask.textReadingJa ? FirestoreValue{subtask.textReadingJa->value}
                                                : FirestoreValue{FirestoreNull{}}}}};
}

}  // namespace quorla::firestore
