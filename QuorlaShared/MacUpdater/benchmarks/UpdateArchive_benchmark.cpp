// An update's file work on a 200 MB archive of 2,000 files: its SHA-256 and its unpacking into a
// staging folder beside a prefix, together bound to 3 s. Release build, one core (the process pins
// itself to the one it starts on; the unpacking's own thread inherits that).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sched.h>

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include "MacUpdater/Install/UpdateArchiveDigest.h"
#include "MacUpdater/Install/UpdateArchiveExtraction.h"
#include "MacUpdater/Install/UpdatePrefixSwap.h"
#include "MacUpdater/testing/UpdateArchiveWriting.h"

namespace {

using namespace quorla::mac_updater;

// The content comes to 2,000 × 100,000 = 200,000,000 bytes, before tar headers and the few
// installable entries.
constexpr std::size_t kArchiveFiles = 2000;
constexpr std::size_t kFileBytes = 100'000;
constexpr std::size_t kReadChunkBytes = 256 * 1024;

// The archive, written once into a temporary folder beside an empty prefix.
struct Archive {
    Archive() {
        std::vector<testing::UpdateArchiveEntry> entries =
            testing::installableUpdateEntries("2.0.0");
        // The folder number is i / 100, so a hundred files share a folder: file 1999 lands in
        // "share/quorla/data/19". Seeding with i + 1 gives the files different bytes that are the
        // same on each run.
        for (std::size_t i = 0; i < kArchiveFiles; ++i) {
            entries.push_back({.path = "share/quorla/data/" + std::to_string(i / 100) + "/file-" +
                                       std::to_string(i),
                               .content = testing::incompressibleBytes(
                                   kFileBytes, static_cast<std::uint32_t>(i + 1))});
        }
        const std::string bytes = testing::updateArchive(entries);
        size = bytes.size();
        root = folder.path().toStdString();
        path = root / "update.tar.gz";
        prefix = root / "quorla";
        std::filesystem::create_directory(prefix);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the archive is read back.
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    QTemporaryDir folder;
    std::filesystem::path root;
    std::filesystem::path path;
    std::filesystem::path prefix;
    std::size_t size = 0;
};

// Built on the first call and shared by both benchmarks. They call it ahead of their timing loops,
// which keeps the writing out of the measured time.
const Archive& archive() {
    static const Archive written;
    return written;
}

std::string digestOf(const std::filesystem::path& path) {
    UpdateArchiveDigest digest;
    std::ifstream file(path, std::ios::binary);
    std::string chunk(kReadChunkBytes, '\0');
    // The last read usually comes up short and fails the stream, yet its bytes still count;
    // gcount() keeps them in. With 600,000 bytes the chunks are 262,144, 262,144 and 75,712, and
    // the next read gets 0 and ends the loop.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           file.gcount() > 0) {
        digest.add(std::string_view(chunk.data(), static_cast<std::size_t>(file.gcount())));
    }
    return digest.finishHex();
}

void hashingAndUnpackingAnUpdate(benchmark::State& state) {
    const Archive& written = archive();
    const std::atomic<bool> stop = false;
    state.counters["archive_bytes"] = static_cast<double>(written.size);
    state.counters["files"] = static_cast<double>(kArchiveFiles);
    for (auto _ : state) {
        benchmark::DoNotOptimize(digestOf(written.path));
        const auto staging = makeUpdateFolderBeside(written.prefix);
        extractUpdateArchive(
            written.path, staging, [](std::uint64_t) {}, stop);
        // Deleting the 2,000 files is not part of an update, so the timer stands still for it.
        // Each iteration then unpacks into a new folder.
        state.PauseTiming();
        std::filesystem::remove_all(staging);
        state.ResumeTiming();
    }
}
BENCHMARK(hashingAndUnpackingAnUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

// The digest alone, so that its share of the combined time above can be told from the unpacking's.
void hashingAnUpdate(benchmark::State& state) {
    const Archive& written = archive();
    for (auto _ : state) {
        benchmark::DoNotOptimize(digestOf(written.path));
    }
}
BENCHMARK(hashingAnUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    // This has to precede the benchmarks: a thread takes its creator's mask when it is created, so
    // one started earlier would keep the wider mask.
    sched_setaffinity(0, sizeof(one), &one);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
