// Live listeners of the documents, through the client's own document client, listener and sync
// source.
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/RawListen.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/ServerThreadWait.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using firebase_adapters::FirestoreSyncDocumentChange;
using firebase_adapters::FirestoreSyncError;
using firebase_adapters::FirestoreSyncQuerySnapshot;
using testing::documentTarget;
using testing::listenRaw;
using testing::LocalServerClient;
using testing::RecordedListen;

// The query of a workspace's tasks as the client's collection listener asks it.
firestore_v1::Target tasksTarget(const LocalServerClient& client, const std::string& workspaceId) {
    // The target wants the workspace's full document name as the parent, so the relative path is
    // expanded through the client first.
    return testing::workspaceTasksTarget(client.documentName("workspaces/" + workspaceId));
}

// Every snapshot the client's query listener raised, and its failure.
struct SnapshotLog {
    std::vector<FirestoreSyncQuerySnapshot> snapshots;
    std::optional<FirestoreSyncError> failure;

    // Snapshots served from the client's cache are left out, so tests can wait on this number to
    // know how many times the server's state has arrived.
    [[nodiscard]] std::size_t fromServer() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            snapshots, [](const auto& snapshot) { return !snapshot.fromCache; }));
    }
};

std::string idOf(const firebase_adapters::FirestoreSyncDocumentSnapshot& document) {
    // Takes what follows the last slash, so a name ending in "/tasks/t1" gives "t1". A name
    // without a slash would come back whole, as npos + 1 wraps to 0.
    return document.document->name().substr(document.document->name().rfind('/') + 1);
}

// "added t1" and the like, for the changes of one snapshot.
std::vector<std::string> describe(const FirestoreSyncQuerySnapshot& snapshot) {
    std::vector<std::string> changes;
    for (const auto& change : snapshot.changes) {
        // Whatever is neither added nor removed is called modified, so a further kind would be
        // reported under that word as well.
        const char* kind = change.kind == FirestoreSyncDocumentChange::Kind::added ? "added "
                           : change.kind == FirestoreSyncDocumentChange::Kind::removed
                               ? "removed "
                               : "modified ";
        changes.push_back(kind + idOf(change.document));
    }
    return changes;
}

class DocumentListenersTest : public ::testing::Test {
protected:
    // The server has to be listening before clientOf() reads its ports, and the account is
    // bootstrapped only once sign-up has given the uid. Derived fixtures change the limits through
    // `settings`, which are moved into the server and cannot be altered afterwards.
    explicit DocumentListenersTest(LocalServerSettings settings = {})
        : server(std::move(settings)), owner(clientOf()) {
        uid = owner.signUpAnonymously();
        account = testing::bootstrapAccountOf(server.store(), uid);
    }

    LocalServerClient clientOf() {
        return LocalServerClient(testing::clientCloudConfig(server.port(), server.documentsPort()),
                                 testing::taskAppHost(server.port()));
    }

    // Writes straight to the store, past the client, so a listener learns of the task only from
    // the server. Each call is one commit; calling it again with the same id writes the same
    // document again.
    void writeTask(const std::string& id) {
        server.store().write([&](StoreWriter& writer) {
            testing::writeTask(writer, account.workspaceId, account.listId, id, "Task " + id);
        });
    }

    // `batches` commits of 50 tasks of 4,000 bytes each, the first numbered `first`.
    void writeLargeTasks(int batches, int first = 0) {
        // Batch 3 writes ids "3-0" to "3-49", so calls with different batch numbers add new tasks
        // and do not overwrite earlier ones. Forty batches make 2,000 tasks and 8,000,000 bytes of
        // titles.
        for (int batch = first; batch < first + batches; ++batch) {
            server.store().write([&](StoreWriter& writer) {
                for (int index = 0; index < 50; ++index) {
                    const auto id = std::to_string(batch) + "-" + std::to_string(index);
                    testing::writeTask(writer, account.workspaceId, account.listId, id,
                                       std::string(4000, 'x'));
                }
            });
        }
    }

    [[nodiscard]] std::string tasksPath() const {
        return "workspaces/" + account.workspaceId + "/tasks";
    }

