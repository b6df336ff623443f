// The initial sync over the real cloud reader: FirebaseAdapters' document client and sync source
// reading the cloud peer, AppLogic's sync and the account database of Persistence.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "AppLogic/LocalRepository/OffloadedInitialSyncStores.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"
#include "FirebaseAdapters/testing/CapturedLog.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "FirebaseAdapters/testing/FakeIDTokenProvider.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::integration {
namespace {

using app_logic::testing::InitialAccountSyncHarness;
using app_logic::testing::testList;
using app_logic::testing::testTask;
using firebase_adapters::testing::peerFields;
using Strings = std::vector<std::string>;

// Fills both maintenance ports of the sync. It ends at once, so those ports add no work of their
// own to a test.
QCoro::Task<void> noCloudMaintenance(app_logic::WorkspaceMaintenanceSnapshot,
                                     runtime::CancellationToken) {
    co_return;
}

// Keeps one peer for the suite and builds a new database, client and sync for each test. A test
// puts documents on the peer first, then starts sync_, and reads the outcome from the local
// database through taskIDs.
class CloudSyncFlowTest : public ::testing::Test {
protected:
    // A null peer_ means the start failed. SetUp then prints failure_ for each test of the suite.
    static void SetUpTestSuite() { peer_ = firebase_adapters::testing::startCloudPeer(failure_); }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        // A fatal failure here leaves SetUp early and skips the test body, but GoogleTest still
        // calls TearDown. That is why TearDown checks sync_ and session_ before using them.
        ASSERT_NE(peer_, nullptr) << failure_;
        // This calls reset on the peer itself, which goes on running. Writing peer_.reset() would
        // destroy the peer and leave the remaining tests without one.
        peer_->reset();
        // Drives the event loop until the database is open, so the repositories taken from the
        // session below exist. The optional is needed because a session can only be had from this
        // opening.
        session_.emplace(runtime::runToCompletion(persistence::AccountDatabaseSession::open(
            "u1", std::nullopt,
            persistence::testing::accountDatabaseTestEnvironment(folder_.file("containers"),
                                                                 clock_),
            &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument)));
        // Reads the same repository that the sync below writes to, so taskIDs shows what was
        // really stored and not what the peer holds.
        store_ = std::make_shared<local_db::RepositorySyncStore>(session_->initialSyncRepository);
        // The client is handed the clock object and not the shared pointer, so it gets no share in
        // its ownership. clock_ is declared before sync_, which holds the source, and so it is
        // destroyed after it.
        auto client = std::make_shared<firebase_adapters::CloudDocumentClient>(
            peer_->config(),
            firebase_adapters::CloudDocumentCredentials{.idTokenProvider = tokens_,
                                                        .isSignedIn = [] { return true; }},
            *clock_);
        const firebase_adapters::FirestoreSyncSource source(
            std::make_shared<firebase_adapters::FirebaseFirestoreSyncTransport>(std::move(client)),
            *clock_);
        // Both clocks are the same fake one, which stands still unless a test moves it. A delay
        // that waits on it therefore does not end by itself during a test.
        sync_ = app_logic::InitialAccountSync::create({
            .source = source.makeInitialSyncRemoteBridge(),
            .store = std::make_shared<
                app_logic::OffloadedLocalInitialSyncStore<local_db::LocalInitialSyncRepository>>(
                session_->initialSyncRepository),
            .clock = clock_,
            .retryClock = clock_,
            .attachmentCacheEvictions = std::make_shared<app_logic::testing::FakeEvictionEffects>(),
            .workspaceArtifacts = std::make_shared<app_logic::testing::FakeArtifactCleanup>(),
            .userConfigStore = nullptr,
            .observeRecurrenceRepair = &noCloudMaintenance,
            .purgeExpiredCompletedTasks = &noCloudMaintenance,
            .onUserConfigError = [](app_logic::InitialSyncRemoteError) -> QCoro::Task<void> {
                co_return;
            },
            .onError = [](app_logic::InitialAccountSyncError) -> QCoro::Task<void> { co_return; },
        });
    }

    // The order matters: stop the sync so it starts nothing new, let the event loop deliver what
    // is already queued, wait for the offloaded database work, and only then close the session
    // that this work uses.
    void TearDown() override {
        if (sync_) {
            sync_->stop();
        }
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        if (session_) {
            session_->close();
        }
    }

