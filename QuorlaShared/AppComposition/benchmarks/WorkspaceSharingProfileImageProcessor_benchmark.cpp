// Time of turning a 4032 x 3024 camera-sized JPEG into the 512 x 512 profile image (bound 300 ms).
// Run a Release build on one core:
//   taskset -c 3 WorkspaceSharingProfileImageProcessor_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <QColor>
#include <QImage>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageProcessor.h"
#include "AppComposition/testing/WorkspaceSharing/ProfileImageSamples.h"

namespace {

// Smooth colour gradients with fine noise, so the JPEG is about as large as a photo's.
std::string cameraSizedPhoto() {
    QImage photo(4032, 3024, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            noise = noise * 1664525U + 1013904223U;
            const int grain = static_cast<int>(noise >> 28U);
            row[x] = qRgb((x / 16 + grain) % 256, (y / 12 + grain) % 256, ((x + y) / 28) % 256);
        }
    }
    return quorla::app_composition::testing::encodedImage(photo, "jpeg", 92);
}

void profileImageFromCameraPhoto(benchmark::State& state) {
    const std::string photo = cameraSizedPhoto();
    for (auto _ : state) {
        auto processed =
            quorla::app_composition::WorkspaceSharingProfileImageProcessor::process(photo);
        benchmark::DoNotOptimize(processed);
    }
    state.counters["photoBytes"] = static_cast<double>(photo.size());
}
BENCHMARK(profileImageFromCameraPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
