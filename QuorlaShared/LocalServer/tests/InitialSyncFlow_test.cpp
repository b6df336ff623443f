// The client's initial account sync from the local server into a real account database, over the
// client's own document adapters.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Domain/Task/TaskComments.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalAccountSync.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

namespace adapters = firebase_adapters;
using Counts = std::map<std::string, int>;

// The client's transport, counting the snapshots from the server each listener raises by path.
class CountingQuery final : public adapters::FirestoreSyncQuery {
public:
    // The path is the one the query started from and serves as the key of its count. The map is
    // shared with the transport and its other wrappers, so all of them add to the same totals.
    CountingQuery(std::unique_ptr<adapters::FirestoreSyncQuery> inner, std::string path,
                  std::shared_ptr<Counts> counts)
        : inner_(std::move(inner)), path_(std::move(path)), counts_(std::move(counts)) {}

    // Each step that narrows a query returns a new object, which has to be wrapped again; a step
    // that returned the inner query as it is would drop the counting for the listener added at the
    // end.
    std::unique_ptr<adapters::FirestoreSyncQuery> whereField(std::string field,
                                                             std::string value) const override {
        return wrap(inner_->whereField(std::move(field), std::move(value)));
    }
    std::unique_ptr<adapters::FirestoreSyncQuery> orderBy(std::string field) const override {
        return wrap(inner_->orderBy(std::move(field)));
    }
    std::unique_ptr<adapters::FirestoreSyncQuery> orderByDocumentId() const override {
        return wrap(inner_->orderByDocumentId());
    }
    std::unique_ptr<adapters::FirestoreSyncQuery> startAfter(
        adapters::FirestoreSyncCursor cursor) const override {
        return wrap(inner_->startAfter(std::move(cursor)));
    }
    std::unique_ptr<adapters::FirestoreSyncQuery> limit(std::int64_t count) const override {
        return wrap(inner_->limit(count));
    }
    QCoro::Task<adapters::FirestoreSyncQuerySnapshot> getDocumentsFromServer(
        runtime::CancellationToken cancellation) const override {
        // A one-time read passes through uncounted, since the totals are about listeners only. The
        // pages that a sync fetches this way therefore do not disturb them.
        return inner_->getDocumentsFromServer(std::move(cancellation));
    }
    std::unique_ptr<adapters::FirestoreSyncListenerRegistration> addSnapshotListener(
        adapters::FirestoreSyncQueryListener listener) const override {
        // The callback holds its own copy of the path and a share of the map, so it stays valid
        // when this query object is destroyed before the listener reports.
        return inner_->addSnapshotListener(
            [listener = std::move(listener), path = path_, counts = counts_](auto result) {
                // Errors and snapshots from the cache are passed on but not counted. The check has
                // to come before the call below, which moves the result away.
                if (result && !result->fromCache) {
                    ++(*counts)[path];
                }
                listener(std::move(result));
            });
    }

private:
    std::unique_ptr<adapters::FirestoreSyncQuery> wrap(
        std::unique_ptr<adapters::FirestoreSyncQuery> query) const {
        return std::make_unique<CountingQuery>(std::move(query), path_, counts_);
    }

    std::unique_ptr<adapters::FirestoreSyncQuery> inner_;
    std::string path_;
    std::shared_ptr<Counts> counts_;
};

// The same counting for a single document: both ways of reading it pass through uncounted, and
// only its listener adds to the total of its path.
class CountingReference final : public adapters::FirestoreSyncDocumentReference {
public:
    CountingReference(std::unique_ptr<adapters::FirestoreSyncDocumentReference> inner,
                      std::string path, std::shared_ptr<Counts> counts)
        : inner_(std::move(inner)), path_(std::move(path)), counts_(std::move(counts)) {}

    QCoro::Task<adapters::FirestoreSyncDocumentSnapshot> getDocumentFromServer(
        runtime::CancellationToken cancellation) const override {
        return inner_->getDocumentFromServer(std::move(cancellation));
    }
    QCoro::Task<adapters::FirestoreSyncDocumentSnapshot> readDocumentFromServer(
        runtime::CancellationToken cancellation) const override {
        return inner_->readDocumentFromServer(std::move(cancellation));
    }
    std::unique_ptr<adapters::FirestoreSyncListenerRegistration> addSnapshotListener(
        adapters::FirestoreSyncDocumentListener listener) const override {
        return inner_->addSnapshotListener(
            [listener = std::move(listener), path = path_, counts = counts_](auto result) {
                if (result && !result->fromCache) {
                    ++(*counts)[path];
                }
                listener(std::move(result));
            });
    }

private:
    std::unique_ptr<adapters::FirestoreSyncDocumentReference> inner_;
    std::string path_;
    std::shared_ptr<Counts> counts_;
};