    // The client's own listener of the workspace's tasks, logging into `log`.
    std::unique_ptr<firebase_adapters::FirestoreSyncListenerRegistration> listenToTasks(
        LocalServerClient& client, const std::shared_ptr<SnapshotLog>& log) {
        // The callback holds its own reference to the log, so the log stays alive for as long as
        // the listener may still call it.
        return client.syncTransport()
            ->collection(tasksPath())
            ->orderBy("updatedAt")
            ->orderByDocumentId()
            ->addSnapshotListener(
                [log](std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError> result) {
                    if (result) {
                        log->snapshots.push_back(std::move(*result));
                    } else {
                        log->failure = result.error();
                    }
                });
    }

    // Order matters: `owner` is built from this server's ports, and the reverse order of
    // destruction ends the client before the server.
    testing::InProcessLocalServer server;
    LocalServerClient owner;
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(DocumentListenersTest, AWriteReachesTheListenerAsOneSnapshotAndADeleteAsARemoval) {
    const auto log = std::make_shared<SnapshotLog>();
    const auto registration = listenToTasks(owner, log);
    // The empty opening has to arrive before the first write; otherwise t1 could be part of the
    // opening and not a change after it.
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 1; }));
    EXPECT_TRUE(log->snapshots.back().documents.empty());

    writeTask("t1");
    // Waiting after each write ties one snapshot to one commit, so the add and the delete cannot
    // reach the listener as a single step that shows neither.
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 2; }));
    server.store().write(
        [&](StoreWriter& writer) { EXPECT_TRUE(writer.remove(tasksPath() + "/t1")); });
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 3; }));
    // A last write: any further snapshot of the earlier ones would have come before it.
    writeTask("t2");
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 4; }));

    // Counts cached snapshots as well. Since four came from the server, a size of four also shows
    // that none was raised from the cache and none was raised twice.
    ASSERT_EQ(log->snapshots.size(), 4U);
    EXPECT_EQ(describe(log->snapshots[1]), std::vector<std::string>{"added t1"});
    EXPECT_EQ(describe(log->snapshots[2]), std::vector<std::string>{"removed t1"});
    EXPECT_EQ(describe(log->snapshots[3]), std::vector<std::string>{"added t2"});
    EXPECT_FALSE(log->failure.has_value());
}

