/*
 * Checks the readers and writers for the parts nested in a task document: subtasks, assignees,
 * attachments, reminders, the recurrence rule and its relative due. Reader tests pass a table of
 * values to expectPartFaults, which runs one reader over it and compares the complete error. Most
 * rows start from a valid stored sample with one key changed by changedMap. Writer tests go the
 * other way, from domain values to stored values, and also pin the order of the written keys. The
 * stored samples serve both directions, so a change to one affects reader and writer tests alike.
 */
#include "FirestoreContract/Documents/TaskDocumentParts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocumentPartWriters.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace quorla::firestore {
namespace {

using domain::IanaTimeZone;
using testing::integerField;
using testing::kNullField;
using testing::storedAttachmentBody;
using testing::storedDailyRuleBody;
using testing::storedSubtaskBody;

// Handed to the readers as the document id and expected back in the errors, which shows that they
// pass it on.
constexpr char kPartsTaskId[] = "t-9";

FirestoreValue listOf(std::initializer_list<FirestoreValue> elements) {
    return FirestoreValue{FirestoreArray(elements)};
}

// `base` with one key replaced, or removed when `value` is none.
FirestoreValue changedMap(FirestoreMap base, const char* key, std::optional<FirestoreValue> value) {
    // `base` is the function's own copy, so one sample can feed many rows without carrying over an
    // earlier change.
    if (value) {
        base.set(key, std::move(*value));
    } else {
        base.remove(key);
    }
    return FirestoreValue{std::move(base)};
}

// One value under the part's key (none: the key is absent) and the field it fails at, or null when
// it reads.
struct PartCase {
    const char* name;
    // None and a stored null are different inputs: none becomes a null pointer for the reader,
    // while kNullField is a value that is present.
    std::optional<FirestoreValue> value;
    const char* failingField;
};

// `reader` is anything callable with a pointer to the value and a document id. Readers that need
// more arguments are wrapped in a lambda first.
template <class Reader>
void expectPartFaults(Reader reader, std::initializer_list<PartCase> cases) {
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = reader(c.value ? &*c.value : nullptr, kPartsTaskId);
        if (c.failingField == nullptr) {
            // The streamed error is evaluated only when the expectation fails, that is, when there
            // is an error to read.
            EXPECT_TRUE(result.has_value()) << result.error().field;
        } else {
            // Guards the error() call below. A failure here returns from this function, so the
            // later rows of the same table don't run, though the calling test goes on.
            ASSERT_FALSE(result.has_value());
            // The whole error is compared, so a wrong document id or entity kind fails too, not
            // just a wrong field.
            EXPECT_EQ(result.error(), FirestoreDocumentParseError(
                                          kPartsTaskId, FirestoreEntityKind::task, c.failingField));
        }
    }
}

TEST(TaskDocumentPartsTest, SubtasksAreMapsWithDistinctNonEmptyIds) {
    const FirestoreMap subtask = storedSubtaskBody();
    const FirestoreValue one{subtask};
    // A wrong type or an absent key inside a subtask is reported at the element, an empty or
    // repeated id at its id field. For a repeat the later element is named: two equal subtasks
    // give "subtasks[1].id". An empty text is accepted, unlike an empty id.
    expectPartFaults(
        parseTaskSubtasks,
        {
            {"empty list", listOf({}), nullptr},
            {"absent", std::nullopt, "subtasks"},
            {"null", kNullField, "subtasks"},
            {"a map", one, "subtasks"},
            {"element not a map", listOf({FirestoreValue{"s"}}), "subtasks[0]"},
            {"completed as text", listOf({changedMap(subtask, "completed", FirestoreValue{"yes"})}),
             "subtasks[0]"},
            {"second without reading key",
             listOf({one, changedMap(subtask, "textReadingJa", std::nullopt)}), "subtasks[1]"},
            {"empty id", listOf({changedMap(subtask, "id", FirestoreValue{""})}), "subtasks[0].id"},
            {"repeated id", listOf({one, one}), "subtasks[1].id"},
            {"empty text", listOf({changedMap(subtask, "text", FirestoreValue{""})}), nullptr},
        });

    // Has to be a named variable because the reader takes its address. The second subtask differs
    // from the first in its id alone, which is enough for the list to read.
    const FirestoreValue two{listOf({one, changedMap(subtask, "id", FirestoreValue{"s-2"})})};
    const auto subtasks = parseTaskSubtasks(&two, kPartsTaskId);

    ASSERT_TRUE(subtasks.has_value());
    // Stops the test before front() and back(), which are undefined on an empty vector.
    ASSERT_EQ(subtasks->size(), 2U);
    EXPECT_EQ(subtasks->front(), domain::testing::fullTask().subtasks.front());
    EXPECT_EQ(subtasks->back().id.value, "s-2");
}

TEST(TaskDocumentPartsTest, AssigneesAreDistinctNonEmptyTexts) {
    const FirestoreValue u1{"u-1"};
    // Users u-0 to u-(count - 1), then the users `then`: lists longer than a few ids.
    const auto users = [](int count, std::initializer_list<int> then) {
        // users(16, {0}) gives u-0 to u-15 followed by u-0, so the repeat sits at index 16. In
        // general the first of the `then` users lands at index `count`.
        FirestoreArray list;
        for (int index = 0; index < count; ++index) {
            list.push_back(FirestoreValue{"u-" + std::to_string(index)});
        }
        for (const int index : then) {
            list.push_back(FirestoreValue{"u-" + std::to_string(index)});
        }
        return FirestoreValue{std::move(list)};
    };
    // Elements are plain texts with no fields of their own, so each kind of element fault ends at
    // the index. The long lists place the repeat at the end and vary how far back its first use
    // lies: right before it, a few places back or near the start.
    expectPartFaults(
        parseTaskAssigneeUserIds,
        {
            {"two", listOf({u1, FirestoreValue{"u-2"}}), nullptr},
            {"not a list", u1, "assigneeUserIds"},
            {"repeated", listOf({u1, u1}), "assigneeUserIds[1]"},
            {"empty", listOf({u1, FirestoreValue{""}}), "assigneeUserIds[1]"},
            {"number", listOf({integerField(1)}), "assigneeUserIds[0]"},
            {"forty distinct", users(40, {}), nullptr},
            {"the seventeenth repeats the first", users(16, {0}), "assigneeUserIds[16]"},
            {"the sixteenth repeats the fifteenth", users(15, {14}), "assigneeUserIds[15]"},
            {"a late repeat of an early id", users(30, {3}), "assigneeUserIds[30]"},
            {"a late repeat of a late id", users(30, {25}), "assigneeUserIds[30]"},
        });
}

TEST(TaskDocumentPartsTest, AttachmentRefusalsPointAtTheirKey) {
    const FirestoreMap attachment = storedAttachmentBody('a');
    // Wraps the changed attachment in a list of one, which is why the faults of these rows point
    // at index 0.
    const auto with = [&](const char* key, std::optional<FirestoreValue> value) {
        return listOf({changedMap(attachment, key, std::move(value))});
    };
    // byteSize as text and an absent fileName are type faults, reported at the element. createdAt
    // is named in full even when null. The remaining refusals break a value rule and name their
    // own key, such as a byteSize of 0 or an objectKey that doesn't go with the id. The repeated
    // id has another attachment in between, so comparing neighbours would not find it.
    expectPartFaults(
        parseTaskAttachments,
        {
            {"valid", listOf({FirestoreValue{attachment}}), nullptr},
            {"not a list", kNullField, "attachments"},
            {"byte size as text", with("byteSize", FirestoreValue{"2048"}), "attachments[0]"},
            {"file name absent", with("fileName", std::nullopt), "attachments[0]"},
            {"created null", with("createdAt", kNullField), "attachments[0].createdAt"},
            {"created before year 1",
             with("createdAt", FirestoreValue{FirestoreMap{{"seconds", integerField(-70000000000)},
                                                           {"nanoseconds", integerField(0)}}}),
             "attachments[0].createdAt"},
            {"object key of another id", with("objectKey", FirestoreValue{"task-attachments/x"}),
             "attachments[0].objectKey"},
            {"zero bytes", with("byteSize", integerField(0)), "attachments[0].byteSize"},
            {"hash without prefix", with("contentHash", FirestoreValue{std::string(64, 'a')}),
             "attachments[0].contentHash"},
            {"id of wrong length", with("id", FirestoreValue{"abc"}), "attachments[0].id"},
            {"file name with slash", with("fileName", FirestoreValue{"a/b"}),
             "attachments[0].fileName"},
            {"any media type", with("mimeType", FirestoreValue{"x/y"}), nullptr},
            {"repeated id",
             listOf({FirestoreValue{attachment}, FirestoreValue{storedAttachmentBody('b')},
                     FirestoreValue{attachment}}),
             "attachments[2].id"},
        });
}

