// The image work on a 4032 x 3024 photo: the attachment list's 240-pixel thumbnail (bound 40 ms),
// the viewer's 4096-pixel image (bound 250 ms), the import's re-encoding to 2560 pixels (bound
// 250 ms), and a 240-pixel thumbnail of a HEIC of the same size, which libheif decodes whole.
// Release build, one core (the process pins itself to the one it starts on).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sched.h>

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>

#include "Files/AttachmentImageCompressor.h"
#include "Files/AttachmentImageDownsampler.h"
#include "Files/AttachmentImportedFile.h"
#include "Files/testing/TestImages.h"

namespace {

using namespace quorla::files;

// The photos, written once into a temporary folder.
struct Photos {
    Photos() {
        jpeg = testing::photoLikeJPEG();
        heic = testing::heic({QImage::fromData(QByteArray::fromStdString(jpeg))});
        jpegURL = write("IMG_0001.JPG", jpeg);
        heicURL = write("IMG_0002.HEIC", heic);
    }

    QUrl write(const std::string& name, const std::string& bytes) const {
        const auto path = std::filesystem::path(folder.path().toStdString()) / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }

    QTemporaryDir folder;
    std::string jpeg;
    std::string heic;
    QUrl jpegURL;
    QUrl heicURL;
};

const Photos& photos() {
    static const Photos written;
    return written;
}

void thumbnailOfAPhoto(benchmark::State& state) {
    const auto& url = photos().jpegURL;
    state.counters["photo_bytes"] = static_cast<double>(photos().jpeg.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(AttachmentImageDownsampler::image(url, 240));
    }
}
BENCHMARK(thumbnailOfAPhoto)->Unit(benchmark::kMillisecond);

void viewerImageOfAPhoto(benchmark::State& state) {
    const auto& url = photos().jpegURL;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AttachmentImageDownsampler::image(url, 4096));
    }
}
BENCHMARK(viewerImageOfAPhoto)->Unit(benchmark::kMillisecond);

void preparingAPhoto(benchmark::State& state) {
    const AttachmentImportedFile photo{.bytes = photos().jpeg,
                                       .byteSize = static_cast<std::int64_t>(photos().jpeg.size()),
                                       .fileName = "IMG_0001.JPG",
                                       .mimeType = "image/jpeg"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AttachmentImageCompressor::prepare(photo, true));
    }
}
BENCHMARK(preparingAPhoto)->Unit(benchmark::kMillisecond);

void thumbnailOfAHEICPhoto(benchmark::State& state) {
    const auto& url = photos().heicURL;
    state.counters["photo_bytes"] = static_cast<double>(photos().heic.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(AttachmentImageDownsampler::image(url, 240));
    }
}
BENCHMARK(thumbnailOfAHEICPhoto)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof(one), &one);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
