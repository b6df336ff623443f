// Times of the announcements screen at 640 x 760 over a feed of 1,000 announcements, each with a
// body of two sentences, an image and a link, the image loader answering none: from the loaded
// state given to the shown screen to its first frame with the timeline (goal 150 ms), and a
// 120-point scroll step to its frame (goal 8 ms, median and 95th percentile as counters).
// Offscreen, software scene graph. Run a Release build on one core, with
// QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 AnnouncementsScreen_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>

#include <string>
#include <vector>

#include "AppLogic/Announcements/AnnouncementsState.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/Announcements/AnnouncementsScreenModel.h"
#include "UI/testing/Announcements/RecordingAnnouncementImageLoader.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

constexpr int kAnnouncementCount = 1000;
constexpr double kScrollStep = 120;

app_logic::AnnouncementsState fullFeed() {
    app_logic::AnnouncementFeed feed;
    feed.announcements.reserve(kAnnouncementCount);
    for (int index = 0; index < kAnnouncementCount; ++index) {
        const std::string number = std::to_string(index);
        feed.announcements.push_back(
            {.id = "a" + number,
             .publishedAt = {1700000000 - 86400LL * index, 0},
             .title = "What is new in release " + number,
             .body = "Lists can now be shared with a link, and the people you share them with "
                     "see every change at once. Reminders follow the list's own time zone.",
             .image =
                 app_logic::AnnouncementImage{
                     .url = "https://example.com/" + number + ".png", .width = 1600, .height = 900},
             .linkURL = "https://example.com/news/" + number});
    }
    return app_logic::AnnouncementsLoaded{std::move(feed)};
}

// What an idle loop would do between frames: posted events, loads answered and the cards let go.
void finishTurn() {
    runtime::runUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct AnnouncementsScene {
    ui::AnnouncementsScreenModel model;
    ui::testing::RecordingAnnouncementImageLoader loader;
    ui::testing::DisplayScopeWindow scope;

    AnnouncementsScene() {
        scope.show(QStringLiteral("AnnouncementsScreen { anchors.fill: parent; model: root.model; "
                                  "Env.announcementImageLoader: root.loader }"),
                   {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
                    {QStringLiteral("loader"), QVariant::fromValue<QObject*>(&loader)}},
                   640, 760);
        finishTurn();
        scope.window().renderFrame();
    }
    [[nodiscard]] QQuickItem* list() const {
        QQuickItem* found = nullptr;
        for (QQuickItem* candidate : scope.window().root()->findChildren<QQuickItem*>()) {
            if (candidate->inherits("QQuickListView") && candidate->isVisible()) {
                found = candidate;
            }
        }
        return found;
    }
};

void BM_LoadedFeedToFirstFrame(benchmark::State& state) {
    const app_logic::AnnouncementsState feed = fullFeed();
    AnnouncementsScene scene;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        scene.model.setState(feed);
        finishTurn();
        scene.scope.window().renderFrame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (scene.list() == nullptr) {
            state.SkipWithError("no timeline shown");
            return;
        }
        state.PauseTiming();
        scene.model.setState(app_logic::AnnouncementsLoading{});
        finishTurn();
        scene.scope.window().renderFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadedFeedToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_ScrollStepToFrame(benchmark::State& state) {
    AnnouncementsScene scene;
    scene.model.setState(fullFeed());
    finishTurn();
    scene.scope.window().renderFrame();
    QQuickItem* list = scene.list();
    if (list == nullptr) {
        state.SkipWithError("no timeline shown");
        return;
    }
    // The list's content height is an estimate from the cards made so far; 200 steps stay inside.
    double top = 0;
    std::vector<double> times;
    for (auto _ : state) {
        top += kScrollStep;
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
BENCHMARK(BM_ScrollStepToFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace
