// Unpacking archives written in the test into a real folder: what lands on disk, its permissions,
// the progress, the content bound and the stop; the process's working folder never moves.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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

// Tar is made of blocks of this size: a header takes one, and content is filled up to a whole
// number of them.
constexpr std::size_t kTarBlock = 512;

// `text` padded with zeros to whole tar blocks.
std::string inBlocks(std::string text) {
    // Rounds up by integer division: 5 bytes give (5 + 511) / 512 = 1 block, 512 bytes also give
    // 1, and an empty text stays empty and adds no block.
    text.resize((text.size() + kTarBlock - 1) / kTarBlock * kTarBlock, '\0');
    return text;
}

// A ustar header block: `name` (at most 99 bytes), its type flag and size, mode 0644, the link
// target of a link, and its checksum.
std::string tarHeader(const std::string& name, char type, std::size_t size,
                      const std::string& target = "") {
    // Starting from zeros leaves unused fields empty and ends the shorter texts with the zero byte
    // they need.
    std::string header(kTarBlock, '\0');
    // Overwrites as many bytes as the field has, which keeps the block at 512. Nothing is cut off,
    // so an overlong field would run into the next one.
    const auto put = [&header](std::size_t at, const std::string& field) {
        header.replace(at, field.size(), field);
    };
    // Numbers are zero-padded octal text, one digit short of their field so that a zero byte ends
    // them: 0644 in 7 digits is "0000644". The buffer holds the 22 octal digits a 64-bit value can
    // need.
    const auto octal = [](std::uint64_t value, int digits) {
        char text[24];
        std::snprintf(text, sizeof(text), "%0*llo", digits, static_cast<unsigned long long>(value));
        return std::string(text);
    };
    put(0, name);
    put(100, octal(0644, 7));
    put(108, octal(0, 7));
    put(116, octal(0, 7));
    put(124, octal(size, 11));
    put(136, octal(0, 11));
    // The checksum is defined over a header whose own checksum field holds eight spaces, so they
    // have to be in place before the sum is taken.
    put(148, "        ");
    header[156] = type;
    put(157, target);
    // The length is given because the text holds a zero byte, at which a conversion from a plain
    // literal would stop.
    put(257, std::string("ustar\0", 6));
    put(263, "00");
    unsigned sum = 0;
    for (const char byte : header) {
        // Bytes count as unsigned. Where char is signed, the accented names below would otherwise
        // subtract from the sum and give a wrong checksum.
        sum += static_cast<unsigned char>(byte);
    }
    put(148, octal(sum, 6) + std::string("\0 ", 2));
    return header;
}

// A pax extended header entry naming what the next entry's `key` ("path", "linkpath") is.
std::string paxHeader(const std::string& key, const std::string& value) {
    // The record's length counts its own digits.
    const std::string rest = " " + key + "=" + value + "\n";
    // For "path" and "ab" the rest is 9 bytes. The length goes from 9 to 10 with one digit, then
    // to 11 with two, where it agrees with itself: "11 path=ab" and its newline are 11 bytes.
    std::size_t length = rest.size();
    while (std::to_string(length).size() + rest.size() != length) {
        length = std::to_string(length).size() + rest.size();
    }
    const std::string record = std::to_string(length) + rest;
    // The header names the record's size without padding, while the content fills whole blocks.
    // The result has to stand directly before the entry it describes.
    return tarHeader("PaxHeader", 'x', record.size()) + inBlocks(record);
}

