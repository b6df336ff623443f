/*
 * Runs prepareStartupFolders on real temporary directories. One list can be made in full; in the
 * other, one folder is impossible to make, and the StartupFolderError and the folders on disk show
 * how far the call got.
 */
#include "Quorla/QuorlaApp/StartupFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

namespace quorla::app {
namespace {

namespace fs = std::filesystem;

TEST(StartupFoldersTest, MakesEveryFolderAndLeavesNothingOfItsCheckBehind) {
    QTemporaryDir root;
    const fs::path base = root.path().toStdString();
    // Both paths are nested below folders that do not exist yet, so the parents have to be made as
    // well.
    const std::vector<fs::path> folders{base / "config/app", base / "data/group/Library/Quorla"};

    prepareStartupFolders(folders);

    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST(StartupFoldersTest, NamesTheFirstFolderThatCannotBeMadeWithTheReason) {
    QTemporaryDir root;
    const fs::path base = root.path().toStdString();
    // A file where a folder goes: no user, root included, makes a folder below it.
    std::ofstream(base / "config");

    try {
        // The order carries the test: data is made and stays, config/app fails because config is a
        // file, and later is not reached.
        prepareStartupFolders({base / "data", base / "config/app", base / "later"});
        FAIL() << "a folder below a file was taken as made";
    } catch (const StartupFolderError& error) {
        EXPECT_EQ(error.folder(), base / "config/app");
        EXPECT_FALSE(error.reason().empty());
    }
    EXPECT_TRUE(fs::is_directory(base / "data"));
    EXPECT_FALSE(fs::exists(base / "later")) << "nothing after the first failure";
}

}  // namespace
}  // namespace quorla::app
