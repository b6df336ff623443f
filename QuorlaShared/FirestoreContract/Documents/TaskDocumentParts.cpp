/*
 * Reads the nested values of a task document back into domain objects, stopping at the first fault
 * with an error that names the field. The stored shape and types are read first; then the domain
 * factories judge the values, and a refusal from them is translated into a field path. Subtasks,
 * attachments and reminders share one list reader that hands over an element's map, and repeated
 * identifiers are refused during the reading. The recurrence must be parsed before its relative
 * due, which takes the parsed rule as input.
 */
#include "FirestoreContract/Documents/TaskDocumentParts.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Domain/Core/HasDuplicate.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

// Passed to the field readers and put into the rejections made here, so both report a fault under
// the same entity.
constexpr auto kTaskKind = FirestoreEntityKind::task;

using domain::IanaTimeZone;
using domain::RecurrenceRuleValue;
using TextRule = RecurrenceRuleValue<std::string>;

// Returning `std::unexpected` instead of a full `std::expected` lets functions with different
// result types share this helper. The identifier is copied into the error, which may outlive the
// text behind the view.
std::unexpected<FirestoreDocumentParseError> taskFieldRejected(std::string field,
                                                               std::string_view documentId) {
    return std::unexpected(
        FirestoreDocumentParseError(std::string(documentId), kTaskKind, std::move(field)));
}

// The identifiers a list's elements were read with, so that a repeat is refused where it is read:
// a task's usual handful is compared one by one, which allocates no set; a longer list goes through
// a set, so that it still reads in linear time.
class ReadIds {
public:
    // True when an earlier element had `id`; otherwise false, and `id` is remembered.
    bool repeats(const std::string& id) {
        // Were the limit 2, the identifiers "a" and "b" would be kept in `few_`. A third, "c",
        // finds `few_` full and goes on to the set, as do all later calls, since `few_` does not
        // grow past the limit.
        if (few_.size() < domain::kMostComparedPairwise) {
            if (std::ranges::find(few_, id) != few_.end()) {
                return true;
            }
            few_.push_back(id);
            return false;
        }
        // The set is empty just on the first call past the limit, so the identifiers from `few_`
        // are copied in once. Without this copy, a later repeat of one of those first identifiers
        // would go unnoticed.
        if (many_.empty()) {
            many_.insert(few_.begin(), few_.end());
        }
        // `insert` reports false in `second` when the identifier was already there, so one lookup
        // both tests and remembers.
        return !many_.insert(id).second;
    }

private:
    std::vector<std::string> few_;
    std::unordered_set<std::string> many_;
};

// "name[index]", as list elements are reported.
std::string elementField(std::string_view list, std::size_t index) {
    // The index counts from zero, so the third subtask is reported as "subtasks[2]".
    std::string field(list);
    field.append("[").append(std::to_string(index)).append("]");
    return field;
}

// "name[index].key", as a key inside a list element is reported.
std::string elementKeyField(std::string_view list, std::size_t index, std::string_view key) {
    return elementField(list, index).append(".").append(key);
}

// Where a refusal by the stored attachment rules is reported, in table order; any other code
// concerns the object key.
constexpr FirestoreRefusalField kAttachmentRefusalKeys[] = {
    {domain::kAttachmentByteSizeInvalid, "byteSize"},
    {domain::kAttachmentContentHashInvalid, "contentHash"},
    {domain::kAttachmentCreatedAtInvalid, "createdAt"},
    {domain::kAttachmentFileNameInvalid, "fileName"},
    {domain::kAttachmentIdInvalid, "id"},
    {domain::kAttachmentMimeTypeUnsupported, "mimeType"},
};

