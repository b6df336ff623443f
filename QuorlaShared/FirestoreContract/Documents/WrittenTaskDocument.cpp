/*
 * Reads an active task straight from its tagged text, without first building a general value tree,
 * and builds the domain task from it. Work runs in two stages: a reader moves one cursor forward
 * through the text and fills a plain struct, then a builder applies the domain rules to that
 * struct and moves its contents into the caller's task. The reader demands every key of the task
 * and nothing after the closing brace. Any failure in either stage ends as an empty result without
 * a reason, so callers can tell that the text was not accepted but not why.
 */
#include "FirestoreContract/Documents/WrittenTaskDocument.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/HasDuplicate.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Time/DueLogic.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"
#include "FirestoreContract/TaggedTextCursor.h"

namespace quorla::firestore {
namespace {

// The identifier a subtask or reminder was read with, by which a repeat is refused.
template <class Element>
const std::string& idOf(const Element& element) {
    return element.id.value;
}

using ReadTimestamp = std::optional<FirestoreTimestampValue>;
using RuleAsText = domain::RecurrenceRuleValue<std::string>;

// The keys of each map in the order the encoder writes them; a map may hold each at most once.
constexpr std::array<std::string_view, 25> kTaskKeys = {"appearedAt",      "assigneeUserIds",
                                                        "attachments",     "completedAt",
                                                        "createdAt",       "createdByUserId",
                                                        "dueAt",           "dueTimeZone",
                                                        "listId",          "note",
                                                        "onboardingGuide", "orderKey",
                                                        "pinnedAt",        "placementRevision",
                                                        "recordState",     "recurrence",
                                                        "recurrenceDue",   "recurrenceEditedAt",
                                                        "reminders",       "scheduleGeneration",
                                                        "status",          "subtasks",
                                                        "title",           "titleReadingJa",
                                                        "updatedAt"};
// A key's position in these lists is the index its reader receives, so the lists and the index
// tests in the reader belong together. Here "completed" is 0 and "textReadingJa" is 4; inserting a
// key in front of "id" would send each later value to the wrong member unless the cases move as
// well.
constexpr std::array<std::string_view, 5> kSubtaskKeys = {"completed", "id", "orderKey", "text",
                                                          "textReadingJa"};
constexpr std::array<std::string_view, 7> kAttachmentKeys = {
    "byteSize", "contentHash", "createdAt", "fileName", "id", "mimeType", "objectKey"};
constexpr std::array<std::string_view, 2> kReminderKeys = {"id", "offsetSecondsBeforeDue"};
constexpr std::array<std::string_view, 2> kGuideKeys = {"key", "version"};
constexpr std::array<std::string_view, 8> kRecurrenceKeys = {
    "anchorDate", "every", "isoWeekdays", "kind", "localTime", "monthDay", "timeZone", "unit"};
constexpr std::array<std::string_view, 2> kRecurrenceDueKeys = {"daysAfterAppearance", "localTime"};
constexpr std::array<std::string_view, 2> kLocalTimeKeys = {"hour", "minute"};
constexpr std::array<std::string_view, 3> kDateKeys = {"day", "month", "year"};

// The mask `seen` must equal once every key of a list has been read. Five keys give (1 << 5) - 1 =
// 31, binary 11111. The mask has 32 bits and the shift needs a count below 32; the longest list
// here has 25 keys.
template <std::size_t Count>
constexpr std::uint32_t allOf(const std::array<std::string_view, Count>&) {
    return (std::uint32_t{1} << Count) - 1;
}

// A recurrence as the text holds it, before its kind decides which members it needs.
struct RecurrenceMembers {
    std::optional<domain::RecurrenceLocalDate> anchorDate;
    std::optional<double> every;
    std::optional<std::vector<double>> isoWeekdays;
    std::optional<std::string> kind;
    std::optional<domain::RecurrenceLocalTime> localTime;
    std::optional<double> monthDay;
    std::optional<std::string> timeZone;
    std::optional<std::string> unit;
};

// The rule the general reader builds of the same members, or none where it fails; the texts are
// moved out of `members`.
std::optional<RuleAsText> textRuleOf(RecurrenceMembers& members) {
    // These four members are needed by every kind of rule, so they are checked once and the
    // branches below can dereference them freely.
    if (!members.every || !members.kind || !members.localTime || !members.timeZone) {
        return std::nullopt;
    }
    using namespace domain;
    const std::string& kind = *members.kind;
    // A completion-based rule needs a known unit but no anchor date. An anchor date, weekdays or
    // month day that came along with it are not carried over.
    if (kind == CompletionBasedRecurrenceValue<std::string>::kind) {
        const auto unit = members.unit ? fromRawValue<RecurrenceUnit>(*members.unit) : std::nullopt;
        if (!unit) {
            return std::nullopt;
        }
        return RuleAsText{
            CompletionBasedRecurrenceValue<std::string>{.every = *members.every,
                                                        .localTime = *members.localTime,
                                                        .timeZone = std::move(*members.timeZone),
                                                        .unit = *unit}};
    }
    // The three scheduled kinds all start from an anchor date, so its absence rules them out
    // together.
    if (!members.anchorDate) {
        return std::nullopt;
    }
    if (kind == ScheduledDailyRecurrenceValue<std::string>::kind) {
        return RuleAsText{
            ScheduledDailyRecurrenceValue<std::string>{.anchorDate = *members.anchorDate,
                                                       .every = *members.every,
                                                       .localTime = *members.localTime,
                                                       .timeZone = std::move(*members.timeZone)}};
    }
    if (kind == ScheduledWeeklyRecurrenceValue<std::string>::kind && members.isoWeekdays) {
        return RuleAsText{ScheduledWeeklyRecurrenceValue<std::string>{
            .anchorDate = *members.anchorDate,
            .every = *members.every,
            .isoWeekdays = std::move(*members.isoWeekdays),
            .localTime = *members.localTime,
            .timeZone = std::move(*members.timeZone)}};
    }
    if (kind == ScheduledMonthlyRecurrenceValue<std::string>::kind && members.monthDay) {
        return RuleAsText{
            ScheduledMonthlyRecurrenceValue<std::string>{.anchorDate = *members.anchorDate,
                                                         .every = *members.every,
                                                         .localTime = *members.localTime,
                                                         .monthDay = *members.monthDay,
                                                         .timeZone = std::move(*members.timeZone)}};
    }
    // Reached by an unknown kind, by a weekly rule without weekdays and by a monthly rule without
    // a month day.
    return std::nullopt;
}

// Everything of the task document as read, each list element already through its own rules.
struct TaskMembers {
    ReadTimestamp appearedAt;
    std::vector<domain::UserId> assigneeUserIds;
    std::vector<domain::TaskAttachment> attachments;
    ReadTimestamp completedAt;
    ReadTimestamp createdAt;
    std::string createdByUserId;
    ReadTimestamp dueAt;
    std::optional<std::string> dueTimeZone;
    std::string listId;
    std::optional<std::string> note;
    std::optional<domain::OnboardingGuideReference> onboardingGuide;
    std::string orderKey;
    ReadTimestamp pinnedAt;
    double placementRevision = 0;
    std::string recordState;
    std::optional<RuleAsText> recurrence;
    std::optional<domain::RecurrenceRelativeDue> recurrenceDue;
    ReadTimestamp recurrenceEditedAt;
    std::vector<domain::Reminder> reminders;
    double scheduleGeneration = 0;
    std::string status;
    std::vector<domain::Subtask> subtasks;
    std::string title;
    std::optional<std::string> titleReadingJa;
    ReadTimestamp updatedAt;
};

// Reads one fixed shape of tagged values; every method fails on anything else.
class WrittenTaskReader {
public:
    explicit WrittenTaskReader(std::string_view text) : cursor_(text) {}

