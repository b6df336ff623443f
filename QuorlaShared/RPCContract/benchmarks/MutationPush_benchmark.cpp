// Time of cutting a task push: building and measuring every growing prefix (1 to 50 mutations) of
// a mixed 50-mutation batch, as the batch cut does (expected under 5 ms in all), and of reading a
// 50-result answer against its request (expected under 0.1 ms). Run a Release build:
//   MutationPush_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "RPCContract/Mutations/ScheduleCommand.h"
#include "RPCContract/Mutations/SubtaskCommands.h"
#include "RPCContract/Mutations/TaskCommands.h"
#include "RPCContract/Mutations/TaskMutationEnvelope.h"
#include "RPCContract/Mutations/TaskMutationResults.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace {

using namespace quorla;
using namespace quorla::rpc_contract;
namespace v1 = taskapp::v1;

// The largest push that is measured. With ten kinds in rotation, each kind appears five times in a
// full batch.
constexpr int kBatchSize = 50;
// Must equal the number of branches in buildEntry's switch, cases 0 to 8 plus the default. A
// larger value would send the extra indexes to the default branch, and a smaller one would leave
// the last kinds unmeasured.
constexpr int kCommandKinds = 10;

// The domain values a queued mutation carries, shared by every entry of a kind.
struct SampleValues {
    domain::ListId listId{"list-0123456789abcdef"};
    domain::TaskTitle title{"Prepare the quarterly report for the board meeting"};
    // 400 bytes of text, repeated in every create and content update, so these entries weigh far
    // more than a pin or a status change.
    domain::TaskNote note{std::string(400, 'n')};
    std::vector<domain::SubtaskText> subtaskTexts{{"Collect figures"}, {"Draft"}, {"Review"}};
    std::vector<domain::UserId> assignees{{"user-a"}, {"user-b"}, {"user-c"}};
    // 1767225600 is 2026-01-01T00:00:00Z, which is 01:00 in Berlin.
    domain::Due due{domain::ScheduledDue{.at = {1767225600, 0}, .timeZone = {"Europe/Berlin"}}};
    // Ten minutes, one hour and one day before the due time.
    std::vector<domain::Reminder> reminders{
        {.id = {"reminder-1"}, .offsetSecondsBeforeDue = {600}},
        {.id = {"reminder-2"}, .offsetSecondsBeforeDue = {3600}},
        {.id = {"reminder-3"}, .offsetSecondsBeforeDue = {86400}},
    };
    // Every second week on Monday, Wednesday and Friday at 09:30; the anchor, 5 January 2026, is
    // itself a Monday.
    RecurrenceChange recurrence{SetRecurrence{
        .rule = {domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
            .anchorDate = {.day = 5, .month = 1, .year = 2026},
            .every = 2,
            .isoWeekdays = {1, 3, 5},
            .localTime = {.hour = 9, .minute = 30},
            .timeZone = {"Europe/Berlin"},
        }},
        .due = domain::RecurrenceRelativeDue{.daysAfterAppearance = 1,
                                             .localTime = {.hour = 17, .minute = 0}},
    }};
    domain::Comment comment{
        .authorUserId = domain::UserId{"user-a"},
        .createdAt = {1767225600, 0},
        .id = {"comment-0123456789"},
        .taskId = {"task"},
        .text = {"Looks good, but the second table needs the new numbers."},
        .updatedAt = {1767225600, 0},
        .workspaceId = {"workspace"},
    };
};