TEST_F(DocumentListenersTest, UpdateTimesMoveOnEveryWrite) {
    const auto recorded = listenRaw(owner, tasksTarget(owner, account.workspaceId));
    // One token marks the opening and one more follows each commit, so the two writes below bring
    // the count to three.
    ASSERT_TRUE(runtime::runUntil([&] { return recorded->consistentTokens().size() == 1; }));

    // The same task is written twice in direct succession, with no wait between, which gives the
    // two update times the least room to differ.
    writeTask("t1");
    writeTask("t1");
    ASSERT_TRUE(runtime::runUntil([&] { return recorded->consistentTokens().size() == 3; }));

    std::vector<std::int64_t> updates;
    for (const auto& response : recorded->responses) {
        if (response.has_document_change()) {
            const auto& time = response.document_change().document().update_time();
            // Joins both parts into one number of nanoseconds so they compare as a whole: 5
            // seconds and 2,000 nanos give 5,000,002,000.
            updates.push_back(time.seconds() * 1'000'000'000 + time.nanos());
        }
    }
    ASSERT_EQ(updates.size(), 2U);
    // Strictly less, so two equal times fail.
    EXPECT_LT(updates[0], updates[1]);
    recorded->stop.cancel();
}

TEST_F(DocumentListenersTest, AListenerResumesAcrossARestartWithOnlyWhatChangedSince) {
    const auto log = std::make_shared<SnapshotLog>();
    const auto registration = listenToTasks(owner, log);
    // Two listeners follow the same tasks: the client's own shows what the app would see, and the
    // raw one exposes the tokens and target changes.
    const auto recorded = listenRaw(owner, tasksTarget(owner, account.workspaceId));
    ASSERT_TRUE(runtime::runUntil(
        [&] { return log->fromServer() == 1 && recorded->consistentTokens().size() == 1; }));
    writeTask("a");
    ASSERT_TRUE(runtime::runUntil(
        [&] { return log->fromServer() == 2 && recorded->consistentTokens().size() == 2; }));
    // This token stands for the state that already includes "a", so resuming from it must not
    // bring "a" again.
    const auto token = recorded->consistentTokens().back();

    server.restart();
    ASSERT_TRUE(runtime::runUntil([&] { return recorded->end.has_value(); }));
    // 14 is gRPC's UNAVAILABLE.
    EXPECT_EQ(recorded->end->code, 14);
    // Written before anyone listens again, so "b" has to be found from the resume token and cannot
    // arrive as a live change.
    writeTask("b");
    const auto resumed = listenRaw(owner, tasksTarget(owner, account.workspaceId), token);
    // The client's own listener waits its back-off on the client's clock, then listens again.
    ASSERT_TRUE(runtime::runUntil([&] {
        // The clock is moved inside the condition because it is evaluated repeatedly; a single
        // step could come before the client has started its wait.
        owner.clock().advanceBy(1000);
        return log->fromServer() == 3 && resumed->consistentTokens().size() == 1;
    }));

    EXPECT_EQ(resumed->changedIds(), std::vector<std::string>{"b"});
    // No RESET stands between ADD and CURRENT: the server continued from the token and did not
    // tell the listener to drop what it had.
    EXPECT_EQ(resumed->targetChanges(),
              (std::vector<firestore_v1::TargetChange::TargetChangeType>{
                  firestore_v1::TargetChange::ADD, firestore_v1::TargetChange::CURRENT}));
    EXPECT_EQ(describe(log->snapshots.back()), std::vector<std::string>{"added b"});
    std::vector<std::string> ids;
    for (const auto& document : log->snapshots.back().documents) {
        ids.push_back(idOf(document));
    }
    // "a" was not sent again, so finding it here shows that the client kept its documents across
    // the restart and added "b" to them.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    resumed->stop.cancel();
}

TEST_F(DocumentListenersTest, WritesWhileAListenerOpensAreEachGivenOnceAfterItsOpening) {
    // A large opening gives the writer thread time to commit while the listener is still being
    // answered.
    testing::writeTasks(server.store(), account.workspaceId, account.listId, 2000);
    // Titles change on another thread all the while the listener reads its opening answer.
    std::atomic<bool> opened = false;
    auto writes = std::async(std::launch::async, [&] {
        // Runs until the opening has arrived and for at least 20 writes. Ids cycle through 50
        // tasks, so index 60 writes "t01010", and the same documents change again and again.
        for (int index = 0; !opened || index < 20; ++index) {
            server.store().write([&](StoreWriter& writer) {
                testing::writeTask(writer, account.workspaceId, account.listId,
                                   "t0" + std::to_string(1000 + index % 50),
                                   "Title " + std::to_string(index));
            });
        }
        // The main thread may be waiting in its event loop; waking it lets it see that this thread
        // is done.
        runtime::wakeMainLoop();
    });
    const auto recorded = listenRaw(owner, tasksTarget(owner, account.workspaceId));
    ASSERT_TRUE(runtime::runUntil([&] { return !recorded->consistentTokens().empty(); },
                                  std::chrono::seconds(60)));
    opened = true;
    // Polled without blocking, because the main loop has to keep running to receive the stream
    // meanwhile.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return writes.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(60)));
    // Returns at once here, and rethrows anything the writer thread threw.
    writes.get();
    writeTask("last");

    // Every write of the other thread comes before the last: as long a wait as the opening's.
    ASSERT_TRUE(runtime::runUntil(
        [&] {
            const auto ids = recorded->changedIds();
            return !ids.empty() && ids.back() == "last";
        },
        std::chrono::seconds(60)));
    std::map<std::string, std::int64_t> seen;
    // Pairs a document with its update time. A later version of the same task is a new pair, while
    // the same version delivered twice makes emplace report false.
    std::set<std::pair<std::string, std::int64_t>> versions;
    for (const auto& response : recorded->responses) {
        if (response.has_document_change()) {
            const auto& document = response.document_change().document();
            // Reduced to microseconds, the unit the store keeps, so that both maps can be
            // compared: 3 seconds and 500,000 nanos give 3,000,500.
            const auto microseconds = document.update_time().seconds() * 1'000'000 +
                                      document.update_time().nanos() / 1000;
            EXPECT_TRUE(versions.emplace(document.name(), microseconds).second)
                << document.name() << " given twice";
            // Later responses overwrite earlier ones, so the map ends with the last version
            // delivered of each task.
            seen[document.name()] = microseconds;
        }
    }
    std::map<std::string, std::int64_t> stored;
    server.store().read([&](const StoreReader& reader) {
        reader.forEachDocument(
            "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
            " WHERE parent = ? AND collection = 'tasks'",
            {local_db::SQLiteValue::text("workspaces/" + account.workspaceId)},
            [&](StoredDocument&& document) {
                // Keyed by the full document name, as the stream names documents; the stored path
                // alone would match nothing in `seen`.
                stored[owner.documentName(document.path)] = document.updateTimeMicroseconds;
            });
    });
    // The 2,000 tasks of the start and "last". The other thread adds none, so its ids must be
    // among those already written.
    EXPECT_EQ(seen.size(), 2001U);
    EXPECT_EQ(seen, stored);
    // Each write is one change of the target, so the points after the opening follow it one by
    // one: a gap is a commit missed, a repeat one given twice.
    std::vector<std::int64_t> points;
    for (const auto& token : recorded->consistentTokens()) {
        // A token is a prefix, a colon and a number, and the number is the point: one ending in
        // ":41" gives 41.
        points.push_back(std::stoll(token.substr(token.find(':') + 1)));
    }
    // With fewer than two points the loop below would compare nothing and pass.
    ASSERT_GE(points.size(), 2U);
    for (std::size_t index = 1; index < points.size(); ++index) {
        EXPECT_EQ(points[index], points[index - 1] + 1) << "after point " << index - 1;
    }
    recorded->stop.cancel();
}

class PrunedLogListenersTest : public DocumentListenersTest {
protected:
    PrunedLogListenersTest()
        : DocumentListenersTest([] {
              LocalServerSettings settings;
              // The base constructor needs finished settings before this class's body runs, which
              // is why a lambda called on the spot builds them.
              settings.storeLimits.changeLogEntries = 5;
              return settings;
          }()) {}
};

TEST_F(PrunedLogListenersTest,
       ATokenOlderThanTheLogOrOfAnotherStoreStartsOverWithEveryDocumentOnce) {
    writeTask("t0");
    const auto first = listenRaw(owner, tasksTarget(owner, account.workspaceId));
    ASSERT_TRUE(runtime::runUntil([&] { return first->consistentTokens().size() == 1; }));
    // Marks the point when t0 was the only task.
    const auto old = first->consistentTokens().front();
    first->stop.cancel();
    // Eight commits against a log limited to five entries push the old token's point out of it.
    for (int index = 1; index <= 8; ++index) {
        writeTask("t" + std::to_string(index));
    }
    // The right shape, but its prefix belongs to another store, so the number 3 says nothing about
    // this store's log.
    const auto foreign = "0123456789abcdef0123456789abcdef:3";

    for (const auto& token : {old, std::string(foreign)}) {
        SCOPED_TRACE(token);
        const auto again = listenRaw(owner, tasksTarget(owner, account.workspaceId), token);
        ASSERT_TRUE(runtime::runUntil([&] { return again->consistentTokens().size() == 1; }));

        // RESET comes before CURRENT and tells the listener to forget what it held, since the
        // server cannot say what has changed since the token.
        EXPECT_EQ(again->targetChanges(),
                  (std::vector<firestore_v1::TargetChange::TargetChangeType>{
                      firestore_v1::TargetChange::ADD, firestore_v1::TargetChange::RESET,
                      firestore_v1::TargetChange::CURRENT}));
        // All nine tasks come once each, t0 included, although the old token already covered it.
        EXPECT_EQ(again->changedIds(),
                  (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}));
        again->stop.cancel();
    }
}