// A recurrence's "localTime" or a relative due's: a map of numeric "hour" and "minute". Failures
// name `field`, the enclosing key.
std::expected<domain::RecurrenceLocalTime, FirestoreDocumentParseError> readLocalTime(
    const FirestoreMap& owner, std::string_view field, std::string_view documentId) {
    // The key is looked up in `owner`, but a fault is reported under `field`: a missing
    // "localTime" in a rule gives "recurrence", and in a relative due "recurrenceDue".
    auto localTime = readMapFieldInPlace(owner.find("localTime"), field, kTaskKind, documentId);
    if (!localTime) {
        return std::unexpected(std::move(localTime.error()));
    }
    // Just the type is checked here. An hour of 25 is a number and passes; whether the time is
    // acceptable is left to the domain factory that the caller's result goes to.
    auto hour = readNumberField((*localTime)->find("hour"), field, kTaskKind, documentId);
    if (!hour) {
        return std::unexpected(std::move(hour.error()));
    }
    auto minute = readNumberField((*localTime)->find("minute"), field, kTaskKind, documentId);
    if (!minute) {
        return std::unexpected(std::move(minute.error()));
    }
    return domain::RecurrenceLocalTime{.hour = *hour, .minute = *minute};
}

// Reads the day, month and year as plain numbers and does not check that they form a calendar
// date; the finished rule is judged in `parseTaskRecurrence`. A fault in any part is reported as
// "recurrence", not as the inner key.
std::expected<domain::RecurrenceLocalDate, FirestoreDocumentParseError> readAnchorDate(
    const FirestoreMap& rule, std::string_view documentId) {
    constexpr std::string_view kField = "recurrence";
    auto anchor = readMapFieldInPlace(rule.find("anchorDate"), kField, kTaskKind, documentId);
    if (!anchor) {
        return std::unexpected(std::move(anchor.error()));
    }
    auto day = readNumberField((*anchor)->find("day"), kField, kTaskKind, documentId);
    if (!day) {
        return std::unexpected(std::move(day.error()));
    }
    auto month = readNumberField((*anchor)->find("month"), kField, kTaskKind, documentId);
    if (!month) {
        return std::unexpected(std::move(month.error()));
    }
    auto year = readNumberField((*anchor)->find("year"), kField, kTaskKind, documentId);
    if (!year) {
        return std::unexpected(std::move(year.error()));
    }
    return domain::RecurrenceLocalDate{.day = *day, .month = *month, .year = *year};
}

// What every kind shares, as read before the kind decides the rest.
struct RecurrenceCommon {
    std::string kind;
    double every = 0;
    std::string timeZone;
    domain::RecurrenceLocalTime localTime;
};

