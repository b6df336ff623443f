// Swapping an unpacked tree in for the prefix on a real file system, and on one that refuses the
// exchange (a stand-in for its renames): the fallback and the old tree put back.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MacUpdater/Install/UpdatePrefixSwap.h"

namespace quorla::mac_updater {
namespace {

// Exercises replacing an installed tree with an unpacked one inside a throwaway folder. Each test
// starts with a prefix whose marker file reads "old" and a staging folder beside it whose marker
// reads "new", so reading the two markers tells which tree ended up where. The swap gets its
// renames as a value from systemPrefixRenames, and tests overwrite its exchange or rename member
// to force the fallback or a failure. The folder listing then shows whether anything was left
// behind.
class UpdatePrefixSwapTest : public ::testing::Test {
protected:
    UpdatePrefixSwapTest() {
        EXPECT_TRUE(folder.isValid());
        write(prefix / "bin/quorla", "old");
        staging = makeUpdateFolderBeside(prefix);
        write(staging / "bin/quorla", "new");
    }

    // The parent folders are made first because std::ofstream creates none. The stream is a
    // temporary, so it is closed and its text written out by the end of the statement.
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A file that cannot be opened reads as an empty string, so a missing marker fails the
    // comparison instead of throwing.
    [[nodiscard]] static std::string read(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The names in the folder that holds the prefix.
    [[nodiscard]] std::vector<std::string> besidePrefix() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no fixed order; sorting makes two listings
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir folder;
    // Declaration order matters here: root is built from folder and prefix from root, and both
    // must be ready when the constructor body writes the first tree.
    std::filesystem::path root = folder.path().toStdString();
    std::filesystem::path prefix = root / "quorla";
    std::filesystem::path staging;
};

TEST_F(UpdatePrefixSwapTest, TheStagingFolderIsAHiddenNewFolderBesideThePrefix) {
    const std::string name = staging.filename().string();

    EXPECT_EQ(staging.parent_path(), root);
    EXPECT_TRUE(name.starts_with(".quorla.update-")) << name;
    // The name is the fixed 15 characters plus 6 that differ between folders, so 21 in all.
    EXPECT_EQ(name.size(), std::string(".quorla.update-").size() + 6);
    EXPECT_NE(makeUpdateFolderBeside(prefix), staging);
}

TEST_F(UpdatePrefixSwapTest, ARealFileSystemExchangesBothTreesInOneStep) {
    const auto old = swapInUpdate(staging, prefix, systemPrefixRenames());

    // An exchange trades the two trees between their paths, so the old tree is now found exactly
    // where staging was.
    EXPECT_EQ(old, staging);
    EXPECT_EQ(read(prefix / "bin/quorla"), "new");
    EXPECT_EQ(read(old / "bin/quorla"), "old");
}

TEST_F(UpdatePrefixSwapTest, WithoutTheExchangeThePrefixMovesAsideAndTheUpdateIn) {
    // Both error numbers mean that the exchange is not available and lead to the fallback. EXDEV,
    // in the failure test below, does not.
    for (const int refusal : {EINVAL, ENOSYS}) {
        SCOPED_TRACE(refusal);
        // Rebuilt on each pass, because the fixture's trees are used up by the first swap, which
        // leaves "new" in the prefix and the old tree under another name.
        std::filesystem::remove_all(root);
        std::filesystem::create_directory(root);
        write(prefix / "bin/quorla", "old");
        staging = makeUpdateFolderBeside(prefix);
        write(staging / "bin/quorla", "new");
        auto renames = systemPrefixRenames();
        // Only the exchange is replaced, and it reports an error number without touching the disk.
        // The fallback's own renames stay real.
        renames.exchange = [refusal](const auto&, const auto&) { return refusal; };

        const auto old = swapInUpdate(staging, prefix, renames);

        EXPECT_EQ(read(prefix / "bin/quorla"), "new");
        EXPECT_EQ(read(old / "bin/quorla"), "old");
        // The fallback takes two moves, so the old tree lands on a third path and the staging path
        // is empty once its tree has become the prefix.
        EXPECT_NE(old, staging);
        EXPECT_EQ(old.parent_path(), root);
        EXPECT_FALSE(std::filesystem::exists(staging));
    }
}

TEST_F(UpdatePrefixSwapTest, AFailedSwapLeavesThePrefixAsItWas) {
    const auto before = besidePrefix();
    struct Case {
        const char* name;
        // The error number that the exchange reports; it decides whether the fallback is tried at
        // all.
        int exchange;
        // Which rename of the fallback fails (1: the prefix aside, 2: the update in).
        int failingRename;
    };
    // In the first row no rename is refused, and the swap must still throw, since EXDEV does not
    // lead to the fallback.
    const std::vector<Case> cases = {
        {"the exchange fails otherwise", EXDEV, 0},
        {"the prefix cannot move aside", EINVAL, 1},
        {"the update cannot move in: the prefix comes back", EINVAL, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto renames = systemPrefixRenames();
        renames.exchange = [&row](const auto&, const auto&) { return row.exchange; };
        int renamed = 0;
        // The real rename is captured before the assignment replaces it, so the lambda does not
        // call itself. With failingRename 2, call 1 moves the prefix aside, call 2 reports EACCES,
        // and call 3 is real again so that the prefix can be put back.
        renames.rename = [&row, &renamed, real = renames.rename](const auto& from, const auto& to) {
            return ++renamed == row.failingRename ? EACCES : real(from, to);
        };

        EXPECT_THROW(static_cast<void>(swapInUpdate(staging, prefix, renames)), std::system_error);

        // The rows share one pair of trees with no reset between them, so each failed swap must
        // restore everything before the next row can pass.
        EXPECT_EQ(read(prefix / "bin/quorla"), "old");
        EXPECT_EQ(read(staging / "bin/quorla"), "new");
        EXPECT_EQ(besidePrefix(), before) << "no folder left aside";
    }
}

TEST_F(UpdatePrefixSwapTest, LeftUpdateFoldersGoAndEverythingElseStays) {
    // A second folder of the same pattern as the fixture's staging folder; both have to go in a
    // single call.
    const auto aside = makeUpdateFolderBeside(prefix);
    write(aside / "bin/quorla", "left");
    write(root / ".quorla.update-toolong" / "kept", "kept");
    write(root / ".other.update-abcdef" / "kept", "kept");
    write(root / "quorla.update-abcdef", "a file");

    removeLeftUpdateFolders(prefix);

    // "toolong" has 7 characters after the dash instead of 6, the second name belongs to another
    // prefix, and the last lacks the leading dot, so none of them counts as an update folder.
    EXPECT_EQ(besidePrefix(),
              (std::vector<std::string>{".other.update-abcdef", ".quorla.update-toolong", "quorla",
                                        "quorla.update-abcdef"}));
    EXPECT_EQ(read(prefix / "bin/quorla"), "old");
}

}  // namespace
}  // namespace quorla::mac_updater
