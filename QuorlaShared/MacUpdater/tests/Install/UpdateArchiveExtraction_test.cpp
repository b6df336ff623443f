// Unpacking archives written in the test into a real folder: what lands on disk, its permissions,
// the progress, the content bound and the stop; the process's working folder never moves.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MacUpdater/Install/UpdateArchiveExtraction.h"
#include "MacUpdater/UpdaterError.h"
#include "MacUpdater/testing/UpdateArchiveWriting.h"
#include "Runtime/CancellationError.h"

namespace quorla::mac_updater {
namespace {

using testing::UpdateArchiveEntry;
using Kind = UpdateArchiveEntry::Kind;

class UpdateArchiveExtractionTest : public ::testing::Test {
protected:
    UpdateArchiveExtractionTest() {
        EXPECT_TRUE(folder.isValid());
        std::filesystem::create_directory(staging);
    }

    // Writes `entries` as an archive and unpacks it; answers the progress it reported.
    std::vector<std::uint64_t> unpack(
        const std::vector<UpdateArchiveEntry>& entries,
        std::uint64_t maximumBytes = kUpdateArchiveMaximumUnpackedBytes) {
        const std::string bytes = testing::updateArchive(entries);
        archiveSize = bytes.size();
        std::ofstream(archive, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::vector<std::uint64_t> consumed;
        extractUpdateArchive(
            archive, staging, [&](std::uint64_t bytes) { consumed.push_back(bytes); }, stop,
            maximumBytes);
        return consumed;
    }

    [[nodiscard]] static mode_t modeOf(const std::filesystem::path& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status.st_mode;
    }

    QTemporaryDir folder;
    std::filesystem::path root = folder.path().toStdString();
    std::filesystem::path archive = root / "update.tar.gz";
    std::filesystem::path staging = root / "staging";
    std::size_t archiveSize = 0;
    std::atomic<bool> stop = false;
};

TEST_F(UpdateArchiveExtractionTest, UnpacksFilesFoldersAndLinksWithoutSpecialBits) {
    const mode_t mask = ::umask(022);
    const auto workingFolder = std::filesystem::current_path();

    const auto consumed = unpack({
        {.path = "bin", .kind = Kind::folder, .mode = 0755},
        {.path = "bin/quorla", .content = "#!/bin/sh\n", .mode = 04777},
        {.path = "share/quorla/notes.txt", .content = "notes", .mode = 0666},
        {.path = "lib/quorla", .kind = Kind::link, .content = "../bin/quorla"},
        {.path = "./etc/", .kind = Kind::folder, .mode = 01777},
    });
    ::umask(mask);

    EXPECT_EQ(std::filesystem::current_path(), workingFolder) << "the process stays where it was";
    EXPECT_EQ(modeOf(staging / "bin/quorla"), S_IFREG | 0755);
    EXPECT_EQ(modeOf(staging / "share/quorla/notes.txt"), S_IFREG | 0644);
    EXPECT_EQ(modeOf(staging / "etc"), S_IFDIR | 0755);
    EXPECT_EQ(std::filesystem::read_symlink(staging / "lib/quorla"), "../bin/quorla");
    std::ifstream notes(staging / "share/quorla/notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "notes");
    ASSERT_FALSE(consumed.empty());
    EXPECT_TRUE(std::is_sorted(consumed.begin(), consumed.end()));
    EXPECT_LE(consumed.back(), archiveSize);
    EXPECT_GT(consumed.back(), archiveSize / 2);
}

TEST_F(UpdateArchiveExtractionTest, FileContentIsBoundedAcrossTheArchive) {
    const std::vector<UpdateArchiveEntry> entries = {
        {.path = "a", .content = std::string(600, 'a')},
        {.path = "b", .content = std::string(400, 'b')},
    };
    struct Case {
        const char* name;
        std::uint64_t maximumBytes;
        bool unpacks;
    };
    const std::vector<Case> cases = {
        {"exactly the bound", 1000, true},
        {"one byte over", 999, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(staging);
        std::filesystem::create_directory(staging);
        try {
            static_cast<void>(unpack(entries, row.maximumBytes));
            EXPECT_TRUE(row.unpacks);
            EXPECT_EQ(std::filesystem::file_size(staging / "b"), 400U);
        } catch (const UpdaterError& error) {
            EXPECT_FALSE(row.unpacks);
            EXPECT_EQ(error.code(), "archive");
            EXPECT_FALSE(std::filesystem::exists(staging / "b")) << "refused before it is written";
        }
    }
}

TEST_F(UpdateArchiveExtractionTest, AStopEndsTheWorkAsCancelled) {
    stop = true;

    EXPECT_THROW(static_cast<void>(unpack(testing::installableUpdateEntries("2.0.0"))),
                 runtime::CancellationError);
    EXPECT_FALSE(std::filesystem::exists(staging / "bin/quorla"));
}

}  // namespace
}  // namespace quorla::mac_updater