    // Stores `document` on the peer at its path.
    static void put(const app_logic::RemoteDocumentSnapshot& document,
                    nlohmann::json extraFields = nlohmann::json::object()) {
        // The extra fields are merged last, so an extra field with the name of a converted one
        // replaces it.
        auto fields = peerFields(document.data);
        fields.update(extraFields);
        peer_->putDocument(document.documentPath, fields);
    }

    // The ids of the list's tasks in display order.
    [[nodiscard]] Strings taskIDs(const std::string& listID) const {
        const auto state =
            store_
                ->observeInitialTaskList(domain::UserId{"u1"}, domain::ListId{listID},
                                         domain::WorkspaceId{"w1"})
                .reader();
        Strings ids;
        // A failed read and a list that is not ready both give an empty result. A caller can thus
        // poll this method while the sync is still running, but an empty result alone does not
        // prove that the list has no tasks.
        if (!state) {
            return ids;
        }
        if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value)) {
            for (const domain::Task& task : ready->tasks) {
                ids.push_back(task.id.value);
            }
        }
        return ids;
    }

    static inline std::unique_ptr<firebase_adapters::testing::CloudPeer> peer_;
    static inline std::string failure_;

    // Declared first and so destroyed last: the database files must outlast the session and the
    // sync that use them.
    persistence::testing::TemporaryDatabaseFolder folder_;
    std::shared_ptr<runtime::FakeClock> clock_ =
        std::make_shared<runtime::FakeClock>(1'700'000'000'000);
    std::shared_ptr<firebase_adapters::testing::FakeIDTokenProvider> tokens_ =
        std::make_shared<firebase_adapters::testing::FakeIDTokenProvider>();
    std::optional<persistence::AccountDatabaseSession> session_;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store_;
    std::shared_ptr<app_logic::InitialAccountSync> sync_;
};

// One unusable document must cost neither the rest of its page nor the listener that follows: the
// sync succeeds, t3 is missing from the list, and a single log entry names its path.
TEST_F(CloudSyncFlowTest, ATaskThatDoesNotConvertIsReportedAndTheOthersAreStored) {
    put(InitialAccountSyncHarness::userDocument({"w1"}));
    put(InitialAccountSyncHarness::workspaceDocument("w1"));
    put(InitialAccountSyncHarness::listDocument(testList("l1", "a"), 1700000400));
    const Strings orderKeys = {"a", "b", "c", "d", "e", "f"};
    // Index 0 gives t1 with order key "a" and update second 1700000500, and index 5 gives t6 with
    // "f" and 1700000505. The order keys and the times rise together, and t3 lies in the middle,
    // so documents on both sides of it are tested.
    for (std::size_t index = 0; index < orderKeys.size(); ++index) {
        const auto id = "t" + std::to_string(index + 1);
        const auto document = InitialAccountSyncHarness::taskDocument(
            testTask(id, "l1", orderKeys[index]), 1700000500 + static_cast<std::int64_t>(index));
        if (id == "t3") {
            // Except for this added geo point, t3 is built just like the others, so the geo point
            // alone is what keeps it from converting.
            put(document,
                {{"where", {{"geoPointValue", {{"latitude", 1.5}, {"longitude", 2.5}}}}}});
        } else {
            put(document);
        }
    }
    // Created before the sync starts, so that entries written during the first page are captured.
    firebase_adapters::testing::CapturedLog log;

    const auto result = runtime::runToCompletion(sync_->start(domain::UserId{"u1"}));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(taskIDs("l1"), (Strings{"t1", "t2", "t4", "t5", "t6"}));
    const auto entries = log.entries();
    // Exactly one entry also shows that t3 is not reported again and that the five other tasks
    // cause no report.
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].category, "quorla.cloud-documents");
    EXPECT_NE(entries[0].message.find("/documents/workspaces/w1/tasks/t3: "), std::string::npos)
        << entries[0].message;

    // The live listener goes on after the page.
    put(InitialAccountSyncHarness::taskDocument(testTask("t7", "l1", "g"), 1700000600));
    // The change reaches the database some time after put returns, so the event loop has to run
    // until the sixth id appears. The five stored tasks plus t7 make six, as t3 still does not
    // count.
    EXPECT_TRUE(runtime::runUntil([&] { return taskIDs("l1").size() == 6; }));
    EXPECT_EQ(taskIDs("l1"), (Strings{"t1", "t2", "t4", "t5", "t6", "t7"}));
}

}  // namespace
}  // namespace quorla::integration
