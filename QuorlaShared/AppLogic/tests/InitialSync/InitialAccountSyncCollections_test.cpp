/*
 * Drives the collection phase of InitialAccountSync with a fake remote source and a fake store. A
 * session reads the user, then the workspace, then pages each collection until its last page and
 * opens a live listener at the cursor reached. Tests put progress and page answers in place after
 * openWorkspace and before sendWorkspace, since sending the workspace document starts the paging.
 * They then compare the requests made, the pages stored, the listeners opened and the session's
 * result. Later tests cover live deliveries, the restart of a listener after a number of
 * documents, and stopping with a page still queued.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using CollectionHarness = testing::InitialAccountSyncHarness;
using PageAnswer = testing::FakeInitialSyncRemoteSource::PageAnswer;
using sync::SyncCollection;
using PagingReason = InitialAccountSyncError::Reason;

RemoteCollectionPage pageOf(std::vector<RemoteDocumentSnapshot> documents, bool isLastPage) {
    return {.documents = std::move(documents), .isLastPage = isLastPage};
}

// Keeps the order in which the page was stored, so callers can check the sorting as well as the
// content.
std::vector<std::string> documentIdsOf(const local_db::ApplyLocalCollectionPageInput& page) {
    std::vector<std::string> ids;
    for (const auto& document : page.documents) {
        ids.push_back(document.raw().documentId.value);
    }
    return ids;
}

sync::SyncCursor listCursor(const char* id, std::int64_t seconds) {
    return CollectionHarness::cursorAt("w1", SyncCollection::lists, id, seconds);
}

// Runs a session for "u1" with the single workspace "w1" up to the first workspace document.
class InitialAccountSyncCollectionsTest : public ::testing::Test {
protected:
    std::unique_ptr<CollectionHarness> harness = std::make_unique<CollectionHarness>();
    // The running start() of the current session. It is empty until openWorkspace, and result()
    // moves the task out, so a session's result can be taken only once.
    std::optional<QCoro::Task<InitialAccountSyncResult>> waiting;

    // Starts over with new fakes, for the next row of a table.
    void fresh() {
        // The task belongs to the session inside the old harness, so it is dropped before that
        // harness is replaced.
        waiting.reset();
        harness = std::make_unique<CollectionHarness>();
    }

    testing::FakeInitialSyncRemoteSource::State& remote() { return harness->remote(); }

    // The loop has to run after start() so that the session is listening for the user before the
    // user document is sent. Afterwards the session waits for the workspace document, which is the
    // moment to script answers or stored progress.
    void openWorkspace() {
        harness->create();
        waiting.emplace(harness->sync->start(domain::UserId{"u1"}));
        runtime::runUntilIdle();
        harness->sendUser({"w1"});
    }
    // Queues one answer per page request, in order. A collection without a script is answered with
    // one empty last page, so tests need to script only the collection they are about.
    void scriptLists(std::vector<PageAnswer> answers) {
        for (auto& answer : answers) {
            remote().pages[{"w1", SyncCollection::lists}].push_back(std::move(answer));
        }
    }
    void storeListProgress(local_db::LocalSyncCollectionProgress progress) {
        harness->store->progress[{"w1", SyncCollection::lists}] = std::move(progress);
    }
    InitialAccountSyncResult result() { return runtime::runToCompletion(std::move(*waiting)); }
    // The other collections of the workspace are paged too, so their requests are left out here.
    std::vector<testing::FakePageRequest> listRequests() const {
        std::vector<testing::FakePageRequest> requests;
        for (const auto& request : harness->remote().pageRequests) {
            if (request.collection == SyncCollection::lists) {
                requests.push_back(request);
            }
        }
        return requests;
    }
};

TEST_F(InitialAccountSyncCollectionsTest, AnEmptyCollectionIsCaughtUpByOneEmptyLastPage) {
    openWorkspace();

    harness->sendWorkspace("w1");

    EXPECT_EQ(result(), InitialAccountSyncResult{});
    std::vector<testing::FakePageRequest> expectedRequests;
    std::vector<local_db::ApplyLocalCollectionPageInput> expectedPages;
    // The expected lists are built in the order of kAllSyncCollections, so this also fixes the
    // order in which collections are paged. An empty collection still stores one page, because
    // that page records the finished first sync. With no document read there is no cursor, and its
    // listener starts without one.
    for (const auto collection : sync::kAllSyncCollections) {
        expectedRequests.push_back({.workspaceId = "w1",
                                    .collection = collection,
                                    .cursor = std::nullopt,
                                    .pageSize = 100,
                                    .includesTombstones = false});
        expectedPages.push_back({.collection = collection,
                                 .cursor = std::nullopt,
                                 .documents = {},
                                 .initialSyncCompleted = true,
                                 .workspaceId = domain::WorkspaceId{"w1"},
                                 .completesReread = false});
        EXPECT_EQ(harness->collectionListener("w1", collection).cursor, std::nullopt);
    }
    EXPECT_EQ(remote().pageRequests, expectedRequests);
    EXPECT_EQ(harness->store->pages, expectedPages);
}

TEST_F(InitialAccountSyncCollectionsTest, APageThatDoesNotAdvanceTheCursorFailsTheSession) {
    struct Case {
        const char* name;
        std::optional<sync::SyncCursor> stored;
        RemoteCollectionPage page;
    };
    // Asking again after such a page would send the same request or an earlier one, so paging
    // might never end. The cursor must move strictly forward, even on a last page: ending at ("a",
    // 5) with ("a", 5) stored fails. In the third row the times are equal and the id decides, so
    // ("a", 5) lies before ("b", 5).
    const Case cases[] = {
        {"empty page that is not the last", std::nullopt, pageOf({}, false)},
        {"last page ending at the stored cursor", listCursor("a", 5),
         pageOf({CollectionHarness::documentAt("a", 5)}, true)},
        {"page ending before the stored cursor", listCursor("b", 5),
         pageOf({CollectionHarness::documentAt("a", 5)}, false)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        fresh();
        openWorkspace();
        storeListProgress({.cursor = each.stored, .initialSyncCompleted = false});
        scriptLists({each.page});

        harness->sendWorkspace("w1");

        const auto failed = result();
        ASSERT_FALSE(failed);
        EXPECT_EQ(domain::toRawValue(failed.error().reason), "SYNC_FAILED");
        // The page is checked before it is stored, and no collection of the workspace has begun to
        // listen by then.
        EXPECT_TRUE(harness->store->pages.empty());
        EXPECT_TRUE(remote().collections.empty());
    }
}

TEST_F(InitialAccountSyncCollectionsTest, PagesFollowTheirLastDocumentsCursorToTheListener) {
    openWorkspace();
    // Both documents carry time 2 and arrive as b, a. The id breaks the tie, so they are stored as
    // a, b and the cursor becomes ("b", 2), taken from the last document after sorting.
    scriptLists(
        {pageOf({CollectionHarness::documentAt("b", 2), CollectionHarness::documentAt("a", 2)},
                false),
         pageOf({}, true)});

    harness->sendWorkspace("w1");

    EXPECT_EQ(result(), InitialAccountSyncResult{});
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].cursor, std::nullopt);
    EXPECT_EQ(requests[1].cursor, listCursor("b", 2));
    // At least two, because the other collections store their pages as well; the first two are
    // those of lists.
    ASSERT_GE(harness->store->pages.size(), 2U);
    EXPECT_EQ(documentIdsOf(harness->store->pages[0]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(harness->store->pages[0].cursor, listCursor("b", 2));
    EXPECT_FALSE(harness->store->pages[0].initialSyncCompleted);
    // The empty last page carries no cursor of its own. That must not reset the progress, so the
    // listener still starts at ("b", 2).
    EXPECT_EQ(harness->store->pages[1].cursor, std::nullopt);
    EXPECT_EQ(harness->collectionListener("w1", SyncCollection::lists).cursor, listCursor("b", 2));
}

TEST_F(InitialAccountSyncCollectionsTest, ACaughtUpCollectionListensAtItsStoredCursorUnpaged) {
    openWorkspace();
    // A finished first sync with no re-read pending needs no page; the listener picks up whatever
    // follows the stored cursor.
    storeListProgress({.cursor = listCursor("m", 9), .initialSyncCompleted = true});

    harness->sendWorkspace("w1");

    EXPECT_EQ(result(), InitialAccountSyncResult{});
    EXPECT_TRUE(listRequests().empty());
    EXPECT_EQ(harness->collectionListener("w1", SyncCollection::lists).cursor, listCursor("m", 9));
}

TEST_F(InitialAccountSyncCollectionsTest, ARereadPagesFromTheStartAndListensAtTheStoredCursor) {
    openWorkspace();
    // With a re-read pending, paging starts without a cursor although ("m", 9) is stored. The page
    // ends at ("a", 1), before the stored cursor, and is still accepted, because a re-read is
    // measured from its own start.
    storeListProgress(
        {.cursor = listCursor("m", 9), .initialSyncCompleted = true, .rereadPending = true});
    scriptLists({pageOf({CollectionHarness::documentAt("a", 1)}, true)});

    harness->sendWorkspace("w1");

    EXPECT_EQ(result(), InitialAccountSyncResult{});
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].cursor, std::nullopt);
    // A re-read asks for tombstones, unlike a first sync: documents already held locally may have
    // been deleted since, and only a tombstone tells of that.
    EXPECT_TRUE(requests[0].includesTombstones);
    EXPECT_TRUE(harness->store->pages[0].completesReread);
    // The re-read does not move the cursor back to ("a", 1); live changes go on from the position
    // reached before.
    EXPECT_EQ(harness->collectionListener("w1", SyncCollection::lists).cursor, listCursor("m", 9));
    const local_db::LocalSyncCollectionProgress& stored =
        harness->store->progress[{"w1", SyncCollection::lists}];
    // Storing the page marked completesReread clears the flag, so the next session does not page
    // this collection again.
    EXPECT_FALSE(stored.rereadPending);
}

TEST_F(InitialAccountSyncCollectionsTest, AFailedPageFallsBackToListeningOnlyForACaughtUpReread) {
    struct Case {
        const char* name;
        bool caughtUpReread;
        InitialAccountSyncResult expected;
    };
    // A collection that is caught up already has usable data and a cursor to listen at, so an
    // offline error costs it only the re-read. A first sync has neither guarantee and fails the
    // session.
    const Case cases[] = {
        {"re-read of a caught-up collection", true, {}},
        {"first catch-up", false, std::unexpected(InitialAccountSyncError{PagingReason::offline})},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        fresh();
        openWorkspace();
        // One flag sets both members: the row is either caught up with a re-read pending, or still
        // in its first sync with none.
        storeListProgress({.cursor = listCursor("m", 9),
                           .initialSyncCompleted = each.caughtUpReread,
                           .rereadPending = each.caughtUpReread});
        scriptLists({InitialSyncRemoteError{InitialSyncRemoteError::Reason::offline}});

        harness->sendWorkspace("w1");

        EXPECT_EQ(result(), each.expected);
        if (each.caughtUpReread) {
            EXPECT_EQ(harness->collectionListener("w1", SyncCollection::lists).cursor,
                      listCursor("m", 9));
            const local_db::LocalSyncCollectionProgress& stored =
                harness->store->progress[{"w1", SyncCollection::lists}];
            // The flag stays set, so the re-read that failed is still due for a later session.
            EXPECT_TRUE(stored.rereadPending);
        }
    }
}

TEST_F(InitialAccountSyncCollectionsTest, AccessDeniedWhilePagingRestartsTheSession) {
    openWorkspace();
    scriptLists({InitialSyncRemoteError{InitialSyncRemoteError::Reason::accessDenied}});

    harness->sendWorkspace("w1");

    // Denied access may mean that the list of workspaces is out of date, so the session listens
    // for the user a second time instead of failing, and start() stays pending.
    EXPECT_EQ(remote().users.size(), 2U);
    EXPECT_FALSE(waiting->isReady());
    // The new user document names no workspace, so nothing is left to page and the restarted
    // session succeeds.
    harness->sendUser({});
    EXPECT_EQ(result(), InitialAccountSyncResult{});
}

TEST_F(InitialAccountSyncCollectionsTest, LiveDeliveriesBecomePagesAndFailuresEndTheSession) {
    openWorkspace();
    harness->sendWorkspace("w1");
    ASSERT_EQ(result(), InitialAccountSyncResult{});
    // The first sync has stored pages already, so live pages are counted from here.
    const auto before = harness->store->pages.size();
    const auto& tasks = harness->collectionListener("w1", SyncCollection::tasks);

    // The empty delivery stores nothing, so the two deliveries together add one page.
    tasks.send({});
    tasks.send({CollectionHarness::documentAt("b", 5), CollectionHarness::documentAt("a", 5)});
    runtime::runUntilIdle();

    ASSERT_EQ(harness->store->pages.size(), before + 1);
    const auto& live = harness->store->pages.back();
    EXPECT_EQ(documentIdsOf(live), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(live.cursor, CollectionHarness::cursorAt("w1", SyncCollection::tasks, "b", 5));
    // A live page keeps the collection marked as caught up, and it does not count as the end of a
    // re-read.
    EXPECT_TRUE(live.initialSyncCompleted);
    EXPECT_FALSE(live.completesReread);

    // start() has long returned its result, so a later failure is reported through the harness's
    // errors, and the listener is closed.
    tasks.fail(InitialSyncRemoteError::Reason::offline);
    runtime::runUntilIdle();
    EXPECT_EQ(harness->errors, std::vector{InitialAccountSyncError{PagingReason::offline}});
    EXPECT_TRUE(tasks.isClosed());
}

// As text "d10" sorts before "d9". That does no harm below, because each document has its own time
// and the id only breaks ties.
std::string documentNumbered(std::size_t index) {
    return "d" + std::to_string(index);
}

// The documents numbered `first` to `first + count - 1`, each updated at its number, in one
// delivery.
std::vector<RemoteDocumentSnapshot> documentsFrom(std::size_t first, std::size_t count) {
    std::vector<RemoteDocumentSnapshot> documents;
    for (std::size_t index = first; index < first + count; ++index) {
        documents.push_back(CollectionHarness::documentAt(documentNumbered(index),
                                                          static_cast<std::int64_t>(index)));
    }
    return documents;
}

TEST_F(InitialAccountSyncCollectionsTest, AListenerThatDeliveredItsBoundListensAgainAfterTheStore) {
    openWorkspace();
    harness->sendWorkspace("w1");
    ASSERT_EQ(result(), InitialAccountSyncResult{});
    // Counts every listener opened for tasks so far, closed ones included, so a restart raises the
    // number from one to two.
    const auto opened = [this] {
        return std::ranges::count_if(remote().collections, [](const auto& listener) {
            return listener.collection == SyncCollection::tasks;
        });
    };
    ASSERT_EQ(opened(), 1);
    // Holds the flag itself, since looking the collection up again after the restart gives the new
    // listener.
    const std::shared_ptr<bool> firstClosed =
        harness->collectionListener("w1", SyncCollection::tasks).closed;
    // With a bound of 100, the first delivery would bring documents 0 to 49 and the second 50 to
    // 98, which makes 99 and keeps the listener. Document 99 alone then reaches the bound. The
    // split assumes an even bound.
    constexpr std::size_t bound = InitialAccountSync::kListenerRestartDocuments;

    // Deliveries short of the bound, in two snapshots, keep the listener.
    harness->collectionListener("w1", SyncCollection::tasks).send(documentsFrom(0, bound / 2));
    harness->collectionListener("w1", SyncCollection::tasks)
        .send(documentsFrom(bound / 2, bound / 2 - 1));
    runtime::runUntilIdle();
    EXPECT_EQ(opened(), 1);
    EXPECT_FALSE(*firstClosed);

    // The one that reaches it ends the listener once applied; the next listens after the stored
    // cursor, the last document applied.
    harness->collectionListener("w1", SyncCollection::tasks).send(documentsFrom(bound - 1, 1));
    runtime::runUntilIdle();
    EXPECT_TRUE(*firstClosed);
    ASSERT_EQ(opened(), 2);
    const auto& next = harness->collectionListener("w1", SyncCollection::tasks);
    const auto last = documentNumbered(bound - 1);
    // Starting after the last applied document means nothing is skipped and nothing already stored
    // is delivered again.
    EXPECT_EQ(next.cursor, CollectionHarness::cursorAt("w1", SyncCollection::tasks, last,
                                                       static_cast<std::int64_t>(bound - 1)));
    EXPECT_EQ(documentIdsOf(harness->store->pages.back()), std::vector<std::string>{last});

    // The new listener counts from nothing again and still delivers.
    next.send(documentsFrom(bound, 1));
    // One more document does not cause another restart, which it would if the old count were
    // carried over.
    runtime::runUntilIdle();
    EXPECT_EQ(opened(), 2);
    EXPECT_EQ(documentIdsOf(harness->store->pages.back()),
              std::vector<std::string>{documentNumbered(bound)});
    EXPECT_TRUE(harness->errors.empty());
}

TEST_F(InitialAccountSyncCollectionsTest, ACommentPageStillQueuedAtStopIsNeverStored) {
    using Operation = testing::FakeInitialSyncStore::Operation;
    openWorkspace();
    remote().pages[{"w1", SyncCollection::comments}].push_back(
        pageOf({CollectionHarness::documentAt("t1", 1)}, true));
    // Holding the write of a user snapshot blocks the store, so that pages arriving behind it have
    // to queue. The second user document, sent below, provides that write.
    harness->store->hold(Operation::applyUserSnapshot);
    harness->workspaceListener("w1").send(CollectionHarness::workspaceDocument("w1"));
    remote().users[0].send(CollectionHarness::userDocument({"w1"}));
    runtime::runUntilIdle();
    // The session succeeds although the comments page has not been stored: start() does not wait
    // for comments.
    ASSERT_EQ(result(), InitialAccountSyncResult{});
    // Makes sure that the comments page was really requested; otherwise its absence from the store
    // would prove nothing.
    ASSERT_EQ(remote().pageRequests.back().collection, SyncCollection::comments);

    // Stopping comes before the release, so the queued page gets its turn only once the session
    // has ended. It must then be dropped instead of written, and no listener may open for comments
    // either.
    harness->sync->stop();
    harness->store->release(Operation::applyUserSnapshot);
    runtime::runUntilIdle();

    for (const auto& page : harness->store->pages) {
        EXPECT_NE(page.collection, SyncCollection::comments);
    }
    for (const auto& listener : remote().collections) {
        EXPECT_NE(listener.collection, SyncCollection::comments);
    }
}

}  // namespace
}  // namespace quorla::app_logic
