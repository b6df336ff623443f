// Time of reading one busy task document (10 subtasks, 3 reminders, 2 attachments, a weekly rule
// and a due; expected under 100 µs). Run a Release build:
//   TaskDocument_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace {

using namespace quorla;

// Starts from the full fixture, so fields not replaced below, the due among them, keep the
// fixture's values.
domain::Task busyTask() {
    domain::Task task = domain::testing::fullTask();
    // The fixture brings a subtask of its own, which would make eleven.
    task.subtasks.clear();
    for (int i = 0; i < 10; ++i) {
        // Indexes 0, 3, 6 and 9 are completed, so the list mixes four done subtasks with six open
        // ones.
        task.subtasks.push_back(
            domain::Subtask{.completed = i % 3 == 0,
                            .id = domain::SubtaskId{"subtask-" + std::to_string(i)},
                            .orderKey = domain::OrderKey{"a0~op-" + std::to_string(i)},
                            .text = domain::SubtaskText{"Step number " + std::to_string(i)},
                            .textReadingJa = std::nullopt});
    }
    // Ten minutes, one hour and one day, in seconds.
    task.reminders = {domain::testing::reminder("r1", 600), domain::testing::reminder("r2", 3600),
                      domain::testing::reminder("r3", 86400)};
    task.attachments = {domain::testing::validAttachment('a'),
                        domain::testing::validAttachment('b')};
    // Every week on Monday, Wednesday and Friday at 09:00. The anchor, 1 January 2024, is a Monday
    // and so falls on one of the listed days.
    task.recurrence = domain::RecurrenceRuleValue<domain::IanaTimeZone>{
        domain::ScheduledWeeklyRecurrenceValue<domain::IanaTimeZone>{
            .anchorDate = {1, 1, 2024},
            .every = 1,
            .isoWeekdays = {1, 3, 5},
            .localTime = {9, 0},
            .timeZone = domain::IanaTimeZone{"Asia/Tokyo"}}};
    return task;
}

// The task and its body are built once, outside the timed loop, so writing the document does not
// count.
void parseBusyTaskDocument(benchmark::State& state) {
    const domain::Task task = busyTask();
    const auto body = firestore::serializeTaskDocument(task, firestore::testing::documentTime(1),
                                                       firestore::testing::documentTime(2), 3);
    // A parse that fails could return early and look fast, so one is checked before timing starts.
    // The body is tested first because it may hold an error.
    if (!body || !firestore::parseTaskDocument(task.workspaceId, task.id.value, *body)) {
        std::cerr << "the busy task does not read back\n";
        std::abort();
    }
    // DoNotOptimize keeps the compiler from discarding the unused result. Destroying that result
    // is part of the measured time.
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            firestore::parseTaskDocument(task.workspaceId, task.id.value, *body));
    }
}
BENCHMARK(parseBusyTaskDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