// Stands in for the client's transport. Every query and document reference it hands out is a
// counting one, so the sync code under test runs unchanged while the test reads the totals.
class CountingTransport final : public adapters::FirestoreSyncTransport {
public:
    explicit CountingTransport(std::shared_ptr<const adapters::FirestoreSyncTransport> inner)
        : inner_(std::move(inner)) {}

    std::unique_ptr<adapters::FirestoreSyncDocumentReference> document(
        std::string path) const override {
        // The path is used twice among the arguments of one call, whose order of evaluation is not
        // fixed, so it is copied and not moved.
        return std::make_unique<CountingReference>(inner_->document(path), path, counts);
    }
    std::unique_ptr<adapters::FirestoreSyncQuery> collection(std::string path) const override {
        return std::make_unique<CountingQuery>(inner_->collection(path), path, counts);
    }

    // Public so that the test can read it. A path gets an entry only with its first counted
    // snapshot, so an absent key means that no listener there has reported from the server.
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();

private:
    std::shared_ptr<const adapters::FirestoreSyncTransport> inner_;
};

std::vector<std::string> taskIds(int count) {
    std::vector<std::string> ids;
    for (int index = 0; index < count; ++index) {
        char id[16];
        // Padding to five digits makes the order of the texts the order of the numbers: for a
        // count of 250 the ids run from t00000 to t00249.
        std::snprintf(id, sizeof id, "t%05d", index);
        ids.emplace_back(id);
    }
    return ids;
}

TEST(InitialSyncFlowTest, ABootstrappedAccountPagesEveryTaskFromTheProgramIntoTheAccountDatabase) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::filesystem::path root = home.path().toStdString();
    const testing::LocalServerProcess::Options options{
        .home = root / "home", .dataFolder = root / "data", .keepsItsPorts = true};
    auto server = std::make_unique<testing::LocalServerProcess>(options);
    // The ports are read while the first server runs. The client is configured with them once and
    // never again, so the second server has to come up on the same ones.
    const auto port = server->port();
    const auto documentsPort = server->documentsPort();
    const auto restarted = server->onTheSamePorts(options);
    testing::LocalServerClient client(testing::clientCloudConfig(port, documentsPort),
                                      testing::taskAppHost(port));
    const auto uid = client.signUpAnonymously();
    taskapp::v1::BootstrapAccountRequest bootstrap;
    bootstrap.set_initial_locale(taskapp::v1::BOOTSTRAP_LOCALE_EN);
    // The account is set up by the server's own call, so that the store opened below already holds
    // the workspace and list that the tasks are written into.
    runtime::runToCompletion(client.transport().bootstrapAccount(bootstrap, {}));
    // The process must have ended before the test opens its store file, or two programs would be
    // working on the same store. A nonzero exit stops the test here with the server's error
    // output.
    ASSERT_EQ(server->terminate(), 0) << server->errorOutput();
    // Declared outside the block because its ids are needed after the store has been closed.
    BootstrappedAccount account;
    {
        // The tasks go into the stopped server's store as its rules will write them.
        testing::SettableServerClock clock;
        // The store lives only inside this block, so it is closed again before the next server
        // process opens the same file.
        ServerStore store(options.dataFolder / kStoreFileName, clock, {});
        account = testing::bootstrapAccountOf(store, uid);
        testing::writeTasks(store, account.workspaceId, account.listId, 250);
    }
    // The new process object is constructed before the assignment destroys the old one. That works
    // on the same ports only because the old process has already been terminated above.
    server = std::make_unique<testing::LocalServerProcess>(restarted);
    testing::LocalAccountSync local(client, uid);

    const auto result = local.synchronize();

    ASSERT_TRUE(result.has_value());
    // Comparing the complete list of ids, and not just its size, also reveals a task that was lost
    // while another was stored twice.
    EXPECT_EQ(local.taskIDs(account.workspaceId, account.listId), taskIds(250));
    EXPECT_TRUE(
        local.progress(account.workspaceId, sync::SyncCollection::tasks).initialSyncCompleted);
    EXPECT_TRUE(
        local.progress(account.workspaceId, sync::SyncCollection::lists).initialSyncCompleted);
    EXPECT_EQ(server->terminate(), 0) << server->errorOutput();
}