    // Comparing `seen` with the full mask refuses a text that leaves a key out: a missing note has
    // to be written as null, not omitted. The end check refuses anything that follows the
    // document. On failure `task` may be partly filled and must not be used.
    bool readDocument(TaskMembers& task) {
        std::uint32_t seen = 0;
        return map(kTaskKeys, seen, [&](std::size_t key) { return readTaskMember(key, task); }) &&
               seen == allOf(kTaskKeys) && cursor_.atEnd();
    }

private:
    bool text(std::string& out) {
        return cursor_.skip(R"({"type":"string","value":)") && cursor_.readString(out) &&
               cursor_.skip('}');
    }

    bool null() { return cursor_.skip(R"({"type":"null"})"); }

    // Null is tried first, then text. This relies on a failed skip leaving the cursor where it
    // was, as do the other nullable readers and the true/false choice below.
    bool nullableText(std::optional<std::string>& out) {
        if (null()) {
            out.reset();
            return true;
        }
        return text(out.emplace());
    }

    bool number(double& out) {
        if (!cursor_.skip(R"({"type":"number","value":)")) {
            return false;
        }
        const auto read = cursor_.readNumber();
        if (!read) {
            return false;
        }
        out = *read;
        return cursor_.skip('}');
    }

    bool number(std::optional<double>& out) { return number(out.emplace()); }

