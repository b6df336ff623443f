/*
 * Runs a background refresh's database session against an account database file that an
 * application fixture keeps open on its own connection. Sessions are opened with fetchers that
 * answer from prepared documents, a callback telling whether the refresh is still current, and a
 * shared write scope. The tests drive the session's coroutines to completion and read the outcome
 * back through the application's side. A refused operation shows up as a cancellation, while a
 * failing store keeps its own error types. Closing a session invalidates its scope, so a new
 * session needs a new one.
 */
#include "AppComposition/Widget/BackgroundWidgetDatabaseSession.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/Widget/BackgroundWidgetRefresh.h"
#include "AppLogic/Widget/BackgroundWidgetRefreshLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/InitialSync/FakeInitialSyncRemoteSource.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Persistence/AccountDatabase/WidgetDatabaseOpenError.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::background_widget_database_session_test {

using app_logic::BackgroundWidgetRefreshSession;
using app_logic::RemoteDocumentSnapshot;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using Harness = app_logic::testing::InitialAccountSyncHarness;
using RowCounts = std::map<std::string, std::int64_t>;

// In milliseconds, unlike kServerSeconds below: this is second 1'700'000'100, 400 seconds before
// that server time.
constexpr std::int64_t kReceivedAtMilliseconds = 1'700'000'100'000;
// Later than every document the account's fixture stored.
constexpr std::int64_t kServerSeconds = 1'700'000'500;
constexpr std::int64_t kPageSize = 50;

const domain::WorkspaceId kWorkspace{testing::kWorkspaceID};

// Whether the task ended with a cancellation; any other failure fails the test.
template <class T>
bool endsCancelled(QCoro::Task<T> task) {
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const runtime::CancellationError&) {
        return true;
    }
    // The task ran to its end without being refused, which EXPECT_TRUE at the call then reports.
    return false;
}

// Changes the name alone, so inputs built for one id and one server time differ in nothing else.
domain::Workspace workspaceNamed(const std::string& id, const std::string& name) {
    domain::Workspace workspace = Harness::ownWorkspace(id);
    workspace.name = name;
    return workspace;
}

// Goes through a remote document and the mapper instead of filling the input by hand, so the
// session gets the shape the mapper makes. `seconds` is the document's server time; the received
// time is fixed and so never makes two inputs differ.
local_db::ApplyLocalWorkspaceSnapshotInput workspaceInput(const domain::Workspace& workspace,
                                                          std::int64_t seconds) {
    return app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
        workspace.id, Harness::workspaceDocument(workspace, seconds), kReceivedAtMilliseconds);
}

// One page of "w1"'s tasks as the server holds them.
local_db::ApplyLocalCollectionPageInput tasksPage(const std::vector<domain::Task>& tasks) {
    std::vector<RemoteDocumentSnapshot> documents;
    for (const domain::Task& task : tasks) {
        documents.push_back(Harness::taskDocument(task, kServerSeconds));
    }
    return app_logic::BackgroundWidgetRefreshLogic::collectionInput(
               kWorkspace, sync::SyncCollection::tasks, {}, std::move(documents),
               kReceivedAtMilliseconds)
        .value();
}

