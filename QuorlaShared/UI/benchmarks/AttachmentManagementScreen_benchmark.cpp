// Times of the attachment management screen over a real account database of 200 tasks holding 10
// attachments each (2,000 rows, one in five an image, none cached): from the store's start to
// the screen's first frame (goal 200 ms), and a scroll frame over those rows (goal 8 ms). Run a
// Release build on one core:
//   taskset -c 3 AttachmentManagementScreen_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenBinding.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;
using app_composition::testing::managedAttachment;
using app_composition::testing::managedTask;

constexpr int kTaskCount = 200;
constexpr int kAttachmentsPerTask = 10;

// 22 characters ending in "A": "b" and the index, padded.
std::string benchmarkAttachmentId(int index) {
    std::string id = "b" + std::to_string(100000 + index);
    id.resize(21, '_');
    return id + "A";
}

std::vector<domain::Task> benchmarkTasks() {
    std::vector<domain::Task> tasks;
    for (int task = 0; task < kTaskCount; ++task) {
        std::vector<domain::TaskAttachment> attachments;
        for (int each = 0; each < kAttachmentsPerTask; ++each) {
            const int index = task * kAttachmentsPerTask + each;
            const bool image = index % 5 == 0;
            attachments.push_back(
                managedAttachment(benchmarkAttachmentId(index), 1000 + (index * 7919) % 5'000'000,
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

// The account made once; each screen gets a new store.
app_composition::testing::AttachmentManagementStoreHarness& harness() {
    static auto* harness =
        new app_composition::testing::AttachmentManagementStoreHarness(benchmarkTasks());
    return *harness;
}

struct Screen {
    std::unique_ptr<app_composition::AttachmentManagementStore> store = harness().makeStore();
    ui::AttachmentManagementScreenModel model;
    ui::testing::DisplayScopeWindow scope;

    // The host's order: the first read, then the screen.
    bool show() {
        runtime::runToCompletion(store->start());
        if (store->items().size() != kTaskCount * kAttachmentsPerTask) {
            return false;
        }
        ui::bindAttachmentManagementScreen(model, *store);
        QVariantMap properties;
        properties.insert(QStringLiteral("screenModel"), QVariant::fromValue<QObject*>(&model));
        scope.show(QStringLiteral("AttachmentManagementScreen { anchors.fill: parent; model: "
                                  "root.screenModel }"),
                   properties, 520, 800);
        scope.window().renderFrame();
        return true;
    }
    ~Screen() {
        store->cancel();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }
};

void BM_FirstFrameOf2000Attachments(benchmark::State& state) {
    for (auto _ : state) {
        auto screen = std::make_unique<Screen>();
        if (!screen->show()) {
            state.SkipWithError("the rows did not load");
            break;
        }
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameOf2000Attachments)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollFrameOver2000Attachments(benchmark::State& state) {
    Screen screen;
    if (!screen.show()) {
        state.SkipWithError("the rows did not load");
        return;
    }
    auto* list = screen.scope.window().findByIdentifier(
        QStringLiteral("app-shell-attachment-management-list"));
    qreal y = 0;
    for (auto _ : state) {
        y = y > 60000 ? 0 : y + 120;
        list->setProperty("contentY", y);
        screen.scope.window().renderFrame();
    }
}
BENCHMARK(BM_ScrollFrameOver2000Attachments)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
