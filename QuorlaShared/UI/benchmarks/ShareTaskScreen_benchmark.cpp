// Times of the share task screen at 420 x 860 with ten shared 4000 x 3000 JPEGs: from the files
// given to the first frame (goal 300 ms), and to the frame with every thumbnail shown (goal
// 1.5 s). Run from a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVariant>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"
#include "UI/ShareTaskScreen/ShareTaskScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

// Both the files made and the thumbnails waited for are counted by this, so the two stay equal.
constexpr int kPhotoCount = 10;

// A camera-sized photo with some detail, as JPEG bytes.
std::string photoBytes(int seed) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    // Each seed gets its own background: green is 120 for seed 0 and 192 for seed 9. It stays
    // within 255 up to seed 16.
    image.fill(QColor(200, 120 + seed * 8, 60));
    QPainter painter(&image);
    // Forty bands of 100 pixels span the width of 4000. Band 5 of seed 2 starts at x 500 and y
    // (365 + 62) % 3000 = 427. A band that starts near the bottom, such as band 39 of seed 0 at y
    // 2847, is cut off at the image's edge.
    for (int band = 0; band < 40; ++band) {
        painter.fillRect(QRect(band * 100, (band * 73 + seed * 31) % 3000, 100, 400),
                         QColor((band * 37) % 256, (band * 11 + seed) % 256, 160));
    }
    // Painting has to end before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes.toStdString();
}

// The files are made on the first call and kept for the whole run, so both benchmarks show the
// same bytes and encode them once.
const std::vector<app_logic::ShareTaskFile>& photos() {
    static const std::vector<app_logic::ShareTaskFile> files = [] {
        std::vector<app_logic::ShareTaskFile> made;
        for (int index = 0; index < kPhotoCount; ++index) {
            made.push_back({.data = photoBytes(index),
                            .fileName = "IMG_" + std::to_string(1000 + index) + ".jpg",
                            .mimeType = "image/jpeg"});
        }
        return made;
    }();
    return files;
}

// The host's bindings and model and an offscreen window that shows the screen on `show()`.
struct Screen {
    // The clock comes before the model that takes it, and the window last, so that on destruction
    // the screen goes before the model it is bound to.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(0);
    ui::ShareTaskBindings bindings;
    ui::ShareTaskScreenModel model{bindings, clock};
    ui::testing::DisplayScopeWindow scope;

    void show() {
        // Given inside `show()`, so the time to take in the files is part of both measurements.
        model.setFiles(photos());
        scope.show(
            QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                           "  ShareTaskScreen { anchors.fill: parent; model: root.model } }"),
            {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 420, 860);
        scope.window().renderFrame();
    }
    // True only when each identifier, from 0 to 9, has exactly one shown item. It stops at the
    // first that does not.
    [[nodiscard]] bool thumbnailsShown() const {
        for (int index = 0; index < kPhotoCount; ++index) {
            const QString identifier =
                QStringLiteral("share-task-attachment-%1-thumbnail").arg(index);
            if (ui::testing::shownCount(scope.window(), identifier) != 1) {
                return false;
            }
        }
        return true;
    }
};

void BM_TenPhotosToFirstFrame(benchmark::State& state) {
    // Makes the files ahead of the loop; otherwise the first iteration would also time encoding
    // ten large JPEGs.
    photos();
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        runtime::runUntilIdle();
        state.ResumeTiming();

        screen->show();

        state.PauseTiming();
        // The first frame does not wait for the thumbnails, so work may still be running. It ends
        // here while the screen exists, and what the teardown queues is run after it.
        runtime::finishOffloadedWork();
        screen.reset();
        runtime::runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenPhotosToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenPhotosToAllThumbnailsShown(benchmark::State& state) {
    photos();
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        runtime::runUntilIdle();
        state.ResumeTiming();

        screen->show();
        // Each check draws a frame first and then looks for the thumbnails, so the time runs up to
        // a frame drawn with all ten there.
        const bool shown = runtime::runUntil([&screen] {
            screen->scope.window().renderFrame();
            return screen->thumbnailsShown();
        });

        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the thumbnails did not all show");
        }
        screen.reset();
        runtime::runUntilIdle();
        state.ResumeTiming();
        if (!shown) {
            return;
        }
    }
}
BENCHMARK(BM_TenPhotosToAllThumbnailsShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
