// Whether the application may replace itself where it is installed, over real folders.
#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include "MacUpdater/Feed/UpdateInstallLocation.h"

namespace quorla::mac_updater {
namespace update_install_location_test {

namespace fs = std::filesystem;

// Lays out real folders under a temporary root, asks isInstallablePrefix about each, and compares
// runningInstallPrefix with the path of the running test. The refused prefixes lie under /usr,
// belong to someone else or cannot be written, or do not exist. The permissions must be set before
// the table is checked and are given back after it.
TEST(UpdateInstallLocationTest, OnlyAUsersOwnWritableFolderOutsideUsrIsInstallable) {
    QTemporaryDir root;
    const fs::path home = root.path().toStdString();
    fs::create_directories(home / "quorla" / "bin");
    fs::create_directories(home / "foreign");
    fs::create_directory_symlink("/usr/lib", home / "link-into-usr");
    // Root may write anywhere, so a folder of another user stands for one it may not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((home / "foreign").c_str(), 65534, 65534), 0);
    } else {
        // Can be listed and entered but not written, which is the one thing that sets it apart
        // from the user's own folder.
        fs::permissions(home / "foreign", fs::perms::owner_read | fs::perms::owner_exec);
    }
    struct Case {
        const char* name;
        fs::path prefix;
        bool installable;
    };
    // The detour and the link do not begin with /usr as text, so the path has to be resolved
    // before it is compared. Run as root, /usr is writable too, and the refusal must then come
    // from the place alone.
    const std::vector<Case> cases = {
        {"the user's own folder", home / "quorla", true},
        {"/usr", "/usr", false},
        {"below /usr", "/usr/local", false},
        {"below /usr by a detour", "/opt/../usr/local", false},
        {"below /usr through a link", home / "link-into-usr", false},
        {"a folder not the user's", home / "foreign", false},
        {"a missing folder", home / "missing", false},
        {"no folder", "", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isInstallablePrefix(row.prefix), row.installable);
    }
    // The owner gets write access back before the temporary root is removed.
    fs::permissions(home / "foreign", fs::perms::owner_all);
}

TEST(UpdateInstallLocationTest, TheRunningPrefixIsTheParentOfTheExecutablesFolder) {
    // The link names the executable itself: /x/quorla/bin/app gives /x/quorla.
    const fs::path executable = fs::read_symlink("/proc/self/exe");

    EXPECT_EQ(runningInstallPrefix(), executable.parent_path().parent_path());
}

}  // namespace update_install_location_test
}  // namespace quorla::mac_updater