TEST(TaskDocumentPartsTest, RemindersNeedDistinctIdsAndOffsetsWithin32Bits) {
    // The offset comes in as a ready value, so that rows can pass a text or a double where an
    // integer is usual.
    const auto reminder = [](const char* id, FirestoreValue offset) {
        return FirestoreValue{FirestoreMap{{"id", FirestoreValue{id}},
                                           {"offsetSecondsBeforeDue", std::move(offset)}}};
    };
    // Offsets run from 1 to 4294967295, which is 2^32 - 1. A double counts when it is whole: 2.0
    // reads, 1.5 does not. Out of range or fractional is a fault of the offset key, while text is
    // a fault of the element. Reminders may share an offset, as four of the five do here, but not
    // an id.
    expectPartFaults(
        parseTaskReminders,
        {
            {"largest offset", listOf({reminder("r1", integerField(4294967295))}), nullptr},
            {"five reminders",
             listOf({reminder("a", integerField(1)), reminder("b", integerField(1)),
                     reminder("c", integerField(1)), reminder("d", integerField(1)),
                     reminder("e", FirestoreValue{2.0})}),
             nullptr},
            {"offset 0", listOf({reminder("r1", integerField(0))}),
             "reminders[0].offsetSecondsBeforeDue"},
            {"offset 1.5", listOf({reminder("r1", FirestoreValue{1.5})}),
             "reminders[0].offsetSecondsBeforeDue"},
            {"offset 2^32", listOf({reminder("r1", integerField(4294967296))}),
             "reminders[0].offsetSecondsBeforeDue"},
            {"offset as text", listOf({reminder("r1", FirestoreValue{"60"})}), "reminders[0]"},
            {"empty id", listOf({reminder("", integerField(60))}), "reminders[0].id"},
            {"repeated id",
             listOf({reminder("r", integerField(60)), reminder("r", integerField(9))}),
             "reminders[1].id"},
            {"absent", std::nullopt, "reminders"},
        });
}

// Used as input for the reader and as the expected output of the writer. Its values must therefore
// stay equal to the completion rule built in the writer test: 2 weeks, 7:30, Europe/Paris and no
// anchorDate.
FirestoreMap completionRuleBody() {
    return FirestoreMap{{"every", integerField(2)},
                        {"kind", FirestoreValue{"COMPLETION_BASED"}},
                        {"localTime", FirestoreValue{FirestoreMap{{"hour", integerField(7)},
                                                                  {"minute", integerField(30)}}}},
                        {"timeZone", FirestoreValue{"Europe/Paris"}},
                        {"unit", FirestoreValue{"WEEKS"}}};
}

