// Time of writing a full task (10 subtasks, 3 reminders, 2 attachments and a rule) to its rows and
// reading it back (expected under 100 µs), and of folding a 100-character title for search
// (expected under 10 µs). Run a Release build:
//   LocalProjection_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"

namespace {

using namespace quorla::domain;
using namespace quorla::local_db;

// Starts from the full fixture input and overrides the subtasks, reminders and attachments to
// reach fixed counts; everything else, the rule included, stays as the fixture gives it.
Task busyTask() {
    CreateTaskInput input = testing::fullTaskInput();
    std::vector<Subtask> subtasks;
    for (int index = 0; index < 10; ++index) {
        // Even indexes are completed, which gives five done and five open. The text mixes
        // full-width Latin and katakana, so the rows carry multi-byte strings.
        subtasks.push_back(
            Subtask{.completed = index % 2 == 0,
                    .id = SubtaskId{"s-" + std::to_string(index)},
                    .orderKey = OrderKey{"O~" + std::to_string(index)},
                    .text = SubtaskText{"Ｓｕｂｔａｓｋ ステップ " + std::to_string(index)},
                    .textReadingJa = CanonicalText{"すてっぷ"}});
    }
    input.subtasks = subtasks;
    input.reminders = std::vector{testing::reminder("r1", 60), testing::reminder("r2", 600),
                                  testing::reminder("r3", 3600)};
    input.attachments = std::vector{testing::validAttachment('a'), testing::validAttachment('b')};
    // Takes the value without a check, so the input built above must pass the validation in
    // createTask.
    return TaskLogic::createTask(std::move(input)).value();
}

// One iteration projects the task into its own row and three sets of child rows, then joins them
// again. Attachments and the rule have no projection call of their own, so they have to travel in
// the task row for the comparison to hold.
void BM_TaskRoundTrip(benchmark::State& state) {
    const Task task = busyTask();
    for (auto _ : state) {
        const auto row = ProjectionConverter::toTaskProjection(task, kCurrentProjectionVersion);
        const auto subtasks =
            ProjectionConverter::toSubtaskProjections(task, kCurrentProjectionVersion);
        const auto reminders =
            ProjectionConverter::toTaskReminderProjections(task, kCurrentProjectionVersion);
        const auto assignees =
            ProjectionConverter::toTaskAssigneeProjections(task, kCurrentProjectionVersion);
        auto read = ProjectionConverter::fromTaskProjection(row, subtasks, reminders, assignees);
        // The comparison sits inside the loop, so its cost is part of the measured time. It also
        // keeps a lossy conversion from passing as a fast one.
        if (!read || *read != task) {
            state.SkipWithError("the task did not read back equal");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_TaskRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_FoldTitle(benchmark::State& state) {
    // 100 characters: full-width Latin, half-width katakana, Greek and plain words.
    std::string title = "  Ｂｕｙ ﾀｽｸ ΟΔΟΣ milk and bread for the week, then call the office ";
    // The size is counted in bytes, not letters: in UTF-8 a full-width letter or half-width
    // katakana takes three and a Greek letter two. The text starts at 81 bytes, so 19 times x is
    // added.
    while (title.size() < 100) {
        title += "x";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(normalizeLocalTaskSearchText(title));
    }
}
BENCHMARK(BM_FoldTitle)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies the main function, which runs the benchmarks registered above.
BENCHMARK_MAIN();