// Each test writes update.tar.gz into a temporary root and unpacks it into the `staging` folder
// beside it. The extraction runs within the call, so the disk can be checked as soon as it returns
// or throws.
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
        // An error from the extraction passes straight through to the test, and the progress
        // collected so far is then lost.
        write(testing::updateArchive(entries));
        std::vector<std::uint64_t> consumed;
        extractUpdateArchive(
            archive, staging, [&](std::uint64_t bytes) { consumed.push_back(bytes); }, stop,
            maximumBytes);
        return consumed;
    }

    void write(const std::string& bytes) {
        archiveSize = bytes.size();
        // The temporary stream is closed at the end of this statement, so the archive is complete
        // on disk before it is read. An earlier archive is overwritten.
        std::ofstream(archive, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // lstat() describes a link itself and not its target, and the answer keeps the file type bits,
    // so a test sees type and permissions in one number.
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
    // A fixed mask makes the expected modes independent of the environment: 04777 becomes 0755
    // without the set-user-id bit, 0666 becomes 0644, and 01777 becomes 0755 without the sticky
    // bit. The mask belongs to the whole process, so the old one is put back before the checks.
    const mode_t mask = ::umask(022);
    const auto workingFolder = std::filesystem::current_path();

    // "share/quorla" and "lib" have no entries of their own, so the extraction has to create
    // missing parent folders.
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
    // Progress counts bytes of the compressed archive, not of the content. The last report may
    // fall short of the file's end, so it is held to more than half and not to equality.
    EXPECT_LE(consumed.back(), archiveSize);
    EXPECT_GT(consumed.back(), archiveSize / 2);
}

TEST_F(UpdateArchiveExtractionTest, WritesNamesAndLinkTargetsByteForByteAsTheArchiveHoldsThem) {
    // "résumé.txt" decomposed (e and U+0301) and composed (U+00E9): two names on disk.
    const std::string decomposed = "re\xCC\x81sume\xCC\x81.txt";
    const std::string composed = "r\xC3\xA9sum\xC3\xA9.txt";
    const std::string linkTarget = decomposed;
    std::string tar;
    for (const auto& [path, content] : {std::pair(decomposed, std::string("decomposed")),
                                        std::pair(composed, std::string("composed"))}) {
        // The header's own name is a placeholder. It would turn up in the listing below if the pax
        // path were ignored.
        tar += paxHeader("path", path) + tarHeader("placeholder", '0', content.size()) +
               inBlocks(content);
    }
    // In the ustar header itself, without a pax header.
    const std::string plain = "plain-" + decomposed;
    tar += tarHeader(plain, '0', 5) + inBlocks("plain");
    // A link carries no content, so no block follows its header, and the pax target has to win
    // over the one in the header.
    tar += paxHeader("linkpath", linkTarget) + tarHeader("link", '2', 0, "placeholder");
    // Two blocks of zeros mark the end of a tar.
    tar += std::string(2 * kTarBlock, '\0');
    write(testing::gzippedTar(tar));

    extractUpdateArchive(
        archive, staging, [](std::uint64_t) {}, stop);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(staging)) {
        names.push_back(entry.path().filename().string());
    }
    // Folder order is unspecified, so both lists are sorted. Comparing whole listings also catches
    // entries that should not be there.
    std::ranges::sort(names);
    std::vector<std::string> expected = {decomposed, composed, plain, "link"};
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);
    const auto content = [this](const std::string& name) {
        std::ifstream file(staging / name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(content(decomposed), "decomposed");
    EXPECT_EQ(content(composed), "composed");
    EXPECT_EQ(std::filesystem::read_symlink(staging / "link").string(), linkTarget);
}

TEST_F(UpdateArchiveExtractionTest, FileContentIsBoundedAcrossTheArchive) {
    // Either file alone fits into 999 bytes; only their sum of 1,000 exceeds it, so a bound
    // applied per file would let the second row through.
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
        // A "b" left by the first row would break the second row's check that it was never
        // written.
        std::filesystem::remove_all(staging);
        std::filesystem::create_directory(staging);
        try {
            static_cast<void>(unpack(entries, row.maximumBytes));
            // Reached only when nothing was thrown, so a refusal that fails to happen is caught
            // here.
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
    // Set before the work starts, so the outcome does not depend on timing. A stop has its own
    // exception type, apart from the UpdaterError of a bad archive.
    stop = true;

    EXPECT_THROW(static_cast<void>(unpack(testing::installableUpdateEntries("2.0.0"))),
                 runtime::CancellationError);
    EXPECT_FALSE(std::filesystem::exists(staging / "bin/quorla"));
}

}  // namespace
}  // namespace quorla::mac_updater
