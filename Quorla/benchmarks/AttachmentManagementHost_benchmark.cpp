// Times of the attachment management host over a real account database of 200 tasks holding 10
// attachments each (2,000 rows; 400 images, 200 of them cached in a real cache folder) at 420 x 640
// offscreen: the content shown to the first frame of the loaded list (goal 300 ms) and, with the
// cached thumbnails loaded, a 120-point scroll step to its frame (goal 8 ms; median and 95th
// percentile as counters). Run a Release build on one core, with QT_QPA_UPDATE_IDLE_TIME=0:
//   taskset -c 3 build-release/Quorla/AttachmentManagementHost_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "Quorla/Root/AttachmentManagement/RootAttachmentManagementHost.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace {

using namespace quorla;
using app_composition::testing::AttachmentManagementStoreHarness;
using app_composition::testing::managedAttachment;
using app_composition::testing::managedTask;

constexpr int kTaskCount = 200;
constexpr int kAttachmentsPerTask = 10;
constexpr int kAttachmentCount = kTaskCount * kAttachmentsPerTask;
constexpr double kScrollStep = 120;
const QString kList = QStringLiteral("app-shell-attachment-management-list");

// 22 characters ending in "A": "h" and the index, padded.
std::string hostBenchmarkAttachmentId(int index) {
    std::string id = "h" + std::to_string(100000 + index);
    id.resize(21, '_');
    return id + "A";
}

// Each task's first and sixth attachments are JPEGs of `photo`'s size, the rest PDFs.
std::vector<domain::Task> hostBenchmarkTasks(const std::string& photo) {
    std::vector<domain::Task> tasks;
    for (int task = 0; task < kTaskCount; ++task) {
        std::vector<domain::TaskAttachment> attachments;
        for (int each = 0; each < kAttachmentsPerTask; ++each) {
            const int index = task * kAttachmentsPerTask + each;
            const bool image = each % 5 == 0;
            attachments.push_back(managedAttachment(
                hostBenchmarkAttachmentId(index),
                image ? static_cast<double>(photo.size()) : 1000 + (index * 7919) % 5'000'000,
                image ? "image/jpeg" : "application/pdf",
                (image ? "photo-" : "document-") + std::to_string(index) +
                    (image ? ".jpg" : ".pdf")));
        }
        tasks.push_back(managedTask("task-" + std::to_string(1000 + task),
                                    "Task " + std::to_string(task), std::move(attachments),
                                    "a" + std::to_string(1000 + task)));
    }
    return tasks;
}

// The account and its cache made once: every task's first image is cached.
AttachmentManagementStoreHarness& hostBenchmarkHarness() {
    static AttachmentManagementStoreHarness* harness = [] {
        const std::string photo =
            app_composition::testing::managedJPEG({640, 480}, QColor(Qt::darkCyan));
        const std::vector<domain::Task> tasks = hostBenchmarkTasks(photo);
        auto* made = new AttachmentManagementStoreHarness(tasks);
        for (const domain::Task& task : tasks) {
            made->cache(task.attachments.front(), photo);
        }
        return made;
    }();
    return *harness;
}

// What an idle loop would do between frames: posted events and the items let go of.
void finishHostBenchmarkTurn() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A host of "w1" over the shared account, its content shown offscreen when asked.
struct HostBenchmarkScene {
    HostBenchmarkScene()
        : host(std::make_unique<app::RootAttachmentManagementHost>(
              app::RootAttachmentManagementHost::Inputs{
                  .accountData = &harness.accountData,
                  .notices = notices.get(),
                  .displaySettings = nullptr,
                  .navigator = nullptr,
                  .workspaceId = domain::WorkspaceId{app_composition::testing::kWorkspaceID},
                  .files = [this] { return harness.files; }})) {}
    ~HostBenchmarkScene() {
        scope.reset();
        host.reset();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // Shown, its rows read and drawn once; false when the list did not come.
    bool show() {
        scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        scope->show(
            QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                           "setSource(\"qrc:/qt/qml/Quorla/App/"
                           "RootAttachmentManagementContent.qml\", {\"host\": root.host}) }"),
            {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 420, 640);
        const bool loaded = runtime::runUntil(
            [this] {
                const QQuickItem* found = list();
                return found != nullptr && found->property("count").toInt() == kAttachmentCount;
            },
            std::chrono::minutes(1));
        scope->window().renderFrame();
        return loaded;
    }
    [[nodiscard]] QQuickItem* list() const { return scope->item(kList); }

    AttachmentManagementStoreHarness& harness = hostBenchmarkHarness();
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    std::unique_ptr<app::RootAttachmentManagementHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope;
};

void BM_HostContentToFirstFrame(benchmark::State& state) {
    hostBenchmarkHarness();
    for (auto _ : state) {
        auto scene = std::make_unique<HostBenchmarkScene>();
        QElapsedTimer timer;
        timer.start();
        const bool shown = scene->show();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!shown) {
            state.SkipWithError("the rows did not load");
            return;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostContentToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_HostScrollStepToFrame(benchmark::State& state) {
    HostBenchmarkScene scene;
    if (!scene.show()) {
        state.SkipWithError("the rows did not load");
        return;
    }
    if (!runtime::runUntil(
            [&scene] {
                return scene.host->store() != nullptr &&
                       scene.host->store()->thumbnails().size() == kTaskCount;
            },
            std::chrono::minutes(1))) {
        state.SkipWithError("the cached thumbnails did not load");
        return;
    }
    QQuickItem* list = scene.list();
    const double last = list->property("contentHeight").toDouble() - 2000;
    if (last < kScrollStep) {
        state.SkipWithError("the list is too short to scroll");
        return;
    }
    double top = 0;
    std::vector<double> times;
    for (auto _ : state) {
        top = top >= last ? 0 : top + kScrollStep;
        QElapsedTimer timer;
        timer.start();
        list->setProperty("contentY", top);
        finishHostBenchmarkTurn();
        scene.scope->window().renderFrame();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    runtime::testing::reportFrameTimes(state, std::move(times));
}
BENCHMARK(BM_HostScrollStepToFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

}  // namespace