TEST(InitialSyncFlowTest, EachLiveListenerReportsOneFirstSnapshot) {
    testing::InProcessLocalServer server;
    testing::LocalServerClient client(
        testing::clientCloudConfig(server.port(), server.documentsPort()),
        testing::taskAppHost(server.port()));
    const auto uid = client.signUpAnonymously();
    const auto account = testing::bootstrapAccountOf(server.store(), uid);
    testing::writeTasks(server.store(), account.workspaceId, account.listId, 120);
    // Given to the sync below in place of the client's own transport; otherwise the listeners
    // would never reach the counting wrappers.
    const auto transport = std::make_shared<CountingTransport>(client.syncTransport());
    testing::LocalAccountSync local(client, uid, transport);
    const auto workspace = "workspaces/" + account.workspaceId;
    const std::vector<std::string> listened = {"users/" + uid, workspace, workspace + "/lists",
                                               workspace + "/tasks", workspace + "/comments"};
    // True once every listened path has at least the expected number. The contains() check comes
    // first because at() throws for a path that has not reported yet.
    const auto counted = [&](int expected) {
        return std::ranges::all_of(listened, [&](const auto& path) {
            return transport->counts->contains(path) && transport->counts->at(path) >= expected;
        });
    };

    ASSERT_TRUE(local.synchronize().has_value());
    // Waits for all five first snapshots before anything is written. A change made earlier could
    // become part of a first snapshot, and the second one awaited below would then never come.
    ASSERT_TRUE(runtime::runUntil([&] { return counted(1); }));
    // One change to each listened document and collection (a collection listener starts after the
    // last document it caught up with, so only a later update counts): a second first snapshot of
    // any would have come before its change.
    server.store().write([&](StoreWriter& writer) {
        for (const auto& path : {"users/" + uid, workspace}) {
            auto document = writer.document(path);
            // In this lambda a failed ASSERT returns from the lambda only and not from the test;
            // the wait for the second snapshots then fails as well.
            ASSERT_TRUE(document.has_value());
            // The body goes back unchanged: the write itself has to be enough for the listener of
            // the document to report again.
            writer.put(path, document->body);
        }
        testing::writeTask(writer, account.workspaceId, account.listId, "t99999", "Later");
        // One timestamp serves as both the creation and the update time of the list and of the
        // comments document.
        const auto now = timestampOfMicroseconds(writer.stamp());
        const domain::List list{.id = {"l-later"},
                                .name = {"Later"},
                                .orderKey = {"z"},
                                .workspaceId = {account.workspaceId}};
        writer.put(workspace + "/lists/l-later",
                   firestore::serializeListDocument(list, now, now, 1));
        const domain::TaskComments comments{
            .comments = {}, .taskId = {"t99999"}, .workspaceId = {account.workspaceId}};
        writer.put(workspace + "/comments/t99999",
                   *firestore::serializeTaskCommentsDocument(comments, now, now));
    });
    // The lambda after the arrow runs only if the wait fails, and then lists the count of each
    // path to show which listener stayed silent.
    ASSERT_TRUE(runtime::runUntil([&] { return counted(2); })) << [&] {
        std::string text;
        for (const auto& [path, count] : *transport->counts) {
            text += path + "=" + std::to_string(count) + " ";
        }
        return text;
    }();

    for (const auto& path : listened) {
        SCOPED_TRACE(path);
        // The wait accepts two or more, so it is this exact comparison that catches a listener
        // which reported its first snapshot twice.
        EXPECT_EQ(transport->counts->at(path), 2);
    }
    // Each listened path is known to be in the map by now, so equal sizes mean that no other path
    // had a listener reporting from the server.
    EXPECT_EQ(transport->counts->size(), listened.size());
    // 120 tasks written before the sync and one after it. This waits too, because a snapshot is
    // counted before it is handed on to the code that stores it.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return local.taskIDs(account.workspaceId, account.listId).size() == 121; }));
}

}  // namespace
}  // namespace quorla::local_server