// Keeps the order of the tasks, so comparing the result checks the order as well as the ids.
std::vector<std::string> idsOf(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// A background refresh's process opening the account database of "u1" that the application
// (LocalAccountFixture) holds open: a second connection to the same file, with fetchers that
// answer the harness's documents through the fake remote source.
class BackgroundWidgetDatabaseSessionTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed. Work on other threads may still use them,
    // so it is finished first; then whatever still sleeps on the refresh clock, such as the
    // 60-second wait of the last test, is cancelled.
    void TearDown() override {
        runtime::finishOffloadedWork();
        refreshClock_->cancelSleepers();
    }

    // Returned by value, so a test can change the manifest or the bundle of one environment
    // without affecting the next. The clock is the one part that all of them share.
    [[nodiscard]] persistence::AccountDatabaseEnvironment environment() const {
        return persistence::testing::accountDatabaseTestEnvironment(account_.file("unused"),
                                                                    extensionClock_);
    }

    // Taken from the file the application has open, so that opening the same user here reaches the
    // same database.
    [[nodiscard]] std::filesystem::path directory() const {
        return account_.database().database.fileURL().parent_path();
    }

    // The callbacks capture `this`, so the fixture must outlive the session. They read `current_`,
    // `userDocument_` and `serverName_` when called, which lets a test change these after opening.
    // `scope_` is read here instead, so a replacement has to be in place before this call.
    [[nodiscard]] QCoro::Task<std::optional<BackgroundWidgetRefreshSession>> opening(
        std::string userID, std::optional<std::filesystem::path> directory,
        persistence::AccountDatabaseEnvironment environment) {
        return BackgroundWidgetDatabaseSession::open(
            domain::UserId{std::move(userID)}, scope_,
            [this](runtime::CancellationToken) { return fetchUser(); },
            [this](domain::WorkspaceId workspaceID, runtime::CancellationToken) {
                return fetchWorkspace(std::move(workspaceID));
            },
            [this](domain::WorkspaceId workspaceID, sync::SyncCollection collection,
                   std::optional<sync::SyncCursor> cursor, runtime::CancellationToken) {
                return fetchCollection(std::move(workspaceID), collection, std::move(cursor));
            },
            [this] {
                // Counted so that a test can tell whether a guard got as far as asking.
                ++currentChecks_;
                return current_;
            },
            std::move(directory), std::move(environment));
    }

    [[nodiscard]] BackgroundWidgetRefreshSession openSession() {
        auto session =
            runtime::runToCompletion(opening(testing::kUserID, directory(), environment()));
        // Opening gives an empty optional when the user has no database file. Throwing ends the
        // test here instead of dereferencing an empty optional.
        if (!session) {
            throw std::runtime_error("no session");
        }
        return *std::move(session);
    }

    // The rows the application's connection reads now, of every table the session writes.
    [[nodiscard]] RowCounts rowCounts() const {
        return account_.database().database.pool()->read([](persistence::SqlConnection& reader) {
            // A single statement counts all the tables, so the numbers belong to one state of the
            // file. A SELECT without a FROM yields exactly one row, which is why `row` is used
            // below without a check. The column aliases have to match the names in the loop.
            const auto row = reader.fetchOne(
                "SELECT (SELECT COUNT(*) FROM tasks) AS tasks, (SELECT COUNT(*) FROM lists) AS "
                "lists, (SELECT COUNT(*) FROM firestore_raw_documents) AS raw_documents, (SELECT "
                "COUNT(*) FROM sync_cursors) AS cursors, (SELECT COUNT(*) FROM workspaces) AS "
                "workspaces, (SELECT COUNT(*) FROM user_workspace_access) AS access");
            RowCounts counts;
            for (const char* column :
                 {"tasks", "lists", "raw_documents", "cursors", "workspaces", "access"}) {
                counts[column] = std::get<std::int64_t>(row->value(column).value);
            }
            return counts;
        });
    }

    // Asks the application's driver, not the session, so it shows what the session's writes mean
    // to the other connection.
    [[nodiscard]] std::vector<std::string> accessibleWorkspaces() const {
        std::vector<std::string> ids;
        for (const auto& row : account_.database().driver->readUserWorkspaceAccess(
                 domain::UserId{testing::kUserID})) {
            ids.push_back(row.workspaceId.value);
        }
        return ids;
    }

    // The hook runs after the session has asked for the document and before it gets the answer,
    // which is where a test can change the conditions in the middle of a refresh. The document is
    // copied out, so one `userDocument_` can answer several fetches.
    QCoro::Task<RemoteDocumentSnapshot> fetchUser() {
        ++userFetches_;
        if (whileFetchingUser_) {
            whileFetchingUser_();
        }
        co_return RemoteDocumentSnapshot(userDocument_);
    }

    // Uses the name that `serverName_` holds at the time of the fetch. The server time is later
    // than that of the stored documents, so the answer counts as newer than what the account has.
    QCoro::Task<RemoteDocumentSnapshot> fetchWorkspace(domain::WorkspaceId workspaceID) {
        co_return Harness::workspaceDocument(workspaceNamed(workspaceID.value, serverName_),
                                             kServerSeconds);
    }

    QCoro::Task<std::vector<RemoteDocumentSnapshot>> fetchCollection(
        domain::WorkspaceId workspaceID, sync::SyncCollection collection,
        std::optional<sync::SyncCursor> cursor) {
        auto reading = source_.readCollectionPage(workspaceID.value, collection, std::move(cursor),
                                                  kPageSize, false);
        // Passes on the documents alone; whether the page was the last one does not reach the
        // session.
        co_return (co_await std::move(reading)).documents;
    }

    // Each test starts with the list "l1" and the task "t1" stored, besides whatever it joins or
    // writes itself.
    testing::LocalAccountFixture account_{{listOf("l1", "a")}, {testTask("t1", "l1", "a")}};
    // Read by the extension's openings on worker threads, so never moved.
    std::shared_ptr<runtime::FakeClock> extensionClock_ =
        std::make_shared<runtime::FakeClock>(1'700'000'000'000);
    // Kept apart from the extension's clock because its sleepers are cancelled in TearDown. No
    // test advances it, so a sleep on it does not run out by itself.
    std::shared_ptr<runtime::FakeClock> refreshClock_ =
        std::make_shared<runtime::FakeClock>(1'700'000'000'000);
    std::shared_ptr<BackgroundWidgetWriteScope> scope_ =
        std::make_shared<BackgroundWidgetWriteScope>();
    app_logic::testing::FakeInitialSyncRemoteSource source_;
    bool current_ = true;
    int currentChecks_ = 0;
    RemoteDocumentSnapshot userDocument_ = Harness::userDocument({testing::kWorkspaceID});
    int userFetches_ = 0;
    std::function<void()> whileFetchingUser_;
    std::string serverName_ = "Home";
};

