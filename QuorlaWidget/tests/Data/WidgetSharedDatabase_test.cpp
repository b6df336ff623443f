/*
 * Reads one snapshot of the signed-in user's database from the widget process and checks what
 * surrounds that read. The user is looked up first, the gate then resumes the database, the read
 * runs on a worker thread, and the user is compared again before the result is handed out.
 * Failures along the way come back as nullopt, and the use of the gate still ends. The last test
 * covers the rounding of the clock.
 */
#include "QuorlaWidget/Data/WidgetSharedDatabase.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

std::optional<local_db::WidgetDatabaseSnapshot> readNow(const WidgetServices& services) {
    return runtime::runToCompletion(readWidgetDatabaseSnapshot(services));
}

TEST(WidgetSharedDatabaseTest, TheSignedInUsersReadComesBackBetweenOneResumeAndOneSuspend) {
    WidgetTestProcess process({testing::taskOfL1("t1")});

    const auto read = readNow(process.services);

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->userID.value, "u1");
    ASSERT_EQ(read->workspaces.size(), 1U);
    ASSERT_EQ(read->workspaces.front().tasks.size(), 1U);
    EXPECT_EQ(read->workspaces.front().tasks.front().id.value, "t1");
    EXPECT_EQ(process.resumes, 1);
    EXPECT_EQ(process.suspends, 1);
    EXPECT_EQ(process.services.gate->widgetDatabaseUseCount(), 0);
}

TEST(WidgetSharedDatabaseTest, WithNobodySignedInNothingIsResumedOrOpened) {
    WidgetTestProcess process;
    process.signOut();
    // An account of nobody: any file the read made would show in the group folder.
    const auto before =
        std::distance(std::filesystem::recursive_directory_iterator(process.groupFolder()), {});

    // The result alone would not tell "not opened" from "opened and failed". The zero counters and
    // the unchanged number of files in the folder make that distinction.
    EXPECT_EQ(readNow(process.services), std::nullopt);

    EXPECT_EQ(process.resumes, 0);
    EXPECT_EQ(process.suspends, 0);
    EXPECT_EQ(
        std::distance(std::filesystem::recursive_directory_iterator(process.groupFolder()), {}),
        before);
}

TEST(WidgetSharedDatabaseTest, ADatabaseThatCannotBeOpenedGivesNoneAndEndsItsUse) {
    struct Case {
        const char* name;
        void (*change)(WidgetTestProcess&);
    };
    const Case cases[] = {
        {"no database for the user", [](WidgetTestProcess& process) { process.signIn("u7"); }},
        {"migrations other than the manifest",
         [](WidgetTestProcess& process) {
             // Dropping the last entry makes the expected migrations one shorter than those in the
             // database, and such a mismatch counts as not readable.
             process.services.database.loadManifest = [] {
                 auto manifest = local_db::LocalSchemaManifest::load();
                 manifest.pop_back();
                 return manifest;
             };
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetTestProcess process({testing::taskOfL1("t1")});
        row.change(process);

        EXPECT_EQ(readNow(process.services), std::nullopt);

        // The resume comes before the attempt to open, so a failed attempt has to be balanced by a
        // suspend or the gate would stay in use.
        EXPECT_EQ(process.resumes, 1);
        EXPECT_EQ(process.suspends, 1);
        EXPECT_EQ(process.services.gate->widgetDatabaseUseCount(), 0);
    }
}

TEST(WidgetSharedDatabaseTest, AUserSwitchedDuringTheReadDiscardsIt) {
    WidgetTestProcess process({testing::taskOfL1("t1")});

    // The read is on its worker thread once the coroutine has started.
    auto reading = readWidgetDatabaseSnapshot(process.services);
    // The switch happens between the start of the read and its delivery. The tasks of u1 must not
    // be shown to u2, so a finished read is thrown away.
    process.signIn("u2");
    const auto read = runtime::runToCompletion(std::move(reading));

    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(process.suspends, 1);
}

TEST(WidgetSharedDatabaseTest, TheClockIsReadInWholeMilliseconds) {
    WidgetTestProcess process;
    // Gives the clock a fraction of a millisecond, without which rounding would have nothing to
    // do.
    process.account.clock()->advanceBy(0.75);

    EXPECT_EQ(widgetNowMilliseconds(*process.account.clock()),
              std::floor(process.account.clock()->nowMilliseconds()));
    // Confirms that the fraction was really there; on a whole value the check above would pass
    // even if nothing were rounded.
    EXPECT_NE(widgetNowMilliseconds(*process.account.clock()),
              process.account.clock()->nowMilliseconds());
}

}  // namespace
}  // namespace quorla::widget