// Builds the mutation at `index`: the envelope first, then exactly one command chosen by the
// index. Index 13 gives kind 3, a schedule update for "task-0123456789-13". The result depends on
// nothing but the arguments, so a longer prefix starts with the same entries as a shorter one.
v1::TaskMutation buildEntry(const SampleValues& values, int index) {
    // Keeps operation and task identifiers distinct within a batch; results are matched against a
    // request whose operation identifiers do not repeat.
    const std::string suffix = std::to_string(index);
    auto mutation = taskMutationEnvelope("operation-0123456789-" + suffix,
                                         domain::WorkspaceId{"workspace-0123456789"},
                                         domain::TaskId{"task-0123456789-" + suffix});
    const domain::SubtaskId subtaskId{"subtask-" + suffix};
    switch (index % kCommandKinds) {
        case 0:
            // The create command has to be filled before the loop below adds its subtasks to it.
            fillCreateTask(mutation, values.listId, values.title, values.note,
                           v1::READING_LANGUAGE_HINT_NONE, v1::TASK_CREATION_ORIGIN_MANUAL);
            for (const auto& text : values.subtaskTexts) {
                addCreateTaskSubtask(mutation, subtaskId, text);
            }
            break;
        case 1:
            fillUpdateTaskContent(mutation, values.title, values.note,
                                  v1::READING_LANGUAGE_HINT_JA);
            break;
        case 2:
            fillMoveTask(mutation, values.listId, domain::TaskId{"task-before"},
                         domain::TaskId{"task-after"});
            break;
        case 3:
            fillUpdateTaskSchedule(mutation, values.due, values.reminders, values.recurrence);
            break;
        case 4:
            fillAddSubtask(mutation, subtaskId, values.subtaskTexts[0], false,
                           v1::READING_LANGUAGE_HINT_NONE, domain::SubtaskId{"subtask-before"},
                           std::nullopt);
            break;
        case 5:
            fillUpdateSubtask(mutation, subtaskId, values.subtaskTexts[1], true,
                              v1::READING_LANGUAGE_HINT_NONE);
            break;
        case 6:
            fillAddComment(mutation, values.comment);
            break;
        case 7:
            fillSetTaskStatus(mutation, domain::TaskStatus::completed);
            break;
        case 8:
            fillSetTaskPinned(mutation, true);
            break;
        // Takes the remainder 9, the only one without a case of its own.
        default:
            fillSetTaskAssignees(mutation, values.assignees);
            break;
    }
    return mutation;
}

// Builds the first `count` entries from scratch and hands the vector over by move, so the entries
// are not copied on the way into taskPushRequest.
v1::PushTaskMutationsRequest buildPush(const SampleValues& values, int count) {
    std::vector<v1::TaskMutation> mutations;
    mutations.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        mutations.push_back(buildEntry(values, index));
    }
    return taskPushRequest(std::move(mutations));
}

// One iteration builds 1 + 2 + ... + 50 = 1275 mutations, because each prefix starts again from
// nothing. The reported time is for all 50 prefixes together, and includes filling the commands as
// well as measuring the encoded size.
void buildAndMeasureEveryPrefix(benchmark::State& state) {
    // Made once outside the timed loop, so creating the sample strings and vectors does not count.
    const SampleValues values;
    for (auto _ : state) {
        for (int count = 1; count <= kBatchSize; ++count) {
            // Without DoNotOptimize the unused length could let the compiler drop the work being
            // timed.
            benchmark::DoNotOptimize(encodedByteLength(buildPush(values, count)));
        }
    }
}
BENCHMARK(buildAndMeasureEveryPrefix)->Unit(benchmark::kMillisecond);

// Moves answered with placements, every seventh mutation rejected with a message, the rest
// applied without projection change.
v1::PushTaskMutationsResponse answerTo(const v1::PushTaskMutationsRequest& request) {
    v1::PushTaskMutationsResponse response;
    for (int index = 0; index < request.mutations_size(); ++index) {
        const auto& mutation = request.mutations(index);
        auto& result = *response.add_results();
        // Results follow the request's order and repeat each operation identifier, so every result
        // can be paired with its mutation.
        result.set_local_operation_id(mutation.local_operation_id());
        // Hits indexes 6, 13, 20, 27, 34, 41 and 48. This test comes before the one for moves, but
        // in a batch of 50 the moves sit at 2, 12, 22, 32 and 42, so none is rejected: the answer
        // holds 7 rejections, 5 placements and 38 plain results.
        if (index % 7 == 6) {
            result.mutable_rejected()->set_reason(v1::MUTATION_REJECTION_REASON_TASK_NOT_FOUND);
            result.mutable_rejected()->set_message("The task no longer exists.");
        } else if (mutation.command_case() == v1::TaskMutation::kMoveTask) {
            auto& placement = *result.mutable_applied()->mutable_task_placement();
            placement.mutable_list_id()->set_value("list-0123456789abcdef");
            placement.set_order_key("a0V");
            // Starts from 1, so the revision is never zero; the move at index 2 gets 3.
            placement.set_placement_revision(index + 1);
        } else {
            result.mutable_applied()->mutable_no_projection_change();
        }
    }
    return response;
}

void readFiftyResultAnswer(benchmark::State& state) {
    // Request and answer are built before the loop, so only the reading is timed. Both must come
    // from the same batch, since the reader is given the two together.
    const auto request = buildPush(SampleValues{}, kBatchSize);
    const auto response = answerTo(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readTaskPushResponse(request, response));
    }
}
// Reported in microseconds because the expected time, 0.1 ms, is only 100 of them.
BENCHMARK(readFiftyResultAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