    bool boolean(bool& out) {
        if (!cursor_.skip(R"({"type":"boolean","value":)")) {
            return false;
        }
        if (cursor_.skip("true")) {
            out = true;
        } else if (cursor_.skip("false")) {
            out = false;
        } else {
            return false;
        }
        return cursor_.skip('}');
    }

    // The opening literal runs up to and including the "seconds" label, so the cursor's timestamp
    // reader starts directly at the seconds and this method takes the closing brace.
    bool timestamp(ReadTimestamp& out) {
        if (!cursor_.skip(R"({"type":"timestamp","seconds":)")) {
            return false;
        }
        out = cursor_.readTimestampBody();
        return out.has_value() && cursor_.skip('}');
    }

    bool nullableTimestamp(ReadTimestamp& out) {
        if (null()) {
            out.reset();
            return true;
        }
        return timestamp(out);
    }

    // A map of some of `keys`, each at most once, in any order; `readMember` reads the value of
    // the key at the index it is given. `seen` gets a bit for each key read.
    template <std::size_t Count, class ReadMember>
    bool map(const std::array<std::string_view, Count>& keys, std::uint32_t& seen,
             ReadMember readMember) {
        if (!cursor_.skip(R"({"type":"map","value":[)")) {
            return false;
        }
        seen = 0;
        // An empty map succeeds with `seen` at 0. Whether that is enough is up to the caller,
        // whose comparison with the full mask then fails.
        if (cursor_.skip(']')) {
            return cursor_.skip('}');
        }
        std::size_t next = 0;
        do {
            if (!cursor_.skip('[')) {
                return false;
            }
            // The written order is the list's, so the next key is nearly always the one expected,
            // written plainly; any other spelling is decoded and looked up.
            std::size_t index = next;
            // After "id" at index 1 of the subtask keys, `next` is 2 and "orderKey" is tried
            // directly. When the guess misses, the key is decoded into `key_` and searched for.
            // The bound is tested first because `next` equals the count once the last key has been
            // read.
            if (index >= Count || !cursor_.skipPlainString(keys[index])) {
                if (!cursor_.readString(key_)) {
                    return false;
                }
                // An unlisted key makes the search return the end, so the index becomes the count
                // and the test below refuses it.
                index = static_cast<std::size_t>(std::ranges::find(keys, key_) - keys.begin());
            }
            if (!cursor_.skip(',')) {
                return false;
            }
            // The order of the two tests matters: the bound keeps the shift and the later member
            // access within the list. The bit test refuses a repeat: once "id" has set bit 1,
            // `seen` & 2 is non-zero when "id" comes again.
            if (index >= Count || (seen & (std::uint32_t{1} << index)) != 0) {
                return false;
            }
            seen |= std::uint32_t{1} << index;
            if (!readMember(index) || !cursor_.skip(']')) {
                return false;
            }
            // The guess follows the key just read, so a single key out of place costs a lookup or
            // two and the plain comparison works again after that.
            next = index + 1;
        } while (cursor_.skip(','));
        return cursor_.skip(']') && cursor_.skip('}');
    }

