// Every command the client's push builder writes reads back into the command it was built from,
// less what never travels; and the values a server must refuse at once are refused.
#include "LocalServer/Wire/TaskMutationReading.h"

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/MutationRPCLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "taskapp/v1/recurrence.pb.h"
#include "taskapp/v1/schedule.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using sync::testing::oneCommandOfEachKind;
using sync::testing::taskMutation;

// The mutation as a server receives it: built by the client's push logic, sent as bytes.
v1::TaskMutation sent(const sync::TaskMutation& mutation) {
    // The request is turned into bytes and parsed again, so anything the push builder leaves out
    // is really gone. One mutation goes in, which is why index 0 is the one to return.
    const auto request = app_logic::MutationRPCLogic::taskRequest({mutation});
    v1::PushTaskMutationsRequest received;
    EXPECT_TRUE(received.ParseFromString(request.SerializeAsString()));
    return received.mutations(0);
}

// What of the mutation travels: provisional keys and pin instants stay on the device, and of a
// new comment only its id and text go, with the envelope's task and workspace.
sync::TaskMutation travelled(sync::TaskMutation mutation) {
    // The parameter is a copy, and the visitor changes the command inside it in place. The
    // caller's mutation stays whole, so the test can build both the sent message and the expected
    // result from it.
    std::visit(
        [&mutation](auto& command) {
            using Command = std::decay_t<decltype(command)>;
            // The test is for the field and not for a list of types, so moving a task, adding a
            // subtask and moving a subtask are all covered, as is any later command with a field
            // of this name.
            if constexpr (requires { command.provisionalOrderKey; }) {
                command.provisionalOrderKey = {};
            }
            // The instant is dropped, but the pinned flag travels and must still match.
            if constexpr (std::is_same_v<Command, sync::SetTaskPinnedCommand>) {
                command.provisionalPinnedAt.reset();
            }
            // The right-hand side is built completely before it is assigned, so reading the old
            // comment's id and text here is well defined. Author and times become empty, and task
            // and workspace come from the envelope because the command does not repeat them.
            if constexpr (std::is_same_v<Command, sync::AddCommentCommand>) {
                command.comment = domain::Comment{.authorUserId = std::nullopt,
                                                  .createdAt = {},
                                                  .id = command.comment.id,
                                                  .taskId = mutation.taskId,
                                                  .text = command.comment.text,
                                                  .updatedAt = {},
                                                  .workspaceId = mutation.workspaceId};
            }
        },
        mutation.command.value);
    return mutation;
}

// ISO weekdays count from Monday as 1, so 1, 3 and 7 are Monday, Wednesday and Sunday. The anchor,
// 15 March 2024, is a Friday and so not one of them: the reader must bring both back as sent and
// not adjust one to the other.
domain::RecurrenceRuleValue<domain::IanaTimeZone> weeklyRule() {
    return {domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {.day = 15, .month = 3, .year = 2024},
        .every = 2,
        .isoWeekdays = {1, 3, 7},
        .localTime = {.hour = 7, .minute = 45},
        .timeZone = domain::IanaTimeZone{"Europe/Berlin"}}};
}

// Values at the upper edge: day 31 and the last minute of the day. Three months after January
// comes April with 30 days, yet the rule must keep monthDay 31 and not shorten it.
domain::RecurrenceRuleValue<domain::IanaTimeZone> monthlyRule() {
    return {domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{
        .anchorDate = {.day = 31, .month = 1, .year = 2025},
        .every = 3,
        .localTime = {.hour = 23, .minute = 59},
        .monthDay = 31,
        .timeZone = domain::IanaTimeZone{"America/New_York"}}};
}

// The zone is a plain offset and not a region name, so the reader has to accept both forms. Hour 0
// is also the value of an unset protobuf number and must still read as midnight.
domain::RecurrenceRuleValue<domain::IanaTimeZone> completionRule(domain::RecurrenceUnit unit) {
    return {domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
        .every = 10,
        .localTime = {.hour = 0, .minute = 5},
        .timeZone = domain::IanaTimeZone{"+09:00"},
        .unit = unit}};
}