// Opening can end without a session in two ways: an empty optional for a user whose file does not
// exist, and a thrown WidgetDatabaseOpenError for a schema or a location it does not accept. The
// last check holds that asking for "u2" did not create a file either.
TEST_F(BackgroundWidgetDatabaseSessionTest, OpensOnlyAnExistingDatabaseOfTheShippedSchema) {
    using persistence::WidgetDatabaseOpenError;
    struct Case {
        const char* name;
        std::string userID;
        bool withDirectory;
        std::function<void(persistence::AccountDatabaseEnvironment&)> change;
        std::optional<WidgetDatabaseOpenError> error;
    };
    const std::vector<Case> cases{
        {"a user without a database file", "u2", true, {}, std::nullopt},
        {"a file with another migration history", testing::kUserID, true,
         [](persistence::AccountDatabaseEnvironment& environment) {
             // The capture copies the old loader before the assignment replaces it. Calling
             // `environment.loadManifest` from inside the new lambda would make it call itself
             // without end.
             environment.loadManifest = [load = environment.loadManifest] {
                 auto manifest = load();
                 // Takes the version after the last one, so the manifest expects one migration
                 // more than the file has recorded. The session must report this and not migrate a
                 // file that the application owns.
                 manifest.push_back({.version = manifest.back().version + 1,
                                     .name = "0099_later",
                                     .checksum = "later",
                                     .sql = "CREATE TABLE later (id TEXT)"});
                 return manifest;
             };
         },
         WidgetDatabaseOpenError::schemaMismatch},
        {"no directory and a bundle without a group", testing::kUserID, false,
         [](persistence::AccountDatabaseEnvironment& environment) { environment.bundle = {}; },
         WidgetDatabaseOpenError::appGroupUnavailable},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh environment for each row, so that one row's change does not carry over into the
        // next.
        auto environment = this->environment();
        if (each.change) {
            each.change(environment);
        }
        std::optional<WidgetDatabaseOpenError> error;
        std::optional<BackgroundWidgetRefreshSession> session;
        try {
            // Without a directory the location has to come from the environment's bundle, which
            // the last row leaves empty.
            session = runtime::runToCompletion(
                opening(each.userID, each.withDirectory ? std::optional(directory()) : std::nullopt,
                        std::move(environment)));
        } catch (WidgetDatabaseOpenError thrown) {
            error = thrown;
        }

        EXPECT_EQ(error, each.error);
        EXPECT_FALSE(session.has_value());
    }
    EXPECT_FALSE(std::filesystem::exists(directory() / local_db::createAccountDatabaseName("u2")));
}