    // Calls `readElement` once per element, and it must consume exactly that element. An empty
    // array succeeds without a call. After a comma another element is required, so a trailing
    // comma before the bracket fails.
    template <class ReadElement>
    bool array(ReadElement readElement) {
        if (!cursor_.skip(R"({"type":"array","value":[)")) {
            return false;
        }
        if (cursor_.skip(']')) {
            return cursor_.skip('}');
        }
        do {
            if (!readElement()) {
                return false;
            }
        } while (cursor_.skip(','));
        return cursor_.skip(']') && cursor_.skip('}');
    }

    // The value is created before reading so that the callback has members to write into. It holds
    // a usable time just when this returns true, since a map with the hour alone also leaves it
    // set.
    bool localTime(std::optional<domain::RecurrenceLocalTime>& out) {
        auto& time = out.emplace();
        std::uint32_t seen = 0;
        return map(kLocalTimeKeys, seen,
                   [&](std::size_t key) { return number(key == 0 ? time.hour : time.minute); }) &&
               seen == allOf(kLocalTimeKeys);
    }

    bool anchorDate(std::optional<domain::RecurrenceLocalDate>& out) {
        auto& date = out.emplace();
        // Pointers in the order of the date keys, which is alphabetical: index 0 is the day and
        // index 2 the year.
        double* const members[] = {&date.day, &date.month, &date.year};
        std::uint32_t seen = 0;
        return map(kDateKeys, seen, [&](std::size_t key) { return number(*members[key]); }) &&
               seen == allOf(kDateKeys);
    }

    bool recurrence(std::optional<RuleAsText>& out) {
        if (null()) {
            out.reset();
            return true;
        }
        RecurrenceMembers members;
        std::uint32_t seen = 0;
        // Unlike the other maps, this one is not compared with a full mask, because the required
        // keys depend on the kind. A daily rule, for example, has no need of "monthDay";
        // `textRuleOf` checks the members that the kind calls for.
        const bool read = map(kRecurrenceKeys, seen, [&](std::size_t key) {
            switch (key) {
                case 0:
                    return anchorDate(members.anchorDate);
                case 1:
                    return number(members.every);
                case 2: {
                    // The list is created before its elements are read, so an empty array counts
                    // as present. Presence is what the weekly branch asks for; the content is left
                    // to the recurrence rules.
                    auto& weekdays = members.isoWeekdays.emplace();
                    return array([&] { return number(weekdays.emplace_back()); });
                }
                case 3:
                    return text(members.kind.emplace());
                case 4:
                    return localTime(members.localTime);
                case 5:
                    return number(members.monthDay);
                case 6:
                    return text(members.timeZone.emplace());
                default:
                    return text(members.unit.emplace());
            }
        });
        // A recurrence that is not null must yield a rule. Returning true with an empty result
        // would make a malformed rule look like a task that does not repeat.
        out = read ? textRuleOf(members) : std::nullopt;
        return out.has_value();
    }

    bool recurrenceDue(std::optional<domain::RecurrenceRelativeDue>& out) {
        if (null()) {
            out.reset();
            return true;
        }
        auto& due = out.emplace();
        std::optional<domain::RecurrenceLocalTime> time;
        std::uint32_t seen = 0;
        if (!map(kRecurrenceDueKeys, seen,
                 [&](std::size_t key) {
                     return key == 0 ? number(due.daysAfterAppearance) : localTime(time);
                 }) ||
            seen != allOf(kRecurrenceDueKeys)) {
            return false;
        }
        // Both keys were seen, so `time` has been set and can be dereferenced.
        due.localTime = *time;
        return true;
    }

    bool onboardingGuide(std::optional<domain::OnboardingGuideReference>& out) {
        if (null()) {
            out.reset();
            return true;
        }
        auto& guide = out.emplace();
        std::uint32_t seen = 0;
        return map(kGuideKeys, seen,
                   [&](std::size_t key) {
                       return key == 0 ? text(guide.key.value) : number(guide.version);
                   }) &&
               seen == allOf(kGuideKeys);
    }

    // Each id is compared with those accepted so far, so a repeat fails at its second occurrence,
    // and an id that the identifier rules refuse fails at once. Either one ends the whole
    // document's read.
    bool assignee(std::vector<domain::UserId>& assignees) {
        std::string id;
        if (!text(id)) {
            return false;
        }
        auto userId = domain::Identifiers::createUserId(std::move(id));
        if (!userId || std::ranges::find(assignees, *userId) != assignees.end()) {
            return false;
        }
        assignees.push_back(std::move(*userId));
        return true;
    }