sync::UpdateTaskScheduleCommand scheduleSetting(
    domain::RecurrenceRuleValue<domain::IanaTimeZone> rule,
    std::optional<domain::RecurrenceRelativeDue> due = std::nullopt) {
    // `recurrence` is an optional inside an optional. Here both are filled; the variants below
    // also send the outer one empty, and the outer one filled with an empty inner one, and the
    // reader must keep all three apart. The last reminder's offset, 4294967295, is the largest
    // unsigned 32-bit number and would not fit a signed one.
    return {
        .due = domain::testing::scheduledDue(),
        .recurrence = std::optional(sync::RecurrenceSchedule{.rule = std::move(rule), .due = due}),
        .reminders = {domain::testing::reminder("r-1", 1), domain::testing::reminder("r-2"),
                      domain::testing::reminder("r-3", 4294967295U)}};
}

// One command of each kind with every optional field present, and the variants that leave them
// out or take their other values.
std::vector<sync::TaskMutationCommand> everyCommandShape() {
    using namespace domain;
    auto commands = oneCommandOfEachKind();
    // Several entries differ in presence alone. An absent note and an empty note are different
    // commands, and so are a relative due of 0 days and no relative due. 9007199254740991 is 2^53
    // - 1, the upper end of the integers a double holds without gaps, and has to survive
    // unrounded.
    const std::vector<sync::TaskMutationCommand> variants = {
        {sync::CreateTaskCommand{.origin = sync::TaskCreationOrigin::manual,
                                 .listId = ListId{"list-1"},
                                 .note = std::nullopt,
                                 .readingLanguageHint = sync::ReadingLanguageHint::none,
                                 .title = TaskTitle{"No note"},
                                 .subtasks = {}}},
        {sync::CreateTaskCommand{
            .origin = sync::TaskCreationOrigin::ai,
            .listId = ListId{"list-1"},
            .note = TaskNote{""},
            .readingLanguageHint = sync::ReadingLanguageHint::none,
            .title = TaskTitle{"Empty note"},
            .subtasks = {{SubtaskId{"a"}, SubtaskText{"1"}}, {SubtaskId{"b"}, SubtaskText{"2"}}}}},
        {sync::CreateTaskCommand{.origin = sync::TaskCreationOrigin::share,
                                 .listId = ListId{"list-1"},
                                 .note = std::nullopt,
                                 .readingLanguageHint = sync::ReadingLanguageHint::ja,
                                 .title = TaskTitle{"牛乳を買う"},
                                 .subtasks = {}}},
        {sync::UpdateTaskContentCommand{.note = std::nullopt,
                                        .readingLanguageHint = sync::ReadingLanguageHint::ja,
                                        .title = TaskTitle{"Only a title"}}},
        {sync::MoveTaskCommand{.listId = ListId{"list-2"},
                               .nextTaskId = std::nullopt,
                               .previousTaskId = std::nullopt,
                               .provisionalOrderKey = OrderKey{"M~o"}}},
        {sync::SetTaskStatusCommand{TaskStatus::open}},
        {sync::SetTaskPinnedCommand{false, std::nullopt}},
        {sync::SetTaskAssigneesCommand{{}}},
        {sync::UpdateTaskScheduleCommand{
            .due = Due{NoDue{}}, .recurrence = std::nullopt, .reminders = {}}},
        {sync::testing::scheduleUpdate(std::optional<std::optional<sync::RecurrenceSchedule>>(
            std::optional<sync::RecurrenceSchedule>()))},
        {scheduleSetting(weeklyRule(),
                         RecurrenceRelativeDue{.daysAfterAppearance = 9007199254740991,
                                               .localTime = {.hour = 23, .minute = 59}})},
        {scheduleSetting(monthlyRule())},
        {scheduleSetting(completionRule(RecurrenceUnit::days))},
        {scheduleSetting(completionRule(RecurrenceUnit::weeks))},
        {scheduleSetting(completionRule(RecurrenceUnit::months),
                         RecurrenceRelativeDue{.daysAfterAppearance = 0,
                                               .localTime = {.hour = 0, .minute = 5}})},
        {sync::AddSubtaskCommand{.subtaskId = SubtaskId{"s"},
                                 .completed = false,
                                 .nextSubtaskId = std::nullopt,
                                 .previousSubtaskId = std::nullopt,
                                 .provisionalOrderKey = OrderKey{"S~s"},
                                 .readingLanguageHint = sync::ReadingLanguageHint::none,
                                 .text = SubtaskText{"t"}}},
        {sync::UpdateSubtaskCommand{.subtaskId = SubtaskId{"s"},
                                    .completed = false,
                                    .readingLanguageHint = sync::ReadingLanguageHint::ja,
                                    .text = SubtaskText{"t"}}},
        {sync::MoveSubtaskCommand{.subtaskId = SubtaskId{"s"},
                                  .nextSubtaskId = std::nullopt,
                                  .previousSubtaskId = SubtaskId{"p"},
                                  .provisionalOrderKey = OrderKey{"P~p"}}},
    };
    // The variants follow the samples, so the index shown in a failure counts through the samples
    // first and then through the variants in the order written above.
    commands.insert(commands.end(), variants.begin(), variants.end());
    return commands;
}

