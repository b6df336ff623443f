// Time of loading ten shared 4000 x 3000 JPEG attachments as the share tool's AI input: each one
// decoded at its reduced size and written as a JPEG (goal 1.5 s). Run from a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include "Files/testing/ScriptedShareItemProvider.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AIExtractionShareInput/AIExtractionShareInputLoader.h"

namespace {

using namespace quorla;

constexpr int kAttachmentCount = 10;

// The seed shifts colours and band positions, so the ten photos differ. It must stay at 16 or
// below: green is 120 + seed * 8, which reaches 248 at 16 and leaves the 0 to 255 range at 17.
QByteArray photo(int seed) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(QColor(200, 120 + seed * 8, 60));
    QPainter painter(&image);
    for (int band = 0; band < 40; ++band) {
        // Forty bands of 100 pixels span the full 4000 width. Band 39 of seed 0 starts at row 39 *
        // 73 = 2847, so only its first 153 rows fall inside the image.
        painter.fillRect(QRect(band * 100, (band * 73 + seed * 31) % 3000, 100, 400),
                         QColor((band * 37) % 256, (band * 11 + seed) % 256, 160));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

void BM_TenLargePhotosLoaded(benchmark::State& state) {
    std::vector<QByteArray> photos;
    for (int index = 0; index < kAttachmentCount; ++index) {
        photos.push_back(photo(index));
    }
    for (auto _ : state) {
        // The item is moved into the loader below, so each iteration builds a new one, with the
        // clock stopped.
        state.PauseTiming();
        files::ShareExtensionItem item;
        for (const QByteArray& bytes : photos) {
            item.attachments.push_back(std::make_shared<files::testing::ScriptedShareItemProvider>(
                files::testing::ScriptedShareItemAnswers{.registeredTypes = {"image/jpeg"},
                                                         .data = {{"image/jpeg", bytes}}}));
        }
        state.ResumeTiming();

        const ui::AIExtractionSharedInput shared = runtime::runToCompletion(
            ui::AIExtractionShareInputLoader::load({std::move(item)}), std::chrono::seconds(60));
        benchmark::DoNotOptimize(shared);
    }
}
// Wall time also counts work done off the main thread, which the default CPU time would miss.
BENCHMARK(BM_TenLargePhotosLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