TEST_F(BackgroundWidgetDatabaseSessionTest, ApplyWorkspaceTellsWhetherTheStoredDocumentChanged) {
    auto session = openSession();
    const auto renamed =
        workspaceInput(workspaceNamed(testing::kWorkspaceID, "Renamed"), kServerSeconds);
    struct Step {
        const char* name;
        local_db::ApplyLocalWorkspaceSnapshotInput input;
        bool changed;
    };
    // The steps share one session and run in order, so each is judged against what the one before
    // stored: "Renamed" is new, the identical input changes nothing, and "Renamed again", one
    // second later, changes the document once more. The last step stores a workspace for the first
    // time, which counts as a change too.
    const std::vector<Step> steps{
        {"another payload than the stored one", renamed, true},
        {"the same input again", renamed, false},
        {"another tagged payload",
         workspaceInput(workspaceNamed(testing::kWorkspaceID, "Renamed again"), kServerSeconds + 1),
         true},
        {"a workspace never stored", workspaceInput(workspaceNamed("w2", "Other"), kServerSeconds),
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(runtime::runToCompletion(session.applyWorkspace(step.input, {})), step.changed);
    }

    // Read through the application's driver: the later write of "w2" left the name of "w1" alone.
    EXPECT_EQ(account_.database().driver->readWorkspace(kWorkspace)->name.value, "Renamed again");
    runtime::runToCompletion(session.close());
}

TEST_F(BackgroundWidgetDatabaseSessionTest, AfterCloseNothingIsReadOrWritten) {
    auto session = openSession();
    // Counted while the session is still open, so the comparison below also covers the close
    // itself.
    const RowCounts before = rowCounts();

    runtime::runToCompletion(session.close());

    EXPECT_TRUE(endsCancelled(session.progress(kWorkspace, sync::SyncCollection::tasks, {})));
    EXPECT_TRUE(endsCancelled(session.applyWorkspace(
        workspaceInput(workspaceNamed(testing::kWorkspaceID, "Renamed"), kServerSeconds), {})));
    EXPECT_TRUE(endsCancelled(session.applyCollection(tasksPage({testTask("t9", "l1", "b")}), {})));
    EXPECT_TRUE(endsCancelled(session.refreshMemberships(kReceivedAtMilliseconds, {})));
    // Shows that refreshMemberships stopped before its fetch, not merely before its write.
    EXPECT_EQ(userFetches_, 0);
    EXPECT_EQ(rowCounts(), before);
    // The scope is shared, so the close also refuses anyone else who checks it.
    EXPECT_THROW(scope_->check(), runtime::CancellationError);
    // Closing again ends quietly.
    runtime::runToCompletion(session.close());
}

// Each row breaks one of three conditions, the token, `isCurrent` or the scope, and keeps the
// other two, so a refusal can be traced to that one. All four operations must refuse alike,
// without a fetch and without a new row.
TEST_F(BackgroundWidgetDatabaseSessionTest, EveryGuardRefusesBeforeTheDatabase) {
    struct Case {
        const char* name;
        bool cancelled;
        bool current;
        bool scopeValid;
        // Whether `isCurrent` is asked: the token comes first.
        bool asksCurrent;
    };
    const Case cases[] = {
        {"a cancelled run", true, true, true, false},
        {"a refresh no longer current", false, false, true, true},
        {"an invalidated scope", false, true, false, true},
    };
    const RowCounts before = rowCounts();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Closing the previous row's session invalidated its scope. The new one must be set before
        // openSession(), which hands it to the session.
        scope_ = std::make_shared<BackgroundWidgetWriteScope>();
        auto session = openSession();
        runtime::CancellationSource run;
        if (each.cancelled) {
            run.cancel();
        }
        // The conditions are broken only now, after the opening, so that the refusals come from
        // the operations and not from a session that could not be opened.
        current_ = each.current;
        if (!each.scopeValid) {
            scope_->invalidate();
        }
        // Drops whatever the opening may have asked, so that the count covers the four operations
        // alone.
        currentChecks_ = 0;

        EXPECT_TRUE(
            endsCancelled(session.progress(kWorkspace, sync::SyncCollection::tasks, run.token())));
        EXPECT_TRUE(endsCancelled(session.applyWorkspace(
            workspaceInput(workspaceNamed(testing::kWorkspaceID, "Renamed"), kServerSeconds),
            run.token())));
        EXPECT_TRUE(endsCancelled(
            session.applyCollection(tasksPage({testTask("t9", "l1", "b")}), run.token())));
        EXPECT_TRUE(
            endsCancelled(session.refreshMemberships(kReceivedAtMilliseconds, run.token())));

        // With a cancelled token the count stays at 0 over all four operations. With an
        // invalidated scope it rises, so a bad scope does not spare the session from asking
        // `isCurrent`.
        EXPECT_EQ(currentChecks_ > 0, each.asksCurrent);
        EXPECT_EQ(userFetches_, 0);
        EXPECT_EQ(rowCounts(), before);
        // The callback reads this flag for the next row's session too, which has to open as
        // current.
        current_ = true;
        runtime::runToCompletion(session.close());
    }
}