TEST_F(DocumentListenersTest, AMemberWhoLosesTheWorkspaceIsCutOffWithPermissionDenied) {
    auto member = clientOf();
    const auto memberUid = member.signUpAnonymously();
    const std::string shared = "shared-1";
    server.store().write([&](StoreWriter& writer) {
        testing::writeSharedWorkspace(writer, shared, {uid, memberUid});
    });
    auto memberStream = member.syncSource().listenCollection(
        shared, firebase_adapters::FirestoreSyncCollection::tasks, std::nullopt);
    auto ownerStream = owner.syncSource().listenCollection(
        shared, firebase_adapters::FirestoreSyncCollection::tasks, std::nullopt);
    const auto next = [](auto& stream) {
        // The stream is handed to the inner coroutine as a parameter and not captured, because
        // that lambda is a temporary. The result has two layers: the optional has to hold
        // something before the expected inside it can be asked for documents or an error.
        return runtime::runToCompletion(
            [](auto& source)
                -> QCoro::Task<std::optional<std::expected<
                    std::vector<firebase_adapters::FirestoreRemoteDocument>, FirestoreSyncError>>> {
                co_return co_await source.next();
            }(stream));
    };
    const auto raw = listenRaw(member, tasksTarget(member, shared));
    ASSERT_TRUE(runtime::runUntil([&] { return raw->consistentTokens().size() == 1; }));
    server.store().write(
        [&](StoreWriter& writer) { testing::writeTask(writer, shared, "l1", "before", "Before"); });
    // Both streams take the batch with "before" now, so that the next call on each answers for the
    // commit below.
    ASSERT_TRUE(next(memberStream)->has_value());
    ASSERT_TRUE(next(ownerStream)->has_value());
    ASSERT_TRUE(runtime::runUntil([&] { return raw->consistentTokens().size() == 2; }));

    // One commit takes the member out and adds "after". Done as two, the member could rightly
    // receive one without the other; as one, the new task must not reach them.
    server.store().write([&](StoreWriter& writer) {
        testing::writeSharedWorkspace(writer, shared, {uid});
        testing::writeTask(writer, shared, "l1", "after", "After");
    });

    const auto cut = next(memberStream);
    ASSERT_TRUE(cut.has_value());
    ASSERT_FALSE(cut->has_value());
    EXPECT_EQ(cut->error(), FirestoreSyncError::accessDenied);
    ASSERT_TRUE(runtime::runUntil([&] { return raw->end.has_value(); }));
    // 7 is gRPC's PERMISSION_DENIED, the same code the final REMOVE gives as its cause.
    EXPECT_EQ(raw->end->code, 7);
    ASSERT_FALSE(raw->responses.empty());
    EXPECT_EQ(raw->responses.back().target_change().target_change_type(),
              firestore_v1::TargetChange::REMOVE);
    EXPECT_EQ(raw->responses.back().target_change().cause().code(), 7);
    // "after" is missing although it was committed together with the loss of access, so membership
    // is judged as of that commit.
    EXPECT_EQ(raw->changedIds(), std::vector<std::string>{"before"});
    const auto kept = next(ownerStream);
    ASSERT_TRUE(kept.has_value() && kept->has_value());
    ASSERT_EQ((*kept)->size(), 1U);
    // The owner's batch holds the new task alone: rewriting the member list neither ended this
    // stream nor sent "before" again.
    EXPECT_EQ((*kept)->front().documentId, "after");
}

