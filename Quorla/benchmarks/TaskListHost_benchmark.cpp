// Times of the task list host over a real account database of 1,000, 10,000 and 100,000 open tasks
// in one list (the benchmark's argument), each due and assigned to two members, at 420 x 640
// offscreen (software scene graph): the content made over the loaded store to its first frame with
// rows (goal 300 ms at 10,000), a 120-point scroll step to its frame (goal 8 ms; median and 95th
// percentile as counters), a minute boundary to the frame that shows it (goal 16 ms; median and
// 95th percentile as counters), and one task renamed by another device, from its commit to the
// frame that shows it (the rows the model was told changed as a counter). Run a Release build on
// one core, with QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 build-release/Quorla/TaskListHost_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"
#include "Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"

namespace {

using namespace quorla;
using app::testing::HostScene;

constexpr double kScrollStep = 120;

std::vector<domain::Task> openTasks(int count) {
    std::vector<domain::Task> tasks;
    tasks.reserve(count);
    for (int index = 0; index < count; ++index) {
        char orderKey[16];
        std::snprintf(orderKey, sizeof orderKey, "a%05d", index);
        const std::string id = "t" + std::to_string(index);
        domain::Task made = app::testing::task(id.c_str(), "", orderKey);
        made.title =
            domain::TaskTitle{"Prepare the quarterly report, part " + std::to_string(index)};
        // From 10:00:30 on, a minute apart: the boundary turns the first one overdue.
        made.due = domain::ScheduledDue{
            .at = {.seconds = static_cast<std::int64_t>(app::testing::kTenOClock / 1000) + 30 +
                              60 * index},
            .timeZone = {"UTC"}};
        made.assigneeUserIds = {domain::UserId{"u1"}, domain::UserId{"u2"}};
        tasks.push_back(std::move(made));
    }
    return tasks;
}

// "l1" of `count` tasks in "w1", shared by "u1" and "u2", its store loaded, its page selected.
std::unique_ptr<HostScene> loadedScene(int count) {
    auto scene = std::make_unique<HostScene>(
        std::vector<domain::List>{app::testing::list("l1", "Work", "a")}, openTasks(count),
        app::testing::listRoute("l1"));
    scene->account.receiveWorkspace(domain::makeWorkspace(
        domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
        {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1", "Ada"),
         domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", "Sam")},
        "Team", true));
    scene->appear();
    const auto loaded = [&scene, count] {
        const auto& pages = scene->host->inputs().listPages;
        const auto page = pages.find(domain::ListId{"l1"});
        const auto* ready = scene->store->ready();
        return page != pages.end() && std::cmp_equal(page->second.tasks.size(), count) &&
               ready != nullptr && ready->workspace.memberships.size() == 2;
    };
    return runtime::runUntil(loaded, std::chrono::minutes(10)) ? std::move(scene) : nullptr;
}

// What an idle loop would do between frames: posted events and the rows let go of.
void finishTurn() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes `change`, waits until `reached` holds, then ends the loop's turn and draws the frame: the
// iteration's time, added to `times`; false when `reached` never held.
template <class Change, class Reached>
bool timeChangeToFrame(benchmark::State& state, HostScene& scene, std::vector<double>& times,
                       Change change, Reached reached) {
    QElapsedTimer timer;
    timer.start();
    change();
    if (!runtime::runUntil(reached)) {
        return false;
    }
    finishTurn();
    scene.scope->window().renderFrame();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
    return true;
}

bool firstRowShown(const HostScene& scene) {
    return ui::testing::shownCount(scene.scope->window(),
                                   QStringLiteral("app-shell-task-row-t0")) == 1;
}

// The scene of the benchmark's task count, shown with its first row on screen; none once the
// benchmark is skipped for want of either.
std::unique_ptr<HostScene> shownScene(benchmark::State& state) {
    std::unique_ptr<HostScene> scene = loadedScene(static_cast<int>(state.range(0)));
    if (!scene) {
        state.SkipWithError("the store did not load");
        return nullptr;
    }
    scene->show();
    if (!firstRowShown(*scene)) {
        state.SkipWithError("no row shown");
        return nullptr;
    }
    return scene;
}

void BM_ContentToFirstFrame(benchmark::State& state) {
    const std::unique_ptr<HostScene> scene = loadedScene(static_cast<int>(state.range(0)));
    if (!scene) {
        state.SkipWithError("the store did not load");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Made, shown, its posted work done and drawn once.
        scene->show();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!firstRowShown(*scene)) {
            state.SkipWithError("no row shown");
            return;
        }
        state.PauseTiming();
        scene->scope.reset();
        finishTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContentToFirstFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_ScrollStepToFrame(benchmark::State& state) {
    const std::unique_ptr<HostScene> scene = shownScene(state);
    if (!scene) {
        return;
    }
    QQuickItem* list = HostScene::pageList(scene->scope->window().window().contentItem());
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
        scene->scope->window().renderFrame();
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

void BM_MinuteBoundaryToFrame(benchmark::State& state) {
    const std::unique_ptr<HostScene> scene = shownScene(state);
    if (!scene) {
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const int revision = scene->host->renderRevision();
        if (!timeChangeToFrame(
                state, *scene, times, [&] { scene->harness.clock.advanceBy(60'000); },
                [&] { return scene->host->renderRevision() > revision; })) {
            state.SkipWithError("the minute did not render");
            return;
        }
    }
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_MinuteBoundaryToFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

void BM_OneTaskChangedToFrame(benchmark::State& state) {
    const std::unique_ptr<HostScene> scene = shownScene(state);
    if (!scene) {
        return;
    }
    const auto* model = scene->host->screen()->pageModel(ui::TaskListTab::list("l1"));
    if (model == nullptr) {
        state.SkipWithError("no row shown");
        return;
    }
    std::int64_t toldChanged = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&toldChanged](const QModelIndex& first, const QModelIndex& last) {
                         toldChanged += last.row() - first.row() + 1;
                     });
    domain::Task changed = openTasks(2).at(1);
    std::vector<double> times;
    int iteration = 0;
    for (auto _ : state) {
        const std::string title = "Renamed " + std::to_string(++iteration);
        changed.title = domain::TaskTitle{title};
        if (!timeChangeToFrame(
                state, *scene, times, [&] { scene->account.receiveTasks({changed}); },
                [&] {
                    const auto& shown = scene->store->sharedTasks();
                    return shown.size() > 1 && shown[1]->title.value == title;
                })) {
            state.SkipWithError("the change did not reach the store");
            return;
        }
    }
    state.counters["rowsToldChanged"] =
        benchmark::Counter(static_cast<double>(toldChanged), benchmark::Counter::kAvgIterations);
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_OneTaskChangedToFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