// Unlike the list parts, a rule has no finer path: a bad hour, zone or weekday is reported at
// "recurrence" itself. Null is a valid value and means no rule, but the key must be present.
TEST(TaskDocumentPartsTest, EveryRecurrenceFaultIsReportedAtRecurrence) {
    const FirestoreMap daily = storedDailyRuleBody();
    const FirestoreMap completion = completionRuleBody();
    // The weekly and monthly samples are the daily one with another kind and one more key, so they
    // keep its interval, time, zone and anchor.
    FirestoreMap weekly = daily;
    weekly.set("kind", FirestoreValue{"SCHEDULED_WEEKLY"});
    // Out of order, and one integer beside one double, so that the check at the end of the test
    // sees both the sorting and the number handling.
    weekly.set("isoWeekdays", listOf({integerField(3), FirestoreValue{1.0}}));
    FirestoreMap monthly = daily;
    monthly.set("kind", FirestoreValue{"SCHEDULED_MONTHLY"});
    monthly.set("monthDay", integerField(31));
    // The anchor depends on the kind: a completion rule reads without anchorDate, while the daily
    // rule is refused once it is removed. An interval of 5000 is accepted, 0 and 1.5 are not.
    // Kinds and units must match exactly, so "DAILY" and "days" fail.
    expectPartFaults(
        parseTaskRecurrence,
        {
            {"null", kNullField, nullptr},
            {"daily", FirestoreValue{daily}, nullptr},
            {"weekly", FirestoreValue{weekly}, nullptr},
            {"monthly", FirestoreValue{monthly}, nullptr},
            {"completion without anchor", FirestoreValue{completion}, nullptr},
            {"every 5000", changedMap(daily, "every", integerField(5000)), nullptr},
            {"absent", std::nullopt, "recurrence"},
            {"every 0", changedMap(daily, "every", integerField(0)), "recurrence"},
            {"every 1.5", changedMap(daily, "every", FirestoreValue{1.5}), "recurrence"},
            {"unknown kind", changedMap(daily, "kind", FirestoreValue{"DAILY"}), "recurrence"},
            {"lower-case unit", changedMap(completion, "unit", FirestoreValue{"days"}),
             "recurrence"},
            {"hour absent",
             changedMap(daily, "localTime",
                        FirestoreValue{FirestoreMap{{"minute", integerField(0)}}}),
             "recurrence"},
            {"unknown zone", changedMap(daily, "timeZone", FirestoreValue{"Mars/Base"}),
             "recurrence"},
            {"anchor absent", changedMap(daily, "anchorDate", std::nullopt), "recurrence"},
            {"weekday text", changedMap(weekly, "isoWeekdays", listOf({FirestoreValue{"1"}})),
             "recurrence"},
            {"no weekdays", changedMap(weekly, "isoWeekdays", listOf({})), "recurrence"},
            {"month day 32", changedMap(monthly, "monthDay", integerField(32)), "recurrence"},
        });

    const FirestoreValue weeklyValue{weekly};
    const auto rule = parseTaskRecurrence(&weeklyValue, kPartsTaskId);
    // Two layers have to be checked: the outer one says the value was read without a fault, the
    // inner one that it held a rule and not null.
    ASSERT_TRUE(rule.has_value() && rule->has_value());
    // std::get throws if the reader chose another kind of rule, so this also checks the kind.
    const auto& value =
        std::get<domain::ScheduledWeeklyRecurrenceValue<IanaTimeZone>>((*rule)->value);
    // The stored list was 3, 1.0; the reader hands it back in ascending order.
    EXPECT_EQ(value.isoWeekdays, (std::vector<double>{1, 3}));
    EXPECT_EQ(value.timeZone.value, "UTC");
}

TEST(TaskDocumentPartsTest, RelativeDueNeedsARuleThatAcceptsIt) {
    const auto rule = domain::testing::dailyRule();
    // With 0 days the due falls on the day of the appearance, which leaves the local time to
    // decide: under this rule 10:00 is accepted and 8:00 is refused as too early.
    const FirestoreMap due{
        {"daysAfterAppearance", integerField(0)},
        {"localTime",
         FirestoreValue{FirestoreMap{{"hour", integerField(10)}, {"minute", integerField(0)}}}}};
    // The reader also needs the rule, which expectPartFaults doesn't pass, so the two lambdas fix
    // it: one with the daily rule, one with none.
    const auto withRule = [&rule](const FirestoreValue* value, std::string_view documentId) {
        return parseTaskRecurrenceDue(value, rule, documentId);
    };
    const auto withoutRule = [](const FirestoreValue* value, std::string_view documentId) {
        return parseTaskRecurrenceDue(value, std::nullopt, documentId);
    };
    expectPartFaults(
        withRule,
        {
            {"same day after the rule's time", FirestoreValue{due}, nullptr},
            {"null", kNullField, nullptr},
            {"absent", std::nullopt, "recurrenceDue"},
            {"before the appearance",
             changedMap(due, "localTime",
                        FirestoreValue{
                            FirestoreMap{{"hour", integerField(8)}, {"minute", integerField(0)}}}),
             "recurrenceDue"},
            {"days as text", changedMap(due, "daysAfterAppearance", FirestoreValue{"1"}),
             "recurrenceDue"},
            {"fractional days", changedMap(due, "daysAfterAppearance", FirestoreValue{0.5}),
             "recurrenceDue"},
        });
    // Without a rule null is still accepted, but the map that reads under the daily rule is
    // refused.
    expectPartFaults(withoutRule, {
                                      {"null", kNullField, nullptr},
                                      {"a map", FirestoreValue{due}, "recurrenceDue"},
                                  });
}

std::vector<std::string> keysOf(const FirestoreValue& value) {
    // The value must hold a map; for another type the pointer is null and this dereference is
    // undefined.
    return value.getIf<FirestoreMap>()->keys();
}

TEST(TaskDocumentPartWritersTest, WriteKeysInTheirFixedOrder) {
    using Keys = std::vector<std::string>;
    // Common keys come first, then the ones special to the kind, then anchorDate where the kind
    // has one. The vectors of keysOf compare by position, so a moved key fails the test even when
    // the contents agree.
    const FirestoreValue daily = serializeTaskRecurrence(domain::testing::dailyRule());
    const auto weekly = domain::RecurrenceRuleValue<IanaTimeZone>{
        domain::ScheduledWeeklyRecurrenceValue<IanaTimeZone>{.anchorDate = {1, 1, 2024},
                                                             .every = 2,
                                                             .isoWeekdays = {1, 5},
                                                             .localTime = {9, 30},
                                                             .timeZone = IanaTimeZone{"UTC"}}};
    const auto monthly = domain::RecurrenceRuleValue<IanaTimeZone>{
        domain::ScheduledMonthlyRecurrenceValue<IanaTimeZone>{.anchorDate = {1, 1, 2024},
                                                              .every = 1,
                                                              .localTime = {9, 0},
                                                              .monthDay = 31,
                                                              .timeZone = IanaTimeZone{"UTC"}}};
    // Must describe the same rule as completionRuleBody, which it is compared with below.
    const auto completion = domain::RecurrenceRuleValue<IanaTimeZone>{
        domain::CompletionBasedRecurrenceValue<IanaTimeZone>{
            .every = 2,
            .localTime = {7, 30},
            .timeZone = IanaTimeZone{"Europe/Paris"},
            .unit = domain::RecurrenceUnit::weeks}};

    EXPECT_EQ(daily, FirestoreValue{storedDailyRuleBody()});
    EXPECT_EQ(keysOf(daily), (Keys{"every", "kind", "localTime", "timeZone", "anchorDate"}));
    EXPECT_EQ(keysOf(serializeTaskRecurrence(weekly)),
              (Keys{"every", "kind", "localTime", "timeZone", "isoWeekdays", "anchorDate"}));
    EXPECT_EQ(keysOf(serializeTaskRecurrence(monthly)),
              (Keys{"every", "kind", "localTime", "timeZone", "monthDay", "anchorDate"}));
    EXPECT_EQ(serializeTaskRecurrence(completion), FirestoreValue{completionRuleBody()});
    EXPECT_EQ(keysOf(serializeTaskRecurrence(completion)),
              (Keys{"every", "kind", "localTime", "timeZone", "unit"}));
    // The pointers lead into a temporary map, which lives until the end of this statement; keeping
    // them for a later line would leave them dangling.
    EXPECT_EQ(*serializeTaskRecurrence(weekly).getIf<FirestoreMap>()->find("every"),
              integerField(2));
    EXPECT_EQ(keysOf(serializeTaskRecurrenceDue({.daysAfterAppearance = 1.5, .localTime = {8, 0}})),
              (Keys{"daysAfterAppearance", "localTime"}));
    // A fraction is written unchanged. Whole days are a rule of the reader, which refuses 0.5 in
    // the test before.
    EXPECT_EQ(*serializeTaskRecurrenceDue({.daysAfterAppearance = 1.5, .localTime = {8, 0}})
                   .getIf<FirestoreMap>()
                   ->find("daysAfterAppearance"),
              FirestoreValue{1.5});
    EXPECT_EQ(serializeTaskSubtask(domain::testing::fullTask().subtasks.front()),
              FirestoreValue{storedSubtaskBody()});
    EXPECT_EQ(keysOf(FirestoreValue{storedSubtaskBody()}),
              (Keys{"completed", "id", "orderKey", "text", "textReadingJa"}));
}

TEST(TaskDocumentPartWritersTest, AttachmentNeedsACreationTimeWithinTheTimestampBounds) {
    domain::TaskAttachment attachment = domain::testing::validAttachment('a');
    // Changed in the attachment and in the expected body alike, so the comparison shows that the
    // size comes from the object and not from a fixed sample.
    attachment.byteSize = 1536;
    FirestoreMap expected = storedAttachmentBody('a');
    expected.set("byteSize", integerField(1536));

    const auto written = serializeTaskAttachment(attachment);
    // Has to follow the first write, which needs the valid time. 253402300800 is the first second
    // of year 10000, one past the last second the writer accepts.
    attachment.createdAt = domain::Instant{253402300800, 0};

    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, FirestoreValue{expected});
    EXPECT_EQ(keysOf(*written),
              (std::vector<std::string>{"byteSize", "contentHash", "fileName", "createdAt", "id",
                                        "mimeType", "objectKey"}));
    EXPECT_EQ(serializeTaskAttachment(attachment), std::unexpected(FirestoreTimestampError{}));
}

}  // namespace
}  // namespace quorla::firestore
