/*
 * Checks a source that gives out the user configuration row of the installed account, turned into
 * a value with its update time, and that can purge a user's row. Rows live in real account
 * databases in a temporary folder: that of "u1" stays open as a session would hold it, while those
 * of other users are opened for one step and closed again. An installation brings a row query and,
 * if wanted, a purge closure, and its id decides who may clear it. Purging the installed user goes
 * through the closure, and purging anyone else goes through that user's own file.
 */
#include "AppComposition/Settings/UserConfigLocalSource.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "FirestoreContract/testing/UserConfigSamples.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"
#include "Persistence/AccountDatabase/AccountDatabase.h"
#include "Persistence/UserConfig/UserConfigDatabaseDriver.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace user_config_local_source_test {

using local_db::LocalRepositoryReadError;
using local_db::UserConfigProjectionRecord;
using persistence::UserConfigDatabaseDriver;
using runtime::runToCompletion;

firestore::UserConfig configOf(const std::string& userId) {
    firestore::UserConfig config = firestore::testing::fullUserConfig();
    config.userId = {userId};
    return config;
}

UserConfigProjectionRecord rowOf(const std::string& userId) {
    // The update time uses two different numbers, 7 seconds and 8 nanoseconds, so swapping them on
    // the way to an Instant would be noticed.
    return local_db::UserConfigProjectionConverter::toProjection(configOf(userId),
                                                                 {.nanoseconds = 8, .seconds = 7});
}

UserConfigLocalSource::RowQuery answering(UserConfigLocalSource::RowQuery::Result result) {
    // Gives the same result at each read and never reports a change, so a test can supply rows and
    // errors that the driver would not produce by itself.
    return {.reader = [result] { return result; },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

// Account databases of "u1" (open, as the session holds it) and of other users in one group
// folder of a temporary root.
class UserConfigLocalSourceTest : public ::testing::Test {
protected:
    ~UserConfigLocalSourceTest() override {
        // Offloaded work may still be using the database, so it is finished before the database is
        // closed.
        runtime::finishOffloadedWork();
        database.close();
    }

    // Stores `userId`'s row in that user's own file, which is closed again.
    void storeInOwnFile(const std::string& userId) {
        auto other = persistence::AccountDatabase::open(userId, std::nullopt, environment);
        UserConfigDatabaseDriver(other.pool()).transaction([&](auto& writes) {
            writes.upsertUserConfig(rowOf(userId));
        });
        // Closed so that the row is on file and a later purge has to open that file itself.
        other.close();
    }

    [[nodiscard]] bool hasRow(const std::string& userId) {
        auto opened = persistence::AccountDatabase::open(userId, std::nullopt, environment);
        // Reduced to a bool before the close, so nothing read from the pool is needed afterwards.
        const bool found =
            UserConfigDatabaseDriver(opened.pool()).readUserConfig({userId}).has_value();
        opened.close();
        return found;
    }

    // Each call makes a new installation with a new id, even though the user and the database stay
    // the same. Without an argument it installs no purge closure.
    QUuid installU1(UserConfigLocalSource::PurgeRows purgeRows = nullptr) {
        return source.install("u1", driver.observeUserConfigProjection({"u1"}),
                              std::move(purgeRows));
    }

    // The members build on each other in this order: the folder gives the path, the environment
    // uses it, the database opens in it and the driver uses its pool. Destruction runs the other
    // way, so the folder goes last.
    persistence::testing::TemporaryDatabaseFolder folder;
    persistence::AccountDatabaseEnvironment environment =
        persistence::testing::accountDatabaseTestEnvironment(
            folder.file("containers"), std::make_shared<runtime::FakeClock>(1'700'000'000'000.0));
    persistence::AccountDatabase database =
        persistence::AccountDatabase::open("u1", std::nullopt, environment);
    UserConfigDatabaseDriver driver{database.pool()};
    UserConfigLocalSource source{environment};
};

TEST_F(UserConfigLocalSourceTest, ReadsTheInstalledRowWithItsUpdateTime) {
    installU1();
    int changes = 0;
    // Subscribed before the first write, so that the write below has someone to tell.
    const auto subscription = source.query()->subscribe([&changes] { ++changes; });

    // The result has two layers: the outer one says the read worked, the inner one is empty
    // because there is no row yet. A missing row is therefore no error.
    EXPECT_EQ(source.query()->reader(), UserConfigLocalSource::Query::Result(
                                            std::optional<app_logic::UserConfigServerValue>{}));
    driver.transaction([](auto& writes) { writes.upsertUserConfig(rowOf("u1")); });

    // At least one, because the number of announcements for a single write is not what this test
    // fixes.
    EXPECT_GE(changes, 1);
    const auto read = source.query()->reader();
    ASSERT_TRUE(read.has_value() && read->has_value());
    EXPECT_EQ((*read)->config, configOf("u1"));
    EXPECT_EQ((*read)->updatedAt, (domain::Instant{.seconds = 7, .nanoseconds = 8}));
    // The callback refers to a local counter, so the subscription is ended before that counter
    // goes out of scope.
    subscription.unsubscribe();
}

TEST_F(UserConfigLocalSourceTest, UnreadableRowsAndFailedReadsFail) {
    UserConfigProjectionRecord withoutSeconds = rowOf("u1");
    withoutSeconds.updatedAt = std::string(R"({"nanoseconds":8})");
    UserConfigProjectionRecord outOfRange = rowOf("u1");
    // Nanoseconds run up to 999999999, so this is the first value outside the range: well-formed
    // JSON that is still not a valid instant.
    outOfRange.updatedAt = std::string(R"({"nanoseconds":1000000000,"seconds":7})");
    const struct {
        const char* name;
        UserConfigLocalSource::RowQuery::Result read;
        LocalRepositoryReadError expected;
    } cases[] = {
        {"no seconds", withoutSeconds, LocalRepositoryReadError::queryFailed},
        {"not an instant", outOfRange, LocalRepositoryReadError::queryFailed},
        {"failed read", std::unexpected(LocalRepositoryReadError::databaseUnavailable),
         LocalRepositoryReadError::databaseUnavailable},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Replaces the installation of the round before, so each read goes to this row's query.
        source.install("u1", answering(row.read), nullptr);

        EXPECT_EQ(source.query()->reader(),
                  UserConfigLocalSource::Query::Result(std::unexpected(row.expected)));
    }
}

TEST_F(UserConfigLocalSourceTest, OnlyTheCurrentIdentityClears) {
    QSignalSpy users(&source, &UserConfigLocalSource::userIDChanged);
    QSignalSpy identities(&source, &UserConfigLocalSource::identityChanged);
    const QUuid initial = source.identity();
    const QUuid earlier = installU1();
    const QUuid current = installU1();
    EXPECT_NE(earlier, current);
    // Two installations of the same user change the id twice, but the user went from none to "u1"
    // just once, so the two signals differ in number.
    EXPECT_EQ(users.count(), 1);
    EXPECT_EQ(identities.count(), 2);

    // An id from a replaced installation has no effect: user, id and query all stay those of the
    // current one.
    source.clear(earlier);
    EXPECT_EQ(source.userID(), "u1");
    EXPECT_EQ(source.identity(), current);
    EXPECT_TRUE(source.query().has_value());

    source.clear(current);
    EXPECT_EQ(source.userID(), std::nullopt);
    EXPECT_FALSE(source.query().has_value());
    // Clearing moves to a fresh id instead of going back to the first one, so an id that someone
    // still keeps from earlier can't match by accident.
    for (const QUuid& handedOut : {initial, earlier, current}) {
        EXPECT_NE(source.identity(), handedOut);
    }
}

TEST_F(UserConfigLocalSourceTest, PurgesTheInstalledUserThroughItsClosureAndOthersInTheirFile) {
    driver.transaction([](auto& writes) { writes.upsertUserConfig(rowOf("u1")); });
    storeInOwnFile("u2");
    int purges = 0;
    // Counts the call and deletes nothing, which makes it possible to tell whether the source also
    // touched the row itself.
    installU1([&purges]() -> QCoro::Task<void> {
        ++purges;
        co_return;
    });

    runToCompletion(source.purge("u1"));
    runToCompletion(source.purge("u2"));

    EXPECT_EQ(purges, 1);
    // The row is still there, so the source left the deletion entirely to the closure for the
    // installed user, whose database is held open elsewhere.
    EXPECT_TRUE(driver.readUserConfig({"u1"}).has_value());
    // Looked up by opening the file anew, as "u2" has no open database in this test.
    EXPECT_FALSE(hasRow("u2"));

    // Installed without a purge closure: the purge still completes but leaves the row, and does
    // not fall back to opening the installed user's file as it does for others.
    installU1();
    runToCompletion(source.purge("u1"));
    EXPECT_TRUE(driver.readUserConfig({"u1"}).has_value());
}

}  // namespace user_config_local_source_test
}  // namespace quorla::app_composition