TEST(TaskMutationReadingTest, EveryFieldOfEveryCommandTheClientSendsSurvives) {
    const auto commands = everyCommandShape();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        // Many entries share a kind, so the trace adds the index to tell them apart.
        SCOPED_TRACE(std::string(commands[index].kind()) + " #" + std::to_string(index));
        const auto mutation =
            taskMutation("op-" + std::to_string(index), "task-1", commands[index]);

        // The full path of a push: the client's builder, the bytes, then the reader under test.
        const auto read = readTaskMutation(sent(mutation));

        ASSERT_TRUE(read.has_value()) << "refused with " << static_cast<int>(read.error());
        // Compared with what travels and not with the mutation itself, which may still hold an
        // order key or a pin instant that was never sent.
        EXPECT_EQ(*read, travelled(mutation));
    }
}

// A wire mutation for task t in workspace w under operation op, its command written by `fill`.
v1::TaskMutation wireMutation(const std::function<void(v1::TaskMutation&)>& fill) {
    // The envelope is complete, so a refusal must come from what `fill` writes. A `fill` that does
    // nothing leaves the mutation without a command, which is the first refusal case.
    v1::TaskMutation mutation;
    mutation.set_local_operation_id("op");
    mutation.mutable_workspace_id()->set_value("w");
    mutation.mutable_task_id()->set_value("t");
    fill(mutation);
    return mutation;
}