LocalServerSettings withListenersPerAccount(std::size_t streams) {
    LocalServerSettings settings;
    settings.maxListenStreamsPerAccount = streams;
    return settings;
}

// One account may hold every stream here, so that the cap of all streams is what gives way.
class ManyListenersTest : public DocumentListenersTest {
protected:
    // 300 is exactly the 256 streams plus the 44 opened later, so this account never goes over its
    // own cap in the test.
    ManyListenersTest() : DocumentListenersTest(withListenersPerAccount(300)) {}
};

// A stream that gave its place to a newer one: ended with 8, which the app's listener listens
// again after.
bool gaveWay(const std::shared_ptr<RecordedListen>& stream) {
    // A stream that is still running has no end and counts as false.
    return stream->end && stream->end->code == 8;
}

TEST_F(ManyListenersTest, Beyond256StreamsEachNewListenerTakesThePlaceOfAnOlderOne) {
    std::vector<std::shared_ptr<RecordedListen>> streams;
    const auto count = [&](auto predicate) {
        return static_cast<std::size_t>(std::ranges::count_if(streams, predicate));
    };
    const auto open = [](const auto& stream) {
        // Exactly one token means opened and not yet changed, so this holds only until the user
        // document is written below.
        return !stream->end && stream->consistentTokens().size() == 1;
    };
    for (int index = 0; index < 256; ++index) {
        streams.push_back(listenRaw(owner, documentTarget(owner, "users/" + uid)));
    }
    // All 256 must be open before more are added; a newer stream that came in earlier could be
    // counted among the older ones.
    ASSERT_TRUE(runtime::runUntil([&] { return count(open) == 256; }, std::chrono::seconds(30)));

    std::vector<std::shared_ptr<RecordedListen>> newer;
    for (int index = 0; index < 44; ++index) {
        newer.push_back(listenRaw(owner, documentTarget(owner, "users/" + uid)));
    }

    // `streams` holds just the first 256 here, so the 44 that gave way are all older ones, while
    // each newer one stays open.
    ASSERT_TRUE(
        runtime::runUntil([&] { return count(gaveWay) == 44 && std::ranges::all_of(newer, open); },
                          std::chrono::seconds(30)));
    streams.insert(streams.end(), newer.begin(), newer.end());

    server.store().write([&](StoreWriter& writer) {
        auto user = writer.document("users/" + uid);
        ASSERT_TRUE(user.has_value());
        // The same body is put back unchanged. The commit still reaches the listeners as a change
        // and brings each open stream its second token.
        writer.put(user->path, user->body);
    });

    ASSERT_TRUE(runtime::runUntil([&] {
        // 300 streams less the 44 that ended leaves 256 to receive the write.
        return count([](const auto& stream) { return stream->consistentTokens().size() == 2; }) ==
               256;
    }));
    EXPECT_EQ(count(gaveWay), 44U);
    EXPECT_EQ(server.server().openListenStreams(), 256U);
    for (const auto& stream : streams) {
        stream->stop.cancel();
    }
    // Each cancelled stream gives its place back.
    ASSERT_TRUE(
        testing::runUntilServerThreads([&] { return server.server().openListenStreams() == 0; }));
}