    // The five values are gathered in locals because the keys may come in any order and the
    // subtask rules need them together. Nothing is appended until the keys are complete and both
    // the id and the subtask have been accepted. Repeated ids are looked for later, once the whole
    // list is read.
    bool subtask(std::vector<domain::Subtask>& subtasks) {
        bool completed = false;
        std::string id;
        std::string orderKey;
        std::string subtaskText;
        std::optional<std::string> reading;
        std::uint32_t seen = 0;
        if (!map(kSubtaskKeys, seen,
                 [&](std::size_t key) {
                     switch (key) {
                         case 0:
                             return boolean(completed);
                         case 1:
                             return text(id);
                         case 2:
                             return text(orderKey);
                         case 3:
                             return text(subtaskText);
                         default:
                             return nullableText(reading);
                     }
                 }) ||
            seen != allOf(kSubtaskKeys)) {
            return false;
        }
        auto subtaskId = domain::Identifiers::createSubtaskId(std::move(id));
        if (!subtaskId) {
            return false;
        }
        auto subtask = domain::SubtaskLogic::createSubtaskFromStored(
            domain::CreateSubtaskInput{.completed = completed,
                                       .id = std::move(*subtaskId),
                                       .orderKey = domain::OrderKey{std::move(orderKey)},
                                       .text = std::move(subtaskText),
                                       .textReadingJa = std::move(reading)});
        if (!subtask) {
            return false;
        }
        subtasks.push_back(std::move(*subtask));
        return true;
    }

    // The attachment as read, unchecked: the task rules build every attachment again by the rule
    // the general reader applies to each first, and that rule keeps what it built, so one pass
    // gives the same attachment.
    bool attachment(std::vector<domain::TaskAttachment>& attachments) {
        // The element is appended first and filled in place. The reference stays valid because
        // nothing else is appended to this vector while the map is read. A failure leaves a
        // half-filled element behind, which does no harm as the failed read makes the caller drop
        // the whole struct.
        domain::TaskAttachment& attachment = attachments.emplace_back();
        ReadTimestamp createdAt;
        std::uint32_t seen = 0;
        if (!map(kAttachmentKeys, seen,
                 [&](std::size_t key) {
                     switch (key) {
                         case 0:
                             return number(attachment.byteSize);
                         case 1:
                             return text(attachment.contentHash.value);
                         case 2:
                             return timestamp(createdAt);
                         case 3:
                             return text(attachment.fileName.value);
                         case 4:
                             return text(attachment.id.value);
                         case 5:
                             return text(attachment.mimeType.value);
                         default:
                             return text(attachment.objectKey.value);
                     }
                 }) ||
            seen != allOf(kAttachmentKeys)) {
            return false;
        }
        // The full mask proves that "createdAt" was read, and that reader does not accept null, so
        // the timestamp is there to dereference.
        attachment.createdAt = instantFromFirestoreTimestamp(*createdAt);
        return true;
    }

    // The id and the offset are each read raw, then pass through the identifier rules and the
    // reminder rules. A refusal by either fails the document; a reminder is never just skipped.
    bool reminder(std::vector<domain::Reminder>& reminders) {
        std::string id;
        double offset = 0;
        std::uint32_t seen = 0;
        if (!map(kReminderKeys, seen,
                 [&](std::size_t key) { return key == 0 ? text(id) : number(offset); }) ||
            seen != allOf(kReminderKeys)) {
            return false;
        }
        auto reminderId = domain::Identifiers::createReminderId(std::move(id));
        if (!reminderId) {
            return false;
        }
        auto reminder = domain::ReminderLogic::createReminder(std::move(*reminderId), offset);
        if (!reminder) {
            return false;
        }
        reminders.push_back(std::move(*reminder));
        return true;
    }

