// The data folder the server is given: made when missing, taken when it is empty or the server's,
// refused otherwise, and narrowed to its owner only when it is the server's.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalServer/Store/DataFolder.h"
#include "LocalServer/testing/LocalServerProcess.h"

namespace quorla::local_server {
namespace {

namespace fs = std::filesystem;

// Calls prepareDataFolder on folders laid out inside fresh temporary directories, then compares
// the folder's mode, and for a refusal the message, with a table of expected results.
// arrangedFolder builds each layout and sets it to kOpen, which is 0755, so a folder narrowed to
// 0700 can be told from one left alone. The last test leaves the function and runs the server
// program itself, checking its exit codes, its output and that the refused folder holds what it
// held before.
constexpr auto kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;

// The mask keeps the set-id and sticky bits along with the nine rwx bits, so comparing with 0700
// or 0755 also requires those special bits to be clear.
fs::perms modeOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

// The stream is a temporary, so the file is written and closed by the end of the statement and
// exists when touch returns.
void touch(const fs::path& file) {
    std::ofstream(file) << "kept";
}

// "<home>/data" as `arrange` leaves it, then open to everyone who may list it.
fs::path arrangedFolder(const QTemporaryDir& home,
                        const std::function<void(const fs::path&)>& arrange) {
    const fs::path folder = fs::path(home.path().toStdString()) / "data";
    arrange(folder);
    // The "missing" case creates nothing, and fs::permissions throws on a path that does not
    // exist.
    if (fs::exists(folder)) {
        fs::permissions(folder, kOpen);
    }
    return folder;
}

TEST(DataFolderTest, AFolderIsTakenWhenItIsNewEmptyOrTheServersAndNarrowedOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        fs::perms mode;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, fs::perms::owner_all},
        {"empty, of the user's own", [](const fs::path& folder) { fs::create_directory(folder); },
         kOpen},
        {"the server's",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             // These five files and the two folders below stand together, so a single name the
             // server did not accept as its own would turn this case into a refusal.
             for (const char* name : {"server.sqlite3", "server.sqlite3-wal", "identity.key",
                                      "identity.key.new", "server.lock"}) {
                 touch(folder / name);
             }
             fs::create_directory(folder / "support");
             fs::create_directory(folder / "objects");
         },
         fs::perms::owner_all},
        {"the server's key alone",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             // The key without the rest is enough for the folder to be taken but not for it to be
             // narrowed: the expected mode stays 0755.
             touch(folder / "identity.key");
         },
         kOpen},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const auto folder = arrangedFolder(home, entry.arrange);

        // The effective user created the folder a moment ago, so the owner check has nothing to
        // object to here.
        ASSERT_NO_THROW(prepareDataFolder(folder, ::geteuid()));

        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(modeOf(folder), entry.mode);
    }
}

TEST(DataFolderTest, AFolderOfAnotherKindIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        // Passed as the expected owner. Giving geteuid() + 1 makes the test's own folder count as
        // somebody else's without a chown, which would need privileges.
        uid_t owner;
        std::string saying;
    };
    const std::vector<Case> cases = {
        {"holding a file of the user's",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             // A server file beside notes.txt shows that one unknown entry is enough to refuse,
             // and the message must name that entry.
             touch(folder / "server.sqlite3");
             touch(folder / "notes.txt");
         },
         ::geteuid(), "holds notes.txt"},
        {"holding a folder of the user's",
         [](const fs::path& folder) { fs::create_directories(folder / "Photos"); }, ::geteuid(),
         "holds Photos"},
        {"of another user", [](const fs::path& folder) { fs::create_directory(folder); },
         ::geteuid() + 1, "belongs to another user"},
        {"a file", [](const fs::path& folder) { touch(folder); }, ::geteuid(), "is not a folder"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const auto folder = arrangedFolder(home, entry.arrange);

        try {
            prepareDataFolder(folder, entry.owner);
            // Without this line a call that returned normally would skip the catch block and leave
            // the refusal unchecked.
            ADD_FAILURE() << "the folder was taken";
        } catch (const DataFolderRefusal& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(entry.saying), std::string::npos)
                << refusal.what();
            EXPECT_NE(std::string(refusal.what()).find(folder.string()), std::string::npos);
        }

        // Holds for the plain file too, since arrangedFolder sets 0755 on whatever exists at the
        // path.
        EXPECT_EQ(modeOf(folder), kOpen);
    }
}

TEST(DataFolderProgramTest, TheProgramRefusesAFolderNotItsOwnAndTellsItsUsageWhenAsked) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const fs::path root = home.path().toStdString();
    const auto folder = root / "Documents";
    fs::create_directory(folder);
    touch(folder / "letter.txt");
    fs::permissions(folder, kOpen);

    const auto refused =
        testing::LocalServerProcess::run({"--data", folder.string(), "--port", "0"}, root / "home");
    const auto help = testing::LocalServerProcess::run({"--help"}, root / "home");

    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errorOutput.find("holds letter.txt"), std::string::npos)
        << refused.errorOutput;
    EXPECT_EQ(modeOf(folder), kOpen);
    // The listing must equal one entry exactly, so a database, key or lock file left behind before
    // the refusal would fail here.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator()),
              std::vector<fs::path>{folder / "letter.txt"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.starts_with("usage: quorla-local-server [--data DIR] --port N"))
        << help.output;
    EXPECT_TRUE(help.errorOutput.empty()) << help.errorOutput;
}

}  // namespace
}  // namespace quorla::local_server