// The rule with its zone still as text; every failure names "recurrence".
std::expected<TextRule, FirestoreDocumentParseError> readTextRule(const FirestoreMap& rule,
                                                                  std::string_view documentId) {
    // Reads the keys that the four kinds share, then branches on the kind for the rest. Since the
    // field is the same for all faults, the order of the reads does not change what is reported.
    // Keys that the kind does not use are not looked at, so an "anchorDate" beside a
    // completion-based kind is ignored.
    constexpr std::string_view kField = "recurrence";
    auto kind = readStringField(rule.find("kind"), kField, kTaskKind, documentId);
    if (!kind) {
        return std::unexpected(std::move(kind.error()));
    }
    auto every = readNumberField(rule.find("every"), kField, kTaskKind, documentId);
    if (!every) {
        return std::unexpected(std::move(every.error()));
    }
    auto timeZone = readStringField(rule.find("timeZone"), kField, kTaskKind, documentId);
    if (!timeZone) {
        return std::unexpected(std::move(timeZone.error()));
    }
    auto localTime = readLocalTime(rule, kField, documentId);
    if (!localTime) {
        return std::unexpected(std::move(localTime.error()));
    }
    using namespace domain;
    // This kind is handled first because it has no anchor date; the scheduled kinds below all
    // require one.
    if (*kind == CompletionBasedRecurrenceValue<std::string>::kind) {
        auto unitText = readStringField(rule.find("unit"), kField, kTaskKind, documentId);
        if (!unitText) {
            return std::unexpected(std::move(unitText.error()));
        }
        // The text must match a known unit, the counterpart of the `toRawValue` call in
        // `serializeTaskRecurrence`. An unknown text is refused here, since the rule holds the
        // unit as an enumeration and could not carry it on to the later validation.
        const auto unit = fromRawValue<RecurrenceUnit>(*unitText);
        if (!unit) {
            return taskFieldRejected(std::string(kField), documentId);
        }
        return TextRule{
            CompletionBasedRecurrenceValue<std::string>{.every = *every,
                                                        .localTime = *localTime,
                                                        .timeZone = std::move(*timeZone),
                                                        .unit = *unit}};
    }
    const bool daily = *kind == ScheduledDailyRecurrenceValue<std::string>::kind;
    const bool weekly = *kind == ScheduledWeeklyRecurrenceValue<std::string>::kind;
    const bool monthly = *kind == ScheduledMonthlyRecurrenceValue<std::string>::kind;
    // An unknown kind is refused before the anchor date is read. Past this point one of the three
    // flags is true, which lets the last return assume a monthly rule without testing for it.
    if (!daily && !weekly && !monthly) {
        return taskFieldRejected(std::string(kField), documentId);
    }
    auto anchorDate = readAnchorDate(rule, documentId);
    if (!anchorDate) {
        return std::unexpected(std::move(anchorDate.error()));
    }
    // Each branch that moves `timeZone` returns at once, so the text is moved from at most once. A
    // branch added here must keep to that.
    if (daily) {
        return TextRule{
            ScheduledDailyRecurrenceValue<std::string>{.anchorDate = *anchorDate,
                                                       .every = *every,
                                                       .localTime = *localTime,
                                                       .timeZone = std::move(*timeZone)}};
    }
    if (weekly) {
        auto elements = readArrayField(rule.find("isoWeekdays"), kField, kTaskKind, documentId);
        if (!elements) {
            return std::unexpected(std::move(elements.error()));
        }
        std::vector<double> isoWeekdays;
        isoWeekdays.reserve(elements->size());
        // A weekday that is not a number fails the whole rule under "recurrence", without its
        // index. Range, repeats and an empty list are not examined here; the list goes to the rule
        // validation as it was read.
        for (const FirestoreValue& element : *elements) {
            auto weekday = readNumberField(&element, kField, kTaskKind, documentId);
            if (!weekday) {
                return std::unexpected(std::move(weekday.error()));
            }
            isoWeekdays.push_back(*weekday);
        }
        return TextRule{
            ScheduledWeeklyRecurrenceValue<std::string>{.anchorDate = *anchorDate,
                                                        .every = *every,
                                                        .isoWeekdays = std::move(isoWeekdays),
                                                        .localTime = *localTime,
                                                        .timeZone = std::move(*timeZone)}};
    }
    // Neither daily nor weekly, so the kind is monthly here. A day such as 31 is taken as it
    // stands, without comparing it with the length of a month.
    auto monthDay = readNumberField(rule.find("monthDay"), kField, kTaskKind, documentId);
    if (!monthDay) {
        return std::unexpected(std::move(monthDay.error()));
    }
    return TextRule{ScheduledMonthlyRecurrenceValue<std::string>{.anchorDate = *anchorDate,
                                                                 .every = *every,
                                                                 .localTime = *localTime,
                                                                 .monthDay = *monthDay,
                                                                 .timeZone = std::move(*timeZone)}};
}

// The list under `list`, each element a map read by `readElement(map, field, index)`, where
// `field` is the element's "list[index]"; the first failure ends the reading.
template <class Element, class ReadElement>
std::expected<std::vector<Element>, FirestoreDocumentParseError> readMapList(
    const FirestoreValue* value, std::string_view list, std::string_view documentId,
    ReadElement readElement) {
    // An empty list is accepted and gives an empty vector, because the loop below then does not
    // run.
    auto elements = readArrayField(value, list, kTaskKind, documentId);
    if (!elements) {
        return std::unexpected(std::move(elements.error()));
    }
    std::vector<Element> result;
    result.reserve(elements->size());
    for (std::size_t index = 0; index < elements->size(); ++index) {
        // Built before the element is read, so that an element that is not a map can already be
        // reported by its position. The string lives for one pass of the loop, so `readElement`
        // must not keep a reference to it.
        const std::string field = elementField(list, index);
        auto element = readMapFieldInPlace(&(*elements)[index], field, kTaskKind, documentId);
        if (!element) {
            return std::unexpected(std::move(element.error()));
        }
        // The first star unwraps the expected value and the second reaches the map it refers to.
        // The index is passed beside `field` so that the callback can name a key inside the
        // element.
        auto read = readElement(**element, field, index);
        if (!read) {
            return std::unexpected(std::move(read.error()));
        }
        result.push_back(std::move(*read));
    }
    return result;
}

}  // namespace