    // Sends the value at the cursor to the reader for its key. The cases follow the positions in
    // the task key list, and `map` passes indexes below 25, so the default is index 24,
    // "updatedAt". The choice between a nullable and a plain reader decides where null is
    // accepted: "dueAt" may be null, while "createdAt" and "updatedAt" may not, which the final
    // frame relies on.
    bool readTaskMember(std::size_t key, TaskMembers& task) {
        switch (key) {
            case 0:
                return nullableTimestamp(task.appearedAt);
            case 1:
                return array([&] { return assignee(task.assigneeUserIds); });
            case 2:
                return array([&] { return attachment(task.attachments); });
            case 3:
                return nullableTimestamp(task.completedAt);
            case 4:
                return timestamp(task.createdAt);
            case 5:
                return text(task.createdByUserId);
            case 6:
                return nullableTimestamp(task.dueAt);
            case 7:
                return nullableText(task.dueTimeZone);
            case 8:
                return text(task.listId);
            case 9:
                return nullableText(task.note);
            case 10:
                return onboardingGuide(task.onboardingGuide);
            case 11:
                return text(task.orderKey);
            case 12:
                return nullableTimestamp(task.pinnedAt);
            case 13:
                return number(task.placementRevision);
            case 14:
                return text(task.recordState);
            case 15:
                return recurrence(task.recurrence);
            case 16:
                return recurrenceDue(task.recurrenceDue);
            case 17:
                return nullableTimestamp(task.recurrenceEditedAt);
            case 18:
                // Repeats are looked for after the list is complete, in one check over the ids.
                // Two reminders with the same id fail even when their offsets differ.
                return array([&] { return reminder(task.reminders); }) &&
                       !domain::hasDuplicate(task.reminders, idOf<domain::Reminder>);
            case 19:
                return number(task.scheduleGeneration);
            case 20:
                return text(task.status);
            case 21:
                return array([&] { return subtask(task.subtasks); }) &&
                       !domain::hasDuplicate(task.subtasks, idOf<domain::Subtask>);
            case 22:
                return text(task.title);
            case 23:
                return nullableText(task.titleReadingJa);
            default:
                return timestamp(task.updatedAt);
        }
    }

