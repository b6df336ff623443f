// Times of a task list page of 1,000, 10,000 and 100,000 tasks (the benchmark's argument, but for
// the tracker alone) whose rows report their frames to the page's scroll position tracker, scrolled
// 44 points (one row) per step: the step itself (the ListView moving its content, every row on
// screen reporting its frame, and the one update the reports queued; goal 0.5 ms), the tracker's
// part of it alone, and a scroll step with its rendered frame (goal 8 ms). Offscreen, software
// scene graph. Run a Release build on one core, with QT_QPA_UPDATE_IDLE_TIME=0 so that a frame
// starts at once, not after the platform's 5 ms timer:
//   taskset -c 3 TaskListScrollPosition_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"
#include "UI/testing/TaskList/TrackedTaskPage.h"

namespace {

using namespace quorla;
using ui::testing::kTrackedPageHeight;
using ui::testing::kTrackedRowHeight;

// The shown page past its restore, at the top.
class Page {
public:
    explicit Page(int count)
        : page(ui::testing::numberedTaskIDs(count), QString()),
          lastTop((count - 100) * kTrackedRowHeight) {
        ready = page.settle() && !page.reports.empty();
    }

    // One row further down (back to the top at the end): the reports happen inside the move.
    void step() {
        top = top >= lastTop ? 0 : top + kTrackedRowHeight;
        page.list()->setProperty("contentY", top);
    }
    // The rest of the loop turn: the posted events (the tracker's one queued update among them)
    // and the rows the ListView let go of (deleteLater), which an idle loop would free. Only a
    // delivery to every receiver compacts Qt's list of posted events, as the loop's does.
    void finishTurn() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::testing::TrackedTaskPage page;
    // Far enough from the end that every step scrolls.
    double lastTop;
    bool ready = false;
    double top = 0;
};

void BM_ScrollStepWithFrameReportsAndUpdate(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    if (!page.ready) {
        state.SkipWithError("the page did not settle");
        return;
    }
    for (auto _ : state) {
        page.step();
        page.finishTurn();
    }
    if (page.page.tracker()->updateScheduled()) {
        state.SkipWithError("an update was left queued");
    }
    state.counters["frames"] = static_cast<double>(page.page.tracker()->frames().size());
}
BENCHMARK(BM_ScrollStepWithFrameReportsAndUpdate)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The tracker alone: the rows on screen (and the ListView's cache) report a frame 44 points
// higher, then the one queued update runs.
void BM_TrackerReportsAndUpdate(benchmark::State& state) {
    // What the pages of the other benchmarks left for the loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::MacTaskListScrollPositionTracker tracker;
    tracker.beginAppearance();
    tracker.endRestoring();
    tracker.reportViewportFrame(QRectF(0, 0, 320, kTrackedPageHeight));
    constexpr int kRows = 24;
    std::vector<domain::TaskId> taskIDs;
    for (int index = 0; index < kRows; ++index) {
        taskIDs.push_back(domain::TaskId{"t" + std::to_string(index + 1)});
    }
    double offset = 0;
    for (auto _ : state) {
        offset = offset <= -kTrackedRowHeight * 4 ? 0 : offset - kTrackedRowHeight;
        for (int index = 0; index < kRows; ++index) {
            tracker.reportFrame(
                taskIDs[static_cast<std::size_t>(index)],
                QRectF(0, offset + index * kTrackedRowHeight, 320, kTrackedRowHeight));
        }
        QCoreApplication::sendPostedEvents();
    }
    if (!tracker.firstVisibleTaskID()) {
        state.SkipWithError("no first visible task");
    }
}
BENCHMARK(BM_TrackerReportsAndUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScrollFrame(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    if (!page.ready) {
        state.SkipWithError("the page did not settle");
        return;
    }
    for (auto _ : state) {
        page.step();
        page.finishTurn();
        page.page.scope.window().renderFrame();
    }
}
BENCHMARK(BM_ScrollFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