std::expected<std::vector<domain::Subtask>, FirestoreDocumentParseError> parseTaskSubtasks(
    const FirestoreValue* value, std::string_view documentId) {
    constexpr std::string_view kList = "subtasks";
    // Lives outside the callback and is captured by reference, so the identifiers of earlier
    // elements are still known when a later one is read.
    ReadIds seenIds;
    return readMapList<domain::Subtask>(
        value, kList, documentId,
        [&](const FirestoreMap& element, const std::string& field,
            std::size_t index) -> std::expected<domain::Subtask, FirestoreDocumentParseError> {
            // The five keys are read for type before any value is judged, so an element with both
            // an empty id and a missing "text" is reported as "subtasks[0]", not as
            // "subtasks[0].id".
            auto id = readStringField(element.find("id"), field, kTaskKind, documentId);
            if (!id) {
                return std::unexpected(std::move(id.error()));
            }
            auto text = readStringField(element.find("text"), field, kTaskKind, documentId);
            if (!text) {
                return std::unexpected(std::move(text.error()));
            }
            auto completed = readBoolField(element.find("completed"), field, kTaskKind, documentId);
            if (!completed) {
                return std::unexpected(std::move(completed.error()));
            }
            auto orderKey = readStringField(element.find("orderKey"), field, kTaskKind, documentId);
            if (!orderKey) {
                return std::unexpected(std::move(orderKey.error()));
            }
            // A stored null is a valid answer here and gives a subtask without a reading, which
            // matches what `serializeTaskSubtask` writes.
            auto reading = readNullableStringField(element.find("textReadingJa"), field, kTaskKind,
                                                   documentId);
            if (!reading) {
                return std::unexpected(std::move(reading.error()));
            }
            auto subtaskId = domain::Identifiers::createSubtaskId(*id);
            // The test for repeats runs just for an accepted id, so a refused one is not
            // remembered. If elements 0 and 2 share an id, the fault is reported at the later one,
            // "subtasks[2].id".
            if (!subtaskId || seenIds.repeats(*id)) {
                return taskFieldRejected(elementKeyField(kList, index, "id"), documentId);
            }
            auto subtask = domain::SubtaskLogic::createSubtaskFromStored(
                domain::CreateSubtaskInput{.completed = *completed,
                                           .id = std::move(*subtaskId),
                                           .orderKey = domain::OrderKey{std::move(*orderKey)},
                                           .text = std::move(*text),
                                           .textReadingJa = std::move(*reading)});
            // Whatever the reason for the refusal, it is reported at "text"; the domain code is
            // dropped. The id was already checked above and has its own path.
            if (!subtask) {
                return taskFieldRejected(elementKeyField(kList, index, "text"), documentId);
            }
            return std::move(*subtask);
        });
}

std::expected<std::vector<domain::UserId>, FirestoreDocumentParseError> parseTaskAssigneeUserIds(
    const FirestoreValue* value, std::string_view documentId) {
    constexpr std::string_view kList = "assigneeUserIds";
    // The elements are texts and not maps, so this list has its own loop instead of going through
    // `readMapList`.
    auto elements = readArrayField(value, kList, kTaskKind, documentId);
    if (!elements) {
        return std::unexpected(std::move(elements.error()));
    }
    std::vector<domain::UserId> assignees;
    assignees.reserve(elements->size());
    ReadIds seenIds;
    for (std::size_t index = 0; index < elements->size(); ++index) {
        // Not const, so that it can be moved into the rejection below. Both a bad element and a
        // repeated one are reported by position alone, since there is no inner key to name.
        std::string field = elementField(kList, index);
        auto userId = readUserIdField(&(*elements)[index], field, kTaskKind, documentId);
        if (!userId) {
            return std::unexpected(std::move(userId.error()));
        }
        // Must come before the identifier is moved into the result, because the check reads its
        // text and keeps a copy.
        if (seenIds.repeats(userId->value)) {
            return taskFieldRejected(std::move(field), documentId);
        }
        assignees.push_back(std::move(*userId));
    }
    return assignees;
}

std::expected<std::vector<domain::TaskAttachment>, FirestoreDocumentParseError>
parseTaskAttachments(const FirestoreValue* value, std::string_view documentId) {
    constexpr std::string_view kList = "attachments";
    ReadIds seenIds;
    return readMapList<domain::TaskAttachment>(
        value, kList, documentId,
        [&](const FirestoreMap& element, const std::string& field, std::size_t index)
            -> std::expected<domain::TaskAttachment, FirestoreDocumentParseError> {
            // Reads one text key of the element. A fault names the element and not the key, so a
            // missing "fileName" in the first attachment gives "attachments[0]".
            const auto text = [&](const char* key) {
                return readStringField(element.find(key), field, kTaskKind, documentId);
            };
            auto id = text("id");
            if (!id) {
                return std::unexpected(std::move(id.error()));
            }
            auto objectKey = text("objectKey");
            if (!objectKey) {
                return std::unexpected(std::move(objectKey.error()));
            }
            auto contentHash = text("contentHash");
            if (!contentHash) {
                return std::unexpected(std::move(contentHash.error()));
            }
            auto fileName = text("fileName");
            if (!fileName) {
                return std::unexpected(std::move(fileName.error()));
            }
            auto mimeType = text("mimeType");
            if (!mimeType) {
                return std::unexpected(std::move(mimeType.error()));
            }
            auto byteSize = readNumberField(element.find("byteSize"), field, kTaskKind, documentId);
            if (!byteSize) {
                return std::unexpected(std::move(byteSize.error()));
            }
            // Unlike the other keys, this one is reported by its full path, such as
            // "attachments[0].createdAt", even when the fault is one of reading and not of the
            // domain rules.
            auto createdAt = readTimestampField(element.find("createdAt"),
                                                elementKeyField(kList, index, "createdAt"),
                                                kTaskKind, documentId);
            if (!createdAt) {
                return std::unexpected(std::move(createdAt.error()));
            }
            // The five texts are moved into the input, so `id` and the others must not be read
            // after this call; later steps use the finished attachment.
            auto attachment = domain::AttachmentLogic::createTaskAttachmentFromStored(
                domain::CreateTaskAttachmentInput{
                    .byteSize = *byteSize,
                    .contentHash = {std::move(*contentHash)},
                    .createdAt = instantFromFirestoreTimestamp(*createdAt),
                    .fileName = {std::move(*fileName)},
                    .id = {std::move(*id)},
                    .mimeType = {std::move(*mimeType)},
                    .objectKey = {std::move(*objectKey)}});
            if (!attachment) {
                // The code of the refusal selects the key through the table. A size refused with
                // `kAttachmentByteSizeInvalid` in element 1 gives "attachments[1].byteSize", and a
                // code outside the table falls back to "objectKey".
                return taskFieldRejected(
                    elementKeyField(kList, index,
                                    fieldOfRefusal(attachment.error().code, kAttachmentRefusalKeys,
                                                   "objectKey")),
                    documentId);
            }
            // Runs after the stored rules, so an attachment that both breaks a rule and repeats an
            // id is reported for the rule. The id is taken from the attachment because the text
            // read above has been moved away.
            if (seenIds.repeats(attachment->id.value)) {
                return taskFieldRejected(elementKeyField(kList, index, "id"), documentId);
            }
            return std::move(*attachment);
        });
}

