#include "Persistence/testing/WriteAheadLogFrames.h"

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quorla::persistence::testing {
namespace {

// Where SQLite's write-ahead log index header keeps the number of valid frames (`mxFrame`), in
// the machine's byte order.
constexpr std::streamoff kFrameCountOffset = 16;

}  // namespace

std::uint32_t writeAheadLogFrames(const std::filesystem::path& databaseFile) {
    const std::filesystem::path indexFile = databaseFile.string() + "-shm";
    // A connection creates the index at its first transaction on the log.
    if (!std::filesystem::exists(indexFile)) {
        return 0;
    }
    std::ifstream index(indexFile, std::ios::binary);
    std::array<char, sizeof(std::uint32_t)> bytes{};
    if (!index.seekg(kFrameCountOffset) || !index.read(bytes.data(), bytes.size())) {
        throw std::runtime_error("no log index beside " + databaseFile.string());
    }
    std::uint32_t frames = 0;
    std::memcpy(&frames, bytes.data(), sizeof(frames));
    return frames;
}

void commitUntilTheLogStartsOver(const std::filesystem::path& databaseFile,
                                 const std::function<void()>& commit, int maximumCommits) {
    for (int run = 0; run < maximumCommits; ++run) {
        const std::uint32_t before = writeAheadLogFrames(databaseFile);
        commit();
        if (writeAheadLogFrames(databaseFile) < before) {
            return;
        }
    }
}

}  // namespace quorla::persistence::testing