class AccountListenersTest : public DocumentListenersTest {
protected:
    // Three streams for an account, while the limit on all streams stays at its default, so the
    // account's cap is what is reached first.
    AccountListenersTest() : DocumentListenersTest(withListenersPerAccount(3)) {}
};

TEST_F(AccountListenersTest, AnAccountAtItsCapGivesWayToItsNewestStreamAndLeavesOthersAlone) {
    const auto opened = [](const auto& stream) {
        return !stream->end && stream->consistentTokens().size() == 1;
    };
    // One after the other, so that the first is the oldest.
    std::vector<std::shared_ptr<RecordedListen>> ownStreams;
    for (int index = 0; index < 3; ++index) {
        ownStreams.push_back(listenRaw(owner, documentTarget(owner, "users/" + uid)));
        ASSERT_TRUE(runtime::runUntil([&] { return opened(ownStreams.back()); }));
    }

    ownStreams.push_back(listenRaw(owner, documentTarget(owner, "users/" + uid)));

    // Both are awaited together: the fourth has opened and the first has ended, in whichever order
    // the client hears of it.
    ASSERT_TRUE(runtime::runUntil([&] { return opened(ownStreams[3]) && ownStreams[0]->end; }));
    EXPECT_EQ(ownStreams[0]->end->code, 8);
    // The first stream had its document before it was ended, so giving way did not spoil what it
    // had already delivered.
    EXPECT_EQ(ownStreams[0]->changedIds(), std::vector<std::string>{uid});
    auto other = clientOf();
    const auto otherUid = other.signUpAnonymously();
    testing::bootstrapAccountOf(server.store(), otherUid);
    const auto others = listenRaw(other, documentTarget(other, "users/" + otherUid));
    ASSERT_TRUE(runtime::runUntil([&] { return opened(others); }));
    EXPECT_EQ(others->changedIds(), std::vector<std::string>{otherUid});
    EXPECT_TRUE(opened(ownStreams[1]) && opened(ownStreams[2]));
    // Three of the owner's and one of the other account.
    EXPECT_EQ(server.server().openListenStreams(), 4U);
    // A stream of its own that ends gives the account its place back: the next takes none.
    ownStreams[1]->stop.cancel();
    // The client's cancel reaches the server on another thread. Opening the next stream before the
    // count falls could find the account still at its cap and push out another stream.
    ASSERT_TRUE(
        testing::runUntilServerThreads([&] { return server.server().openListenStreams() == 3; }));
    const auto again = listenRaw(owner, documentTarget(owner, "users/" + uid));
    ASSERT_TRUE(runtime::runUntil([&] { return opened(again); }));
    EXPECT_TRUE(opened(ownStreams[2]) && opened(ownStreams[3]) && opened(others));
    for (const auto& stream : ownStreams) {
        stream->stop.cancel();
    }
    again->stop.cancel();
    others->stop.cancel();
    ASSERT_TRUE(
        testing::runUntilServerThreads([&] { return server.server().openListenStreams() == 0; }));
}