std::expected<std::vector<domain::Reminder>, FirestoreDocumentParseError> parseTaskReminders(
    const FirestoreValue* value, std::string_view documentId) {
    constexpr std::string_view kList = "reminders";
    ReadIds seenIds;
    return readMapList<domain::Reminder>(
        value, kList, documentId,
        [&](const FirestoreMap& element, const std::string& field,
            std::size_t index) -> std::expected<domain::Reminder, FirestoreDocumentParseError> {
            auto id = readStringField(element.find("id"), field, kTaskKind, documentId);
            if (!id) {
                return std::unexpected(std::move(id.error()));
            }
            // Just the type is settled here. In the third reminder, an offset stored as text gives
            // "reminders[2]", while the number 0 passes this step and is refused by
            // `createReminder` under "reminders[2].offsetSecondsBeforeDue".
            auto offset = readNumberField(element.find("offsetSecondsBeforeDue"), field, kTaskKind,
                                          documentId);
            if (!offset) {
                return std::unexpected(std::move(offset.error()));
            }
            auto reminderId = domain::Identifiers::createReminderId(*id);
            // Checked before the offset is judged, so a reminder with a bad id and a bad offset is
            // reported for the id.
            if (!reminderId || seenIds.repeats(*id)) {
                return taskFieldRejected(elementKeyField(kList, index, "id"), documentId);
            }
            auto reminder = domain::ReminderLogic::createReminder(std::move(*reminderId), *offset);
            if (!reminder) {
                return taskFieldRejected(elementKeyField(kList, index, "offsetSecondsBeforeDue"),
                                         documentId);
            }
            return std::move(*reminder);
        });
}

std::expected<std::optional<RecurrenceRuleValue<IanaTimeZone>>, FirestoreDocumentParseError>
parseTaskRecurrence(const FirestoreValue* value, std::string_view documentId) {
    constexpr std::string_view kField = "recurrence";
    // A stored null means the task does not recur, but an absent key arrives as a null pointer and
    // must not be taken for that. It goes on to the map reader, which reports the fault.
    if (value != nullptr && value->is<FirestoreNull>()) {
        return std::nullopt;
    }
    auto rule = readMapFieldInPlace(value, kField, kTaskKind, documentId);
    if (!rule) {
        return std::unexpected(std::move(rule.error()));
    }
    // Reading is split in two: this step yields a rule whose zone is still text, and the
    // validation below turns it into one with a checked `IanaTimeZone`.
    auto textRule = readTextRule(**rule, documentId);
    if (!textRule) {
        return std::unexpected(std::move(textRule.error()));
    }
    auto validated = domain::RecurrenceLogic::createRecurrenceRuleFromStored(*textRule);
    if (!validated) {
        return taskFieldRejected(std::string(kField), documentId);
    }
    return std::move(*validated);
}

std::expected<std::optional<domain::RecurrenceRelativeDue>, FirestoreDocumentParseError>
parseTaskRecurrenceDue(const FirestoreValue* value,
                       const std::optional<RecurrenceRuleValue<IanaTimeZone>>& recurrence,
                       std::string_view documentId) {
    constexpr std::string_view kField = "recurrenceDue";
    // Must precede the test for a rule, because a task without a recurrence stores null here and
    // has to be accepted.
    if (value != nullptr && value->is<FirestoreNull>()) {
        return std::nullopt;
    }
    // Anything but a stored null needs a rule to relate to. This also protects the dereference of
    // `recurrence` further down, so the test has to stay ahead of it.
    if (!recurrence) {
        return taskFieldRejected(std::string(kField), documentId);
    }
    auto due = readMapFieldInPlace(value, kField, kTaskKind, documentId);
    if (!due) {
        return std::unexpected(std::move(due.error()));
    }
    auto days = readNumberField((*due)->find("daysAfterAppearance"), kField, kTaskKind, documentId);
    if (!days) {
        return std::unexpected(std::move(days.error()));
    }
    auto time = readLocalTime(**due, kField, documentId);
    if (!time) {
        return std::unexpected(std::move(time.error()));
    }
    // The due is judged together with the rule, so the same number of days and time may be
    // accepted for one rule and refused for another. Callers must therefore pass the rule of the
    // same document.
    auto checked = domain::RecurrenceLogic::createRecurrenceRelativeDue(
        domain::RecurrenceRelativeDue{.daysAfterAppearance = *days, .localTime = *time},
        *recurrence);
    if (!checked) {
        return taskFieldRejected(std::string(kField), documentId);
    }
    return *checked;
}

}  // namespace quorla::firestore