    TaggedTextCursor cursor_;
    // One buffer shared by nested maps, which overwrite it. That works because `map` turns the key
    // into an index before it reads the value, and does not look at the buffer again for that
    // entry.
    std::string key_;
};

std::optional<domain::Instant> instantOfMoment(const ReadTimestamp& timestamp) {
    if (!timestamp) {
        return std::nullopt;
    }
    return instantFromFirestoreTimestamp(*timestamp);
}

// The due pair as the general reader accepts it: both `null`, or a timestamp and a zone.
std::optional<domain::Due> dueOf(const TaskMembers& task) {
    // No due date is a valid answer and differs from an empty result, which means refusal. With
    // both parts null the task simply has no due; with a timestamp but no zone, or a zone but no
    // timestamp, the task is refused.
    if (!task.dueAt && !task.dueTimeZone) {
        return domain::DueLogic::NO_DUE;
    }
    if (!task.dueAt || !task.dueTimeZone) {
        return std::nullopt;
    }
    auto timeZone = domain::DueLogic::createIanaTimeZone(*task.dueTimeZone);
    if (!timeZone) {
        return std::nullopt;
    }
    return domain::DueLogic::scheduleDue(instantFromFirestoreTimestamp(*task.dueAt),
                                         std::move(*timeZone));
}

// The task of what was read, built in `entity` through the same rules the general reader
// applies; what it keeps is moved out of `task`. A refusal leaves `entity` as it was.
std::optional<WrittenTaskFrame> taskOf(const domain::WorkspaceId& workspaceId,
                                       std::string_view documentId, TaskMembers& task,
                                       domain::Task& entity) {
    // The list and creator ids are moved out of `task` here, so `task` cannot be used for a second
    // attempt after a refusal. The results are tested together below, before any of them is
    // dereferenced.
    auto id = domain::Identifiers::createTaskId(std::string(documentId));
    auto listId = domain::Identifiers::createListId(std::move(task.listId));
    auto createdBy = domain::Identifiers::createUserId(std::move(task.createdByUserId));
    const auto status = domain::fromRawValue<domain::TaskStatus>(task.status);
    if (!id || !listId || !createdBy || !status ||
        task.recordState != kFirestoreRecordStateActive) {
        return std::nullopt;
    }
    const bool completed = *status == domain::TaskStatus::completed;
    // The completion time and the status must agree in both directions: a completed task without a
    // time is refused, and so is an open task with one. An edit time for the recurrence is
    // accepted on a completed task alone, where it remains optional.
    if (task.completedAt.has_value() != completed ||
        (task.recurrenceEditedAt.has_value() && !completed)) {
        return std::nullopt;
    }
    std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>> recurrence;
    if (task.recurrence) {
        auto validated = domain::RecurrenceLogic::createRecurrenceRuleFromStored(*task.recurrence);
        if (!validated) {
            return std::nullopt;
        }
        recurrence = std::move(*validated);
    }
    std::optional<domain::RecurrenceRelativeDue> recurrenceDue;
    if (task.recurrenceDue) {
        // A relative due is measured from an appearance of the recurring task, so it is refused
        // without a recurrence. It is checked against the validated rule, which is why the
        // recurrence has to be handled first.
        if (!recurrence) {
            return std::nullopt;
        }
        auto checked =
            domain::RecurrenceLogic::createRecurrenceRelativeDue(*task.recurrenceDue, *recurrence);
        if (!checked) {
            return std::nullopt;
        }
        recurrenceDue = *checked;
    }
    auto generation = domain::ReminderLogic::createScheduleGeneration(task.scheduleGeneration);
    auto due = dueOf(task);
    // A placement revision starts at 1, so 0 and 1.5 are both refused. This also lets the frame
    // below cast it to an integer without losing anything.
    if (!generation || !due ||
        !domain::isIntegralWithin(task.placementRevision, 1, domain::kMaximumSafeInteger)) {
        return std::nullopt;
    }
    // The workspace id comes from the caller and the task id from the document id; neither is read
    // from the text. Lists and strings are moved into the input, so after this call `task` still
    // serves for the timestamps and the placement revision that the frame needs, but no longer for
    // its texts.
    const auto built = domain::TaskLogic::buildTaskFromStored(
        domain::CreateTaskInput{.appearedAt = instantOfMoment(task.appearedAt),
                                .recurrenceDue = recurrenceDue,
                                .assigneeUserIds = std::move(task.assigneeUserIds),
                                .attachments = std::move(task.attachments),
                                .subtasks = std::move(task.subtasks),
                                .completedAt = instantOfMoment(task.completedAt),
                                .pinnedAt = instantOfMoment(task.pinnedAt),
                                .createdByUserId = std::move(*createdBy),
                                .due = std::move(*due),
                                .id = std::move(*id),
                                .listId = std::move(*listId),
                                .note = std::move(task.note),
                                .onboardingGuide = std::move(task.onboardingGuide),
                                .orderKey = domain::OrderKey{std::move(task.orderKey)},
                                .recurrence = std::move(recurrence),
                                .recurrenceEditedAt = instantOfMoment(task.recurrenceEditedAt),
                                .reminders = std::move(task.reminders),
                                .scheduleGeneration = *generation,
                                .status = *status,
                                .title = std::move(task.title),
                                .titleReadingJa = std::move(task.titleReadingJa),
                                .workspaceId = workspaceId},
        entity);
    if (!built) {
        return std::nullopt;
    }
    // Carries what the frame holds beside the task. Both timestamps were read by the reader that
    // refuses null, and a complete key mask was required, so they are set.
    return WrittenTaskFrame{.createdAt = *task.createdAt,
                            .updatedAt = *task.updatedAt,
                            .placementRevision = static_cast<std::int64_t>(task.placementRevision)};
}

}  // namespace

std::optional<WrittenTaskFrame> readWrittenActiveTask(const domain::WorkspaceId& workspaceId,
                                                      std::string_view documentId,
                                                      std::string_view taggedText,
                                                      domain::Task& task) {
    // The text is read to its end into a local struct before the caller's task is touched, so
    // malformed text leaves `task` unchanged. The temporary reader works on a view, so
    // `taggedText` has to stay alive for the duration of this call.
    TaskMembers members;
    if (!WrittenTaskReader(taggedText).readDocument(members)) {
        return std::nullopt;
    }
    return taskOf(workspaceId, documentId, members, task);
}

}  // namespace quorla::firestore
