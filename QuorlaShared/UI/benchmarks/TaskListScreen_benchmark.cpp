// Times of the task list screen with one list of 1,000, 10,000 and 100,000 full tasks (the
// benchmark's first argument; due, recurrence, subtasks, an assignee, memo, comments and
// attachments) at 600 x 760: from the inputs to the first
// rendered frame of the screen (goal 300 ms), a 120-point scroll step to its frame (goals: median
// 8 ms, 95th percentile 16 ms, as counters) and one title changed to its frame (goal 16 ms).
// At 960 x 760, in two side-by-side columns, the same list among three: the inputs to the first
// frame with its column leading (goal 300 ms; every column near the view made at once) and one
// column step to its frame (goal 16 ms, also among seven lists, where the big column is made
// ahead and let go). Between steps the window is idle for 300 ms, as while a user's step
// settles, and the columns next to the view are made then, as in the program's window.
// Offscreen, software scene graph. Run a Release build on one core, with
// QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 TaskListScreen_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace {

using namespace quorla;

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
    page.tasks = std::vector<ui::TaskListRow>(rows.begin(), rows.end());
    made.listPages.emplace(domain::ListId{"L"}, std::move(page));
    return made;
}

std::vector<ui::TaskListRowViewData> fullRows(const benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<ui::TaskListRowViewData> rows;
    rows.reserve(count);
    for (int index = 0; index < count; ++index) {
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
    const std::vector<ui::TaskListRowViewData> rows = fullRows(state);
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
BENCHMARK(BM_InputsToFirstFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_ScrollStepToFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows(state);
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
BENCHMARK(BM_ScrollStepToFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

// The big list's tasks in "Work", selected, in the middle of `listCount` lists; the others ("Home",
// "Errands", then "List 4" and on) hold three tasks each.
ui::TaskListScreenInputs columnInputs(const std::vector<ui::TaskListRowViewData>& rows,
                                      int listCount = 3) {
    ui::TaskListScreenInputs made = inputs(rows);
    made.lists.clear();
    for (int index = 1; index < listCount; ++index) {
        const std::string id = "O" + std::to_string(index);
        const std::string label = index == 1   ? std::string("Home")
                                  : index == 2 ? std::string("Errands")
                                               : "List " + std::to_string(index + 1);
        made.lists.push_back({id, label, false});
        ui::TaskListPageData page;
        page.tasks = std::vector<ui::TaskListRow>(rows.begin(), rows.begin() + 3);
        made.listPages.emplace(domain::ListId{id}, std::move(page));
    }
    const auto middle = made.lists.begin() + static_cast<std::ptrdiff_t>(made.lists.size() / 2);
    made.lists.insert(middle, {"L", "Work", true});
    return made;
}

// Until the columns next to the view are made, at least `kStepPauseMs`: what a window does while
// a step settles. Fails the benchmark when they take longer than a second.
constexpr qint64 kStepPauseMs = 300;

bool pauseAfterStep(const ui::testing::TaskListPageScene& scene) {
    const QQmlIncubationController* incubation =
        scene.scope.window().engine().incubationController();
    QElapsedTimer paused;
    paused.start();
    while (paused.elapsed() < kStepPauseMs || incubation->incubatingObjectCount() > 0) {
        if (paused.elapsed() > kStepPauseMs + 1000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // Outside an event loop's exec nothing destroys what was let go of, as a window's loop
        // does between frames.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The columns' ListView, or null in one page.
QQuickItem* columnStrip(const ui::testing::TaskListPageScene& scene) {
    QQuickItem* loader = scene.scope.item(QStringLiteral("app-shell-task-list-tasks-columns"));
    auto* columns = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
    return columns != nullptr && !columns->childItems().isEmpty() ? columns->childItems().front()
                                                                  : nullptr;
}

void BM_ColumnsToFirstFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows(state);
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
BENCHMARK(BM_ColumnsToFirstFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Back and forth over the columns, one column at a time, as the strip snaps; the argument is the
// number of lists.
void BM_ColumnStepToFrame(benchmark::State& state) {
    const std::vector<ui::TaskListRowViewData> rows = fullRows(state);
    ui::testing::TaskListPageScene scene(columnInputs(rows, static_cast<int>(state.range(1))), 960,
                                         760);
    scene.scope.window().incubateInIdleTime();
    finishTurn();
    scene.scope.window().renderFrame();
    QQuickItem* strip = columnStrip(scene);
    if (strip == nullptr) {
        state.SkipWithError("no columns shown");
        return;
    }
    const QStringList tabs = scene.screen().tabKeys();
    const int last = static_cast<int>(tabs.size()) - 1;
    int index = static_cast<int>(tabs.indexOf(QStringLiteral("list:L")));
    int step = 1;
    std::vector<double> times;
    for (auto _ : state) {
        if (index + step < 0 || index + step > last) {
            step = -step;
        }
        index += step;
        const double before = strip->property("contentX").toDouble();
        QElapsedTimer timer;
        timer.start();
        // As a tab chosen with the keyboard: the screen's request scrolls on the next turn.
        scene.screen().selectTab(tabs.at(index));
        finishTurn();
        scene.scope.window().renderFrame();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        if (strip->property("contentX").toDouble() == before) {
            state.SkipWithError("the columns did not move");
            return;
        }
        state.PauseTiming();
        const bool paused = pauseAfterStep(scene);
        state.ResumeTiming();
        if (!paused) {
            state.SkipWithError("the columns ahead were not made");
            return;
        }
    }
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_ColumnStepToFrame)
    ->ArgsProduct({{1000, 10000, 100000}, {3, 7}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);

void BM_TitleChangeToFrame(benchmark::State& state) {
    std::vector<ui::TaskListRowViewData> rows = fullRows(state);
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
BENCHMARK(BM_TitleChangeToFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

}  // namespace
