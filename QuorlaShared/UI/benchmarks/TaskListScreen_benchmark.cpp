// Times of the task list screen with one list of 10,000 full tasks (due, recurrence, subtasks,
// an assignee, memo, comments and attachments) at 600 x 760: from the inputs to the first
// rendered frame of the screen (goal 300 ms), a 120-point scroll step to its frame (goals: median
// 8 ms, 95th percentile 16 ms, as counters) and one title changed to its frame (goal 16 ms).
// At 960 x 760, in two side-by-side columns, the same list among three: the inputs to the first
// frame with its column leading (goal 300 ms) and one column step to its frame (goal 16 ms).
// Offscreen, software scene graph. Run a Release build on one core, with
// QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 TaskListScreen_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace {

using namespace quorla;

constexpr int kTaskCount = 10000;
constexpr double kScrollStep = 120;

ui::TaskListRowViewData fullRow(int index) {
    ui::TaskListRowViewData row;
    row.taskID = domain::TaskId{"t" + std::to_string(index)};
    row.title = "Prepare the quarterly report for the team, part " + std::to_string(index);
    row.due = ui::TaskListRowDue{"Tomorrow 9:00", ui::TaskListRowDueTone::signal};
    row.recurrence = "Every week";
    row.subtask = ui::TaskListRowSubtask{2, 5, std::nullopt};
    row.assignees.push_back({.userID = domain::UserId{"u1"},
                             .name = "Ada",
                             .avatar = {ui::TaskListAvatarData::Emoji{"🐙", 3}}});
    row.hasMemo = true;
    row.commentCount = 3;
    row.attachmentCount = 1;
    return row;
}

ui::TaskListScreenInputs inputs(const std::vector<ui::TaskListRowViewData>& rows) {
    ui::TaskListScreenInputs made;
    made.lists = {{"L", "Work", true}};
    ui::TaskListPageData page;
    page.tasks.assign(rows.begin(), rows.end());
    made.listPages.emplace(domain::ListId{"L"}, std::move(page));
    return made;
}

std::vector<ui::TaskListRowViewData> fullRows() {
    std::vector<ui::TaskListRowViewData> rows;
    rows.reserve(kTaskCount);
    for (int index = 0; index < kTaskCount; ++index) {
        rows.push_back(fullRow(index));
    }
    return rows;
}

// What an idle loop would do between frames: posted events and the rows let go of.
void finishTurn() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_InputsToFirstFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows();
    for (auto _ : state) {
        ui::TaskListScreenInputs given = inputs(rows);
        QElapsedTimer timer;
        timer.start();
        // Made, shown and drawn once; the scene renders its first frame as it shows.
        auto scene = std::make_unique<ui::testing::TaskListPageScene>(std::move(given));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (scene->list() == nullptr) {
            state.SkipWithError("no list shown");
            return;
        }
        state.PauseTiming();
        scene.reset();
        finishTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InputsToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ScrollStepToFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows();
    ui::testing::TaskListPageScene scene(inputs(rows));
    QQuickItem* list = scene.list();
    if (list == nullptr) {
        state.SkipWithError("no list shown");
        return;
    }
    const double last = list->property("contentHeight").toDouble() - 2000;
    double top = 0;
    std::vector<double> times;
    for (auto _ : state) {
        top = top >= last ? 0 : top + kScrollStep;
        QElapsedTimer timer;
        timer.start();
        list->setProperty("contentY", top);
        finishTurn();
        scene.scope.window().renderFrame();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_ScrollStepToFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// The 10,000 tasks in "Work", selected, between "Home" and "Errands" of three tasks each.
ui::TaskListScreenInputs columnInputs(const std::vector<ui::TaskListRowViewData>& rows) {
    ui::TaskListScreenInputs made = inputs(rows);
    made.lists = {{"H", "Home", false}, {"L", "Work", true}, {"E", "Errands", false}};
    for (const char* id : {"H", "E"}) {
        ui::TaskListPageData page;
        page.tasks.assign(rows.begin(), rows.begin() + 3);
        made.listPages.emplace(domain::ListId{id}, std::move(page));
    }
    return made;
}

// The columns' ListView, or null in one page.
QQuickItem* columnStrip(const ui::testing::TaskListPageScene& scene) {
    QQuickItem* loader = scene.scope.item(QStringLiteral("app-shell-task-list-tasks-columns"));
    auto* columns = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
    return columns != nullptr && !columns->childItems().isEmpty() ? columns->childItems().front()
                                                                  : nullptr;
}

void BM_ColumnsToFirstFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows();
    for (auto _ : state) {
        ui::TaskListScreenInputs given = columnInputs(rows);
        QElapsedTimer timer;
        timer.start();
        // The shown list's column comes to the leading edge a turn after the first frame.
        auto scene = std::make_unique<ui::testing::TaskListPageScene>(std::move(given), 960, 760);
        finishTurn();
        scene->scope.window().renderFrame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (columnStrip(*scene) == nullptr || scene->list() == nullptr) {
            state.SkipWithError("no columns shown");
            return;
        }
        state.PauseTiming();
        scene.reset();
        finishTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColumnsToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Back and forth over the four columns, one column at a time, as the strip snaps.
void BM_ColumnStepToFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows();
    ui::testing::TaskListPageScene scene(columnInputs(rows), 960, 760);
    finishTurn();
    scene.scope.window().renderFrame();
    QQuickItem* strip = columnStrip(scene);
    if (strip == nullptr) {
        state.SkipWithError("no columns shown");
        return;
    }
    const int last = strip->property("count").toInt() - 1;
    int index = 1;
    int step = 1;
    std::vector<double> times;
    for (auto _ : state) {
        if (index + step < 0 || index + step > last) {
            step = -step;
        }
        index += step;
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 0 /* ListView.Beginning */));
        finishTurn();
        scene.scope.window().renderFrame();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_ColumnStepToFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_TitleChangeToFrame(benchmark::State& state) {
    std::vector<ui::TaskListRowViewData> rows = fullRows();
    ui::testing::TaskListPageScene scene(inputs(rows));
    if (scene.list() == nullptr) {
        state.SkipWithError("no list shown");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        rows[3].title = "Renamed " + std::to_string(++round);
        ui::TaskListScreenInputs given = inputs(rows);
        QElapsedTimer timer;
        timer.start();
        scene.setInputs(std::move(given));
        scene.scope.window().renderFrame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_TitleChangeToFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace
