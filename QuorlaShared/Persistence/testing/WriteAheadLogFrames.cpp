#include "Persistence/testing/WriteAheadLogFrames.h"

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quorla::persistence::testing {
namespace {

// Where SQLite's write-ahead log index keeps the number of valid frames (`mxFrame`, in its
// header) and of the frames copied into the database (`nBackfill`, after the header's two
// copies), in the machine's byte order.
constexpr std::streamoff kFrameCountOffset = 16;
constexpr std::streamoff kCopiedFrameCountOffset = 96;

std::uint32_t indexNumberAt(const std::filesystem::path& databaseFile, std::streamoff offset) {
    const std::filesystem::path indexFile = databaseFile.string() + "-shm";
    // A connection creates the index at its first transaction on the log.
    if (!std::filesystem::exists(indexFile)) {
        return 0;
    }
    std::ifstream index(indexFile, std::ios::binary);
    std::array<char, sizeof(std::uint32_t)> bytes{};
    if (!index.seekg(offset) || !index.read(bytes.data(), bytes.size())) {
        throw std::runtime_error("no log index beside " + databaseFile.string());
    }
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data(), sizeof(number));
    return number;
}

}  // namespace

std::uint32_t writeAheadLogFrames(const std::filesystem::path& databaseFile) {
    return indexNumberAt(databaseFile, kFrameCountOffset);
}

std::uint32_t writeAheadLogCopiedFrames(const std::filesystem::path& databaseFile) {
    return indexNumberAt(databaseFile, kCopiedFrameCountOffset);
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