TEST_F(BackgroundWidgetDatabaseSessionTest, AnInvalidationFromAnotherThreadRefusesAWaitingWrite) {
    auto session = openSession();
    // Counted before the other thread takes the write lock, as the state to which the refused
    // write must leave the file.
    const RowCounts before = rowCounts();
    std::promise<void> held;
    std::promise<void> release;
    // The application holds the file's write lock, so the session's write cannot begin before the
    // scope is invalidated.
    std::thread application([&] {
        account_.database().database.pool()->write([&](persistence::SqlConnection&) {
            // Set from inside the write, so once the test has waited for it the lock is known to
            // be held.
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();

    // A QCoro task starts running when it is called, so the write is already on its way while the
    // lock is held. Its outcome is collected only when the task is awaited below.
    auto applying = session.applyCollection(tasksPage({testTask("t9", "l1", "b")}), {});
    std::thread owner([this] { scope_->invalidate(); });
    // Joining before the release fixes the order: the scope is invalid by the time the lock
    // becomes free, so the write finds it so however the threads are scheduled.
    owner.join();
    release.set_value();
    application.join();

    // The refusal surfaces here as a cancellation, although the page was handed over while the
    // scope was still valid.
    EXPECT_TRUE(endsCancelled(std::move(applying)));
    EXPECT_EQ(rowCounts(), before);
    EXPECT_FALSE(account_.storedTask("t9").has_value());
    runtime::runToCompletion(session.close());
}

// With a valid scope, a failing read or write reaches the caller as the store's own error. Were it
// turned into a cancellation, a broken database would look like a refresh that was merely called
// off.
TEST_F(BackgroundWidgetDatabaseSessionTest, AStoreThatFailsKeepsItsOwnErrorsWhileTheScopeHolds) {
    auto session = openSession();
    const RowCounts before = rowCounts();
    // Renaming puts the table out of reach without touching its rows, so renaming it back restores
    // the account as it was.
    const auto renameCursors = [this](const char* from, const char* to) {
        account_.database().database.pool()->write([&](persistence::SqlConnection& writer) {
            writer.execute(std::string("ALTER TABLE ") + from + " RENAME TO " + to);
        });
    };
    // The application's connection takes the progress table away under the session.
    renameCursors("sync_cursors", "sync_cursors_away");

    try {
        (void)runtime::runToCompletion(
            session.progress(kWorkspace, sync::SyncCollection::tasks, {}));
        // Reached only if the read returns normally; without it a call that does not throw would
        // pass unnoticed.
        ADD_FAILURE() << "the progress was read";
    } catch (const local_db::LocalSyncReadError& error) {
        EXPECT_EQ(error.code(), "LOCAL_SYNC_QUERY_FAILED");
    }
    try {
        runtime::runToCompletion(
            session.applyCollection(tasksPage({testTask("t9", "l1", "b")}), {}));
        ADD_FAILURE() << "the page was written";
    } catch (const local_db::LocalSyncWriteError& error) {
        // The page needs the missing table as well as the tasks table. The write fails as a whole,
        // and the checks below find neither "t9" nor any other new row.
        EXPECT_EQ(error.code(), "LOCAL_SYNC_TRANSACTION_FAILED");
    }

    // A store error does not invalidate the scope; a close or an explicit invalidation does.
    EXPECT_NO_THROW(scope_->check());
    // rowCounts() reads sync_cursors itself, so the table must have its old name back before the
    // counts are compared.
    renameCursors("sync_cursors_away", "sync_cursors");
    EXPECT_EQ(rowCounts(), before);
    EXPECT_FALSE(account_.storedTask("t9").has_value());
    runtime::runToCompletion(session.close());
}

TEST_F(BackgroundWidgetDatabaseSessionTest, RefreshMembershipsTellsWhetherTheUserLostAWorkspace) {
    // The account has "w1" and "w2", while the user document below names only "w1". The first
    // refresh therefore drops the access to "w2" together with its stored workspace and returns
    // true; the second finds nothing more to drop and returns false.
    account_.joinWorkspace("w2", {listOf("l2", "a", "w2")}, {});
    auto session = openSession();
    userDocument_ = Harness::userDocument({testing::kWorkspaceID});

    EXPECT_TRUE(runtime::runToCompletion(session.refreshMemberships(kReceivedAtMilliseconds, {})));
    EXPECT_EQ(accessibleWorkspaces(), std::vector<std::string>{testing::kWorkspaceID});
    EXPECT_FALSE(account_.database().driver->readWorkspace(domain::WorkspaceId{"w2"}).has_value());
    EXPECT_FALSE(runtime::runToCompletion(session.refreshMemberships(kReceivedAtMilliseconds, {})));

    // Both refused documents name "w3", so accepting either could show as an added access row.
    // This one loses its data and cannot be parsed; the other is well formed but marked as coming
    // from the cache, and both are refused for the same reason.
    RemoteDocumentSnapshot unreadable = Harness::userDocument({testing::kWorkspaceID, "w3"});
    unreadable.data = {};
    const std::pair<const char*, RemoteDocumentSnapshot> refused[] = {
        {"a document that does not parse", unreadable},
        {"a document from the cache", Harness::userDocument({testing::kWorkspaceID, "w3"}, true)},
    };
    // Counted after "w2" is gone, so that its removal does not disturb the comparison.
    const RowCounts before = rowCounts();
    for (const auto& [name, document] : refused) {
        SCOPED_TRACE(name);
        userDocument_ = document;
        try {
            runtime::runToCompletion(session.refreshMemberships(kReceivedAtMilliseconds, {}));
            ADD_FAILURE() << "the document was taken";
        } catch (const app_logic::InitialAccountSyncError& error) {
            EXPECT_EQ(error.reason, app_logic::InitialAccountSyncError::Reason::invalidDocument);
        }
    }
    EXPECT_EQ(rowCounts(), before);
    runtime::runToCompletion(session.close());
}

TEST_F(BackgroundWidgetDatabaseSessionTest, RefreshMembershipsGuardsAgainAfterTheFetch) {
    account_.joinWorkspace("w2", {listOf("l2", "a", "w2")}, {});
    auto session = openSession();
    userDocument_ = Harness::userDocument({testing::kWorkspaceID});
    // The flag falls during the fetch, when the check before it has already passed. Only a check
    // made after the answer arrives can still refuse the write.
    whileFetchingUser_ = [this] { current_ = false; };

    EXPECT_TRUE(endsCancelled(session.refreshMemberships(kReceivedAtMilliseconds, {})));

    // One fetch shows that the refusal came after it. "w2" stays accessible although the fetched
    // document no longer names it, because that document was never applied.
    EXPECT_EQ(userFetches_, 1);
    EXPECT_EQ(accessibleWorkspaces(), (std::vector<std::string>{testing::kWorkspaceID, "w2"}));
    runtime::runToCompletion(session.close());
}

TEST_F(BackgroundWidgetDatabaseSessionTest, ARefreshStoresOnePageTheApplicationReadsOnTheSignal) {
    serverName_ = "Home from the server";
    // One list and two tasks wait on the fake server, each collection in a single last page. All
    // are dated later than the stored documents.
    source_.state->pages[{testing::kWorkspaceID, sync::SyncCollection::lists}].push_back(
        app_logic::RemoteCollectionPage{
            .documents = {Harness::listDocument(listOf("l2", "b"), kServerSeconds)},
            .isLastPage = true});
    source_.state->pages[{testing::kWorkspaceID, sync::SyncCollection::tasks}].push_back(
        app_logic::RemoteCollectionPage{
            .documents = {Harness::taskDocument(testTask("t5", "l1", "b"), kServerSeconds),
                          Harness::taskDocument(testTask("t6", "l1", "c"), kServerSeconds + 1)},
            .isLastPage = true});
    app_logic::BackgroundWidgetRefresh refresh;

    // Here the refresh opens the session itself through the fifth argument. The last one sleeps 60
    // seconds on a clock that nobody advances, so the run has to end by finishing its work.
    const auto report = runtime::runToCompletion(refresh.run(
        kWorkspace, testing::kUserID, true, [] { return true; },
        [this] { return opening(testing::kUserID, directory(), environment()); },
        [] { return kReceivedAtMilliseconds; },
        [clock = refreshClock_](runtime::CancellationToken token) {
            return clock->sleep(clock->nowMilliseconds() + 60'000, std::move(token));
        }));

    // The 1 and the 2 equal the numbers of list and task documents queued above.
    EXPECT_EQ(report, (app_logic::BackgroundWidgetRefreshReport{
                          app_logic::BackgroundWidgetRefreshResult::newData, 1, 2}));
    // The run leaves the scope invalid by itself; the test has no session to close.
    EXPECT_THROW(scope_->check(), runtime::CancellationError);
    // Reads the controller's state anew on each call. std::get throws if that state is not the
    // ready one, which fails the test.
    const auto ready = [this] {
        return std::get<local_db::LocalReadyTaskListState>(
            account_.controller()->state().local.value);
    };
    const auto listTasks =
        account_.controller()->observeVisibleListTasks(domain::ListId{"l1"}, std::nullopt, false);
    ASSERT_TRUE(listTasks.has_value());
    std::atomic<int> listTaskChanges = 0;
    const auto subscription = listTasks->subscribe([&listTaskChanges] { ++listTaskChanges; });
    runtime::runUntilIdle();
    // The new rows are already in the file, but they were written on another connection, so the
    // application still shows one list and the subscription stays silent even after the event loop
    // has run.
    EXPECT_EQ(ready().lists.size(), 1U);
    EXPECT_EQ(listTaskChanges, 0);

    // This signal is what makes the application read its file again.
    account_.database().driver->invalidateExternalChanges();

    // Checked without running the event loop: the subscriber is told, once, by the time the signal
    // call returns. The controller's state follows later, which is why it is awaited with runUntil
    // below.
    EXPECT_EQ(listTaskChanges, 1);
    EXPECT_EQ(idsOf(listTasks->reader().value()), (std::vector<std::string>{"t1", "t5", "t6"}));
    EXPECT_TRUE(runtime::runUntil([&] {
        return ready().lists.size() == 2 && ready().workspace.name == "Home from the server";
    }));
    // The callback refers to the local counter, so the subscription ends before the counter goes
    // out of scope.
    subscription.unsubscribe();
}

}  // namespace quorla::app_composition::background_widget_database_session_test
