/*
 * Checks equality and JSON coding for a task, the input that creates one and the onboarding guide
 * reference inside them. Full and minimal fixtures supply the values, and the tests change one
 * field or one key at a time so that a failure points at a single cause. One list fixes the order
 * in which keys are written, and one table says per key what reading accepts. The key order can be
 * checked because ordered JSON keeps insertion order, where the plain nlohmann type sorts keys.
 */
#include "Domain/Task/Task.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;
using testing::fullTask;
using testing::minimalTask;
using testing::vary;

// Walks the object in its stored order, which for ordered JSON is the order in which the encoder
// added the keys, so comparing the result checks order as well as presence.
std::vector<std::string> keysOf(const OrderedJson& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The written order, which is not alphabetical: "recurrenceDue" comes second. A full task, a
// minimal task and a full input must all match it exactly, so adding, dropping or moving a field
// in either encoder means changing this list too.
const std::vector<std::string> kAllKeys{"appearedAt",
                                        "recurrenceDue",
                                        "assigneeUserIds",
                                        "attachments",
                                        "subtasks",
                                        "completedAt",
                                        "pinnedAt",
                                        "createdByUserId",
                                        "due",
                                        "id",
                                        "listId",
                                        "note",
                                        "onboardingGuide",
                                        "orderKey",
                                        "recurrence",
                                        "recurrenceEditedAt",
                                        "reminders",
                                        "scheduleGeneration",
                                        "status",
                                        "title",
                                        "titleReadingJa",
                                        "workspaceId"};

TEST(TaskTest, EqualityComparesTextsAsTheirTypesDo) {
    Task a = minimalTask();
    // The two readings differ in bytes but are canonically equivalent: U+304C is the composed form
    // of U+304B followed by the voicing mark U+3099. The tasks stay equal because this field
    // compares canonically.
    Task b = a;
    a.titleReadingJa = CanonicalText{"\u304C"};
    b.titleReadingJa = CanonicalText{"\u304B\u3099"};
    EXPECT_EQ(a, b);

    b.title = TaskTitle{a.title.value + "\u0301"};
    EXPECT_NE(a, b);
    // Titles and notes compare exactly, so composed and decomposed forms of the same letter count
    // as different, unlike the reading above.
    EXPECT_NE(TaskTitle{"\u00E9"}, TaskTitle{"e\u0301"});
    EXPECT_NE(TaskNote{"\u00E9"}, TaskNote{"e\u0301"});
    // The guide key compares canonically, and the version is a floating-point number, so 1 and 1.0
    // are the same value.
    EXPECT_EQ((OnboardingGuideReference{"caf\u00E9", 1}),
              (OnboardingGuideReference{"cafe\u0301", 1.0}));
    EXPECT_NE((OnboardingGuideReference{"intro", 1}), (OnboardingGuideReference{"intro", 2}));
    // NaN is unequal to itself, and the reference keeps that rule: two references built from
    // identical parts still differ when their version is NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE((OnboardingGuideReference{"intro", nan}), (OnboardingGuideReference{"intro", nan}));
}

// Each entry names a JSON key, the member behind it and a replacement value. A replacement has to
// differ from what the full fixture holds, or the entry proves nothing: the fixture is "COMPLETED"
// and "Buy milk", so the entries use open and "Buy bread". A new field needs an entry here and, if
// the input has it, in the input's list below.
TEST(TaskTest, EveryFieldCountsInEqualityAndCoding) {
    RecurrenceRuleValue<IanaTimeZone> everyOtherDay = testing::dailyRule();
    // Changes the interval inside the rule and keeps the daily kind, which the full task's
    // recurrence has as well, so the difference lies within the rule and not in its kind. std::get
    // throws if the fixture holds another kind.
    std::get<ScheduledDailyRecurrenceValue<IanaTimeZone>>(everyOtherDay.value).every = 2;
    const Subtask otherSubtask{.completed = false,
                               .id = SubtaskId{"s-2"},
                               .orderKey = OrderKey{"O~t"},
                               .text = SubtaskText{"other"},
                               .textReadingJa = std::nullopt};

    testing::expectEveryFieldCounts<OrderedJson>(
        fullTask(), {vary("appearedAt", &Task::appearedAt, Instant{1, 1}),
                     vary("recurrenceDue", &Task::recurrenceDue, RecurrenceRelativeDue{2, {8, 0}}),
                     vary("assigneeUserIds", &Task::assigneeUserIds, {UserId{"u-3"}}),
                     vary("attachments", &Task::attachments, {testing::validAttachment('b')}),
                     vary("subtasks", &Task::subtasks, {otherSubtask}),
                     vary("completedAt", &Task::completedAt, Instant{2, 2}),
                     vary("pinnedAt", &Task::pinnedAt, Instant{3, 3}),
                     vary("createdByUserId", &Task::createdByUserId, UserId{"u-9"}),
                     vary("due", &Task::due, NoDue{}),
                     vary("id", &Task::id, TaskId{"t-2"}),
                     vary("listId", &Task::listId, ListId{"l-2"}),
                     vary("note", &Task::note, TaskNote{"other"}),
                     vary("onboardingGuide", &Task::onboardingGuide,
                          OnboardingGuideReference{.key = {"intro"}, .version = 2}),
                     vary("orderKey", &Task::orderKey, OrderKey{"P~a"}),
                     vary("recurrence", &Task::recurrence, everyOtherDay),
                     vary("recurrenceEditedAt", &Task::recurrenceEditedAt, Instant{4, 4}),
                     vary("reminders", &Task::reminders, {testing::reminder("r2")}),
                     vary("scheduleGeneration", &Task::scheduleGeneration, ScheduleGeneration{8}),
                     vary("status", &Task::status, TaskStatus::open),
                     vary("title", &Task::title, TaskTitle{"Buy bread"}),
                     vary("titleReadingJa", &Task::titleReadingJa, CanonicalText{"よむ"}),
                     vary("workspaceId", &Task::workspaceId, WorkspaceId{"w-2"})});
}

// The input holds title, note and reading as plain strings where the task has its own text types,
// and its lists may be absent. The empty subtask list is therefore a present value, distinct from
// no list.
TEST(TaskTest, EveryInputFieldCountsInCoding) {
    using Input = CreateTaskInput;
    RecurrenceRuleValue<IanaTimeZone> everyOtherDay = testing::dailyRule();
    std::get<ScheduledDailyRecurrenceValue<IanaTimeZone>>(everyOtherDay.value).every = 2;

    testing::expectEveryFieldCounts<OrderedJson>(
        testing::fullTaskInput(),
        {vary("appearedAt", &Input::appearedAt, Instant{1, 1}),
         vary("recurrenceDue", &Input::recurrenceDue, RecurrenceRelativeDue{2, {8, 0}}),
         vary("assigneeUserIds", &Input::assigneeUserIds, std::vector{UserId{"u-3"}}),
         vary("attachments", &Input::attachments, std::vector{testing::validAttachment('b')}),
         vary("subtasks", &Input::subtasks, std::vector<Subtask>{}),
         vary("completedAt", &Input::completedAt, Instant{2, 2}),
         vary("pinnedAt", &Input::pinnedAt, Instant{3, 3}),
         vary("createdByUserId", &Input::createdByUserId, UserId{"u-9"}),
         vary("due", &Input::due, NoDue{}),
         vary("id", &Input::id, TaskId{"t-2"}),
         vary("listId", &Input::listId, ListId{"l-2"}),
         vary("note", &Input::note, "other"),
         vary("onboardingGuide", &Input::onboardingGuide,
              OnboardingGuideReference{.key = {"intro"}, .version = 2}),
         vary("orderKey", &Input::orderKey, OrderKey{"P~a"}),
         vary("recurrence", &Input::recurrence, everyOtherDay),
         vary("recurrenceEditedAt", &Input::recurrenceEditedAt, Instant{4, 4}),
         vary("reminders", &Input::reminders, std::vector{testing::reminder("r2")}),
         vary("scheduleGeneration", &Input::scheduleGeneration, ScheduleGeneration{8}),
         vary("status", &Input::status, TaskStatus::open),
         vary("title", &Input::title, "Buy bread"),
         vary("titleReadingJa", &Input::titleReadingJa, "よむ"),
         vary("workspaceId", &Input::workspaceId, WorkspaceId{"w-2"})});
}

TEST(TaskTest, EveryOnboardingGuideFieldCountsInEqualityAndCoding) {
    using Guide = OnboardingGuideReference;

    testing::expectEveryFieldCounts(
        Guide{.key = {"intro"}, .version = 1},
        {vary("key", &Guide::key, {"outro"}), vary("version", &Guide::version, 2.0)});
}

TEST(TaskTest, RoundTripsThroughJson) {
    for (const Task& task : {fullTask(), minimalTask()}) {
        const OrderedJson json = task;

        EXPECT_EQ(json.get<Task>(), task);
        // Going through text catches what the in-memory trip can't: parsing chooses number types
        // afresh, so a non-negative integer comes back as unsigned whatever type the encoder
        // stored.
        EXPECT_EQ(OrderedJson::parse(json.dump()).get<Task>(), task);
    }
}

// Absent values must appear as null and not be dropped, because reading a task rejects a missing
// "appearedAt" or "pinnedAt" but accepts null there. Leaving them out would make a task's own
// output unreadable.
TEST(TaskTest, WritesEveryKeyInFieldOrderWithAbsentValuesAsNull) {
    const OrderedJson full = fullTask();
    const OrderedJson minimal = minimalTask();

    EXPECT_EQ(keysOf(full), kAllKeys);
    EXPECT_EQ(keysOf(minimal), kAllKeys);
    for (const char* key :
         {"appearedAt", "recurrenceDue", "completedAt", "pinnedAt", "note", "onboardingGuide",
          "recurrence", "recurrenceEditedAt", "titleReadingJa"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(minimal.at(key).is_null());
    }
    // Empty lists and a zero generation are written as real values, since reading a task refuses
    // null for these keys.
    EXPECT_EQ(minimal.at("assigneeUserIds"), OrderedJson::array());
    EXPECT_EQ(minimal.at("scheduleGeneration"), 0);
    EXPECT_EQ(full.at("title"), "Buy milk");
    EXPECT_EQ(full.at("note"), "note");
    EXPECT_EQ(full.at("status"), "COMPLETED");
    // The assignees keep their given order: "u-2" stays ahead of "u-1" and nothing sorts them.
    EXPECT_EQ(full.at("assigneeUserIds"), OrderedJson::parse(R"(["u-2","u-1"])"));
    EXPECT_EQ(full.at("onboardingGuide"), OrderedJson::parse(R"({"key":"intro","version":1.0})"));
    EXPECT_EQ(full.at("due").at("kind"), "SCHEDULED");
    // Comparing the dumped text fixes the member order and the integer format, so nanoseconds
    // written first would fail.
    EXPECT_EQ(full.at("appearedAt").dump(), R"({"seconds":1704067200,"nanoseconds":1})");
    EXPECT_EQ(full.at("due").dump(),
              R"({"at":{"seconds":1704153600,"nanoseconds":0},"kind":"SCHEDULED",)"
              R"("timeZone":"Asia/Tokyo"})");
    EXPECT_EQ(keysOf(full.at("attachments").at(0)),
              (std::vector<std::string>{"byteSize", "contentHash", "createdAt", "fileName", "id",
                                        "mimeType", "objectKey"}));
    EXPECT_EQ(full.at("attachments").at(0).at("createdAt").dump(),
              R"({"seconds":1700000000,"nanoseconds":5})");
    EXPECT_EQ(full.at("recurrence").at("kind"), "SCHEDULED_DAILY");
}

// Of the 22 keys, a minimal input writes 13: eight that carry values and five that are null. The
// other nine, such as "note" and "reminders", are left out altogether. Three of the nulls,
// "completedAt", "pinnedAt" and "recurrenceEditedAt", have to be written, because reading an input
// fails when those keys are missing.
TEST(TaskTest, InputLeavesOutAbsentValuesExceptInstantsAndRelativeDue) {
    const OrderedJson minimal = testing::minimalTaskInput();
    const OrderedJson full = testing::fullTaskInput();

    EXPECT_EQ(keysOf(full), kAllKeys);
    EXPECT_EQ(keysOf(minimal),
              (std::vector<std::string>{"appearedAt", "recurrenceDue", "completedAt", "pinnedAt",
                                        "createdByUserId", "due", "id", "listId", "orderKey",
                                        "recurrenceEditedAt", "status", "title", "workspaceId"}));
    for (const char* key :
         {"appearedAt", "recurrenceDue", "completedAt", "pinnedAt", "recurrenceEditedAt"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(minimal.at(key).is_null());
    }
}

// What reading accepts for one key; the rest of the object is complete.
enum class Presence { required, nullAllowed, missingOrNullAllowed };

// Task and input have separate rules because they differ: "attachments" must be present in a task
// but may be missing or null in an input.
struct KeyRule {
    const char* key;
    Presence task;
    Presence input;
};

constexpr Presence kRequired = Presence::required;
constexpr Presence kNullable = Presence::nullAllowed;
constexpr Presence kOptional = Presence::missingOrNullAllowed;

// Describes reading only, which can be laxer than writing: a task always writes "note", yet reads
// well without it. The test below checks just the keys listed here, so a new field needs a row.
const KeyRule kKeyRules[] = {
    {"appearedAt", kNullable, kOptional},
    {"recurrenceDue", kNullable, kOptional},
    {"assigneeUserIds", kRequired, kOptional},
    {"attachments", kRequired, kOptional},
    {"subtasks", kRequired, kOptional},
    {"completedAt", kNullable, kNullable},
    {"pinnedAt", kNullable, kNullable},
    {"createdByUserId", kRequired, kRequired},
    {"due", kRequired, kRequired},
    {"id", kRequired, kRequired},
    {"listId", kRequired, kRequired},
    {"note", kOptional, kOptional},
    {"onboardingGuide", kOptional, kOptional},
    {"orderKey", kRequired, kRequired},
    {"recurrence", kOptional, kOptional},
    {"recurrenceEditedAt", kNullable, kNullable},
    {"reminders", kRequired, kOptional},
    {"scheduleGeneration", kRequired, kOptional},
    {"status", kRequired, kRequired},
    {"title", kRequired, kRequired},
    {"titleReadingJa", kOptional, kOptional},
    {"workspaceId", kRequired, kRequired},
};

// Only the JSON library's exception counts as a refusal; a different exception type fails the
// check in both branches.
template <class Value>
void expectReadable(const OrderedJson& json, bool readable) {
    if (readable) {
        EXPECT_NO_THROW(json.get<Value>());
    } else {
        EXPECT_THROW(json.get<Value>(), nlohmann::json::exception);
    }
}

TEST(TaskTest, ReadingRequiresKeysAndAllowsNullPerKey) {
    const OrderedJson task = fullTask();
    const OrderedJson input = testing::fullTaskInput();

    for (const KeyRule& rule : kKeyRules) {
        SCOPED_TRACE(rule.key);
        // Every rule starts from fresh copies of complete objects, so the one edited key is the
        // only possible cause of a refusal and no edit carries over to the next rule.
        OrderedJson taskMissing = task;
        taskMissing.erase(rule.key);
        OrderedJson taskNull = task;
        taskNull[rule.key] = nullptr;
        OrderedJson inputMissing = input;
        inputMissing.erase(rule.key);
        OrderedJson inputNull = input;
        inputNull[rule.key] = nullptr;

        // A missing key passes only when optional, while null passes for anything not required.
        // For a task, "id" fails both ways, "pinnedAt" fails when missing but reads as null, and
        // "note" reads both ways.
        expectReadable<Task>(taskMissing, rule.task == kOptional);
        expectReadable<Task>(taskNull, rule.task != kRequired);
        expectReadable<CreateTaskInput>(inputMissing, rule.input == kOptional);
        expectReadable<CreateTaskInput>(inputNull, rule.input != kRequired);
    }
}

// Mixes null and missing keys in one object to show that both end as an empty optional. The empty
// title is read as it stands, so whoever uses the input has to check its content separately.
TEST(TaskTest, ReadingInputTakesMissingAndNullAsAbsentAndValidatesNothing) {
    OrderedJson json = testing::minimalTaskInput();
    json["title"] = "";
    json["appearedAt"] = nullptr;
    json.erase("recurrenceDue");
    json["reminders"] = nullptr;
    json["note"] = nullptr;

    const auto input = json.get<CreateTaskInput>();

    EXPECT_EQ(input.title, "");
    EXPECT_FALSE(input.appearedAt.has_value());
    EXPECT_FALSE(input.recurrenceDue.has_value());
    EXPECT_FALSE(input.reminders.has_value());
    EXPECT_FALSE(input.note.has_value());
    // This key was never in the minimal object, and it stays absent instead of turning into 0.
    EXPECT_FALSE(input.scheduleGeneration.has_value());
}

// Only the status is bad, and it comes after most other keys in field order. The target starts as
// the minimal task, so a decoder that filled it field by field would leave values of the full task
// behind; reading has to finish before the target is assigned.
TEST(TaskTest, FailedReadLeavesTheTargetUntouched) {
    OrderedJson json = fullTask();
    json["status"] = "DONE";
    Task target = minimalTask();

    EXPECT_THROW(json.get_to(target), nlohmann::json::exception);
    EXPECT_EQ(target, minimalTask());
}

}  // namespace
}  // namespace quorla::domain