// A schedule with a valid due in UTC, changed by `change`.
std::function<void(v1::TaskMutation&)> schedule(
    const std::function<void(v1::UpdateTaskScheduleCommand&)>& change) {
    // `change` is captured by value because the returned function is stored in the case table and
    // runs long after the reference passed in here has ended. Capturing by reference would leave
    // it dangling.
    return [change](v1::TaskMutation& mutation) {
        auto& command = *mutation.mutable_update_task_schedule();
        // 1,700,000,000 seconds is 14 November 2023, 22:13:20 UTC. The due is filled in before
        // `change` runs, so a case can clear or spoil one part and leave the rest valid.
        command.mutable_due()->mutable_due_at()->set_seconds(1'700'000'000);
        command.mutable_due()->set_due_time_zone("UTC");
        change(command);
    };
}

// Fills in a daily rule and returns a reference into `command`, usable as long as that command
// lives. Calling mutable_scheduled_daily() on it again gives the same message, so a case
// overwrites one field and keeps the others.
v1::TaskRecurrenceRule& daily(v1::UpdateTaskScheduleCommand& command) {
    auto& rule = *command.mutable_set_recurrence();
    auto& daily = *rule.mutable_scheduled_daily();
    daily.mutable_anchor_date()->set_year(2024);
    daily.mutable_anchor_date()->set_month(1);
    daily.mutable_anchor_date()->set_day(1);
    daily.set_every(1);
    daily.set_time_zone("UTC");
    return rule;
}

TEST(TaskMutationReadingTest, RefusesWhatNoRuleCouldApply) {
    // `reason` is the exact answer expected. A missing command or status gives the unspecified
    // reason, a bad reminder has a reason of its own, and a bad recurrence is reported as an
    // invalid due.
    struct Case {
        const char* name;
        std::function<void(v1::TaskMutation&)> fill;
        v1::MutationRejectionReason reason;
    };
    const std::vector<Case> cases = {
        {"no command", [](v1::TaskMutation&) {}, v1::MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"unspecified status",
         [](v1::TaskMutation& mutation) { mutation.mutable_set_task_status(); },
         v1::MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"unlisted status",
         [](v1::TaskMutation& mutation) {
             // The cast is needed because 9 is not a listed status. Protobuf can carry such a
             // number in an enum field, so the reader has to check the value itself.
             mutation.mutable_set_task_status()->set_status(static_cast<v1::TaskStatus>(9));
         },
         v1::MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"due without its instant", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // Just the instant is cleared. The due is still present with its zone, so it must be
             // refused as incomplete and not read as no due.
             command.mutable_due()->clear_due_at();
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"due beyond 2^53 - 1 seconds", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // 9007199254740992 is 2^53, one second above the largest accepted value, so the case
             // sits directly at the limit.
             command.mutable_due()->mutable_due_at()->set_seconds(9007199254740992);
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"due with negative nanoseconds", schedule([](v1::UpdateTaskScheduleCommand& command) {
             command.mutable_due()->mutable_due_at()->set_nanos(-1);
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"due in no zone", schedule([](v1::UpdateTaskScheduleCommand& command) {
             command.mutable_due()->set_due_time_zone("Mars/Olympus_Mons");
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"reminder at the due itself", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // The offset is never set and so reads as 0 seconds before the due. The smallest
             // offset that the round trip above accepts is 1.
             command.add_reminders()->mutable_reminder_id()->set_value("r");
         }),
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_INVALID},
        {"reminder without an id", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // The 60 second offset is valid, which leaves the missing id as the one reason to
             // refuse.
             command.add_reminders()->set_offset_seconds_before_due(60);
         }),
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_INVALID},
        {"recurrence of no kind",
         schedule([](v1::UpdateTaskScheduleCommand& command) { command.mutable_set_recurrence(); }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"recurrence every 0 days", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // Replaces the interval of 1 that daily() has just set, so the anchor date and zone
             // stay valid and the 0 is what gets refused.
             daily(command).mutable_scheduled_daily()->set_every(0);
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"recurrence in no zone", schedule([](v1::UpdateTaskScheduleCommand& command) {
             daily(command).mutable_scheduled_daily()->set_time_zone("Nowhere");
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {"completion recurrence of no unit", schedule([](v1::UpdateTaskScheduleCommand& command) {
             // The interval and zone are given but the unit is left unset. The reader must refuse
             // it and not fall back to days, weeks or months.
             auto& completion = *command.mutable_set_recurrence()->mutable_completion_based();
             completion.set_every(1);
             completion.set_time_zone("UTC");
         }),
         v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);

        const auto read = readTaskMutation(wireMutation(testCase.fill));

        // Asserted first because error() is undefined on an expected that holds a value.
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), testCase.reason);
    }
}

TEST(TaskMutationReadingTest, ReadsUnknownOriginsAndHintsAsTheDefaultsTheServerIgnores) {
    // The opposite of the status cases: an unlisted origin or an unspecified hint does not refuse
    // the mutation but falls back to `manual` and `none`. The task must still be created with its
    // title.
    const auto read = readTaskMutation(wireMutation([](v1::TaskMutation& mutation) {
        auto& create = *mutation.mutable_create_task();
        create.set_title("Shared");
        create.set_origin(static_cast<v1::TaskCreationOrigin>(9));
        create.set_reading_language_hint(v1::READING_LANGUAGE_HINT_UNSPECIFIED);
    }));

    ASSERT_TRUE(read.has_value());
    // std::get throws if the reader produced another kind of command, which GoogleTest reports as
    // a failure.
    const auto& create = std::get<sync::CreateTaskCommand>(read->command.value);
    EXPECT_EQ(create.origin, sync::TaskCreationOrigin::manual);
    EXPECT_EQ(create.readingLanguageHint, sync::ReadingLanguageHint::none);
    EXPECT_EQ(create.title, domain::TaskTitle{"Shared"});
}

}  // namespace
}  // namespace quorla::local_server