class SmallTableListenersTest : public DocumentListenersTest {
protected:
    SmallTableListenersTest()
        : DocumentListenersTest([] {
              LocalServerSettings settings;
              // Room for two streams in all, which the owner's app listener and raw stream fill
              // before the other account asks for one.
              settings.maxListenStreams = 2;
              return settings;
          }()) {}
};

TEST_F(SmallTableListenersTest, AnAppListenerThatGaveWayListensAgainAndKeepsReceiving) {
    const auto log = std::make_shared<SnapshotLog>();
    const auto registration = listenToTasks(owner, log);
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 1; }));
    const auto own = listenRaw(owner, documentTarget(owner, "users/" + uid));
    ASSERT_TRUE(runtime::runUntil([&] { return own->consistentTokens().size() == 1; }));
    auto other = clientOf();
    const auto otherUid = other.signUpAnonymously();

    // The table is full: the oldest stream of the account holding the most, the app's, goes.
    const auto others = listenRaw(other, documentTarget(other, "users/" + otherUid));

    ASSERT_TRUE(runtime::runUntil([&] { return others->consistentTokens().size() == 1; }));
    // Of the owner's two streams the raw one is newer, so it outlasts the app's listener at this
    // point.
    EXPECT_FALSE(own->end.has_value());
    // The app's listener waits its back-off on its clock, listens again and is newest in turn.
    ASSERT_TRUE(runtime::runUntil([&] {
        owner.clock().advanceBy(1000);
        // The second server snapshot shows that the app's listener has been opened again; only
        // then is t1 written.
        return log->fromServer() == 2;
    }));
    writeTask("t1");
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 3; }));
    EXPECT_EQ(describe(log->snapshots.back()), std::vector<std::string>{"added t1"});
    // Losing its place and coming back stays inside the client: the callback was given no error.
    EXPECT_FALSE(log->failure.has_value());
    // When the app's listener returned, the table was full again with one stream for each account,
    // and the owner's own raw stream made room, not the other account's.
    EXPECT_TRUE(gaveWay(own));
    EXPECT_FALSE(others->end.has_value());
    others->stop.cancel();
}

TEST_F(DocumentListenersTest, StoppingTheServerEndsItsStreamsWithUnavailable) {
    const auto recorded = listenRaw(owner, documentTarget(owner, "users/" + uid));
    ASSERT_TRUE(runtime::runUntil([&] { return recorded->consistentTokens().size() == 1; }));
    EXPECT_EQ(recorded->changedIds(), std::vector<std::string>{uid});

    // Unlike restart(), nothing comes back, so this stream's end is the last thing the client
    // hears.
    server.stop();

    ASSERT_TRUE(runtime::runUntil([&] { return recorded->end.has_value(); }));
    EXPECT_EQ(recorded->end->code, 14);
}

TEST_F(DocumentListenersTest, AListenerOfAnotherUsersDocumentIsRemovedWithPermissionDenied) {
    // No such user is ever written here, so the refusal depends on whose document it is and not on
    // finding one.
    const auto recorded = listenRaw(owner, documentTarget(owner, "users/someone-else"));

    ASSERT_TRUE(runtime::runUntil([&] { return recorded->end.has_value(); }));

    EXPECT_EQ(recorded->end->code, 7);
    // The REMOVE is the one response: no ADD precedes it and no document is sent.
    ASSERT_EQ(recorded->responses.size(), 1U);
    EXPECT_EQ(recorded->responses[0].target_change().target_change_type(),
              firestore_v1::TargetChange::REMOVE);
    EXPECT_EQ(recorded->responses[0].target_change().cause().code(), 7);
}

class SlowClientListenersTest : public DocumentListenersTest {
protected:
    SlowClientListenersTest()
        : DocumentListenersTest([] {
              LocalServerSettings settings;
              // 65,536 bytes, well below the 200,000 bytes of titles in a single large batch.
              settings.maxListenPendingBytes = 64 * 1024;
              return settings;
          }()) {}
};

TEST_F(SlowClientListenersTest, AClientThatStopsReadingIsEndedWithResourceExhausted) {
    testing::RawListen stream(server.documentsPort(), owner.documents()->databaseName(),
                              owner.idToken(), tasksTarget(owner, account.workspaceId));
    // Reading the ADD proves that the target was accepted. Nothing is read after it until the
    // writes are done, which makes this the client that stops reading.
    ASSERT_EQ(stream.first().target_change().target_change_type(), firestore_v1::TargetChange::ADD);

    writeLargeTasks(40);
    std::size_t received = 0;
    const auto status = stream.readToEnd(&received);

    EXPECT_EQ(status.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);
    // 2,000 tasks were written, so a smaller number shows that the stream ended early and did not
    // deliver the whole backlog first.
    EXPECT_LT(received, 2000U);
}

// Each listener may hold far more than all of them together.
class ServerBudgetListenersTest : public DocumentListenersTest {
protected:
    ServerBudgetListenersTest()
        : DocumentListenersTest([] {
              LocalServerSettings settings;
              // 4,194,304 bytes for all listeners together, about half of what a single unread
              // stream would come to owe over the 40 batches.
              settings.maxListenUnsentBytes = 4 * 1024 * 1024;
              return settings;
          }()) {}
};

TEST_F(ServerBudgetListenersTest, ListenersThatStopReadingGiveWayOnceTogetherTheyHoldTooMuch) {
    std::vector<std::unique_ptr<testing::RawListen>> unread;
    for (int index = 0; index < 2; ++index) {
        unread.push_back(std::make_unique<testing::RawListen>(
            server.documentsPort(), owner.documents()->databaseName(), owner.idToken(),
            tasksTarget(owner, account.workspaceId)));
    }
    const auto log = std::make_shared<SnapshotLog>();
    const auto registration = listenToTasks(owner, log);
    ASSERT_TRUE(runtime::runUntil([&] { return log->fromServer() == 1; }));

    // 8 MB of changes, each batch taken by the listener that reads before the next.
    for (int batch = 0; batch < 40; ++batch) {
        writeLargeTasks(1, batch);
        // After the batch with index 2, the reading listener must hold 150 tasks.
        const auto tasks = static_cast<std::size_t>(50 * (batch + 1));
        // A failure ends the wait as well, so it is reported by the check after the loop and not
        // as a timeout here.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return log->snapshots.back().documents.size() == tasks || log->failure; }));
    }

    // The listener that kept reading is spared, although it shared the budget with the two that
    // did not.
    EXPECT_FALSE(log->failure.has_value());
    for (const auto& stream : unread) {
        std::size_t received = 0;
        const auto status = stream->readToEnd(&received);
        // Its write was under way, so it was cancelled; either end is one the app listens again
        // after.
        EXPECT_THAT(status.error_code(), ::testing::AnyOf(grpc::StatusCode::RESOURCE_EXHAUSTED,
                                                          grpc::StatusCode::CANCELLED));
        EXPECT_LT(received, 2000U);
    }
    // Nothing is counted once every stream has ended.
    unread.clear();
    // The one stream left is the app's listener, which has taken everything, so the unsent total
    // has to return to exactly zero.
    ASSERT_TRUE(testing::runUntilServerThreads([&] {
        return server.server().openListenStreams() == 1 && server.server().listenUnsentBytes() == 0;
    }));
}

}  // namespace
}  // namespace quorla::local_server
