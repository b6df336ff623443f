/*
 * Runs the initial-sync bridge against in-memory sources and checks what its channels and page
 * reads deliver. The main fake source logs each call and keeps the write end of every stream it
 * opens in a state object shared with the test. A typical listener test opens a channel, turns the
 * event loop so that the listener exists, feeds values through the stored write end, ends the
 * stream by finishing or cancelling, and then drains the channel. Conversions that throw on chosen
 * inputs drive the error mapping.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using Reason = InitialSyncRemoteError::Reason;

struct FakeDocument {
    std::string id;
    bool convertible = true;
};

struct FakeFailure {
    int code = 0;
};

template <class T>
using FakeFeed = typename RemoteSourceStream<T, FakeFailure>::Continuation;

// What the test feeds and what the source was asked; shared by every copy of the source.
struct FakeSourceState {
    // User and workspace listeners share this list, in the order they were opened, so index 0 is
    // the first listener of either kind.
    std::vector<FakeFeed<FakeDocument>> documentFeeds;
    std::vector<FakeFeed<std::vector<FakeDocument>>> batchFeeds;
    std::vector<FakeFeed<std::optional<FakeDocument>>> userConfigFeeds;
    std::vector<std::string> calls;
    // Raised by the termination hook from openFeed, whichever kind of listener ended.
    int stoppedListeners = 0;
    // Counts attempts: the conversion raises it before it may throw.
    int cursorConversions = 0;
    // 0: answer, 1: throw FakeFailure{2}, 2: throw another error.
    int pageMode = 0;
};

// Creates a stream, keeps its write end in `feeds` for the test and hands the read end to the
// caller. The hook holds `state` by value, so the counter it raises stays alive even if the test's
// own pointer is gone.
template <class T>
RemoteSourceStream<T, FakeFailure> openFeed(const std::shared_ptr<FakeSourceState>& state,
                                            std::vector<FakeFeed<T>>& feeds) {
    auto created = RemoteSourceStream<T, FakeFailure>::create();
    created.second.onTermination([state] { ++state->stoppedListeners; });
    feeds.push_back(created.second);
    // A member of a pair is not moved implicitly on return, hence the explicit move.
    return std::move(created.first);
}

struct FakeSource {
    using Document = FakeDocument;
    using Cursor = std::string;
    using Collection = int;
    using Page = std::vector<FakeDocument>;
    using Failure = FakeFailure;

    // Copies of the source point to this one object, so the test sees the calls and feeds of the
    // copy the bridge works with.
    std::shared_ptr<FakeSourceState> state = std::make_shared<FakeSourceState>();

    RemoteSourceStream<FakeDocument, FakeFailure> listenUser(std::string id) {
        state->calls.push_back("user " + id);
        return openFeed<FakeDocument>(state, state->documentFeeds);
    }
    RemoteSourceStream<FakeDocument, FakeFailure> listenWorkspace(std::string id) {
        state->calls.push_back("workspace " + id);
        return openFeed<FakeDocument>(state, state->documentFeeds);
    }
    // A missing cursor is logged as "-", so collection 2 of "w1" without a cursor gives
    // "collection w1 2 -".
    RemoteSourceStream<std::vector<FakeDocument>, FakeFailure> listenCollection(
        std::string id, int collection, std::optional<std::string> cursor) {
        state->calls.push_back("collection " + id + " " + std::to_string(collection) + " " +
                               cursor.value_or("-"));
        return openFeed<std::vector<FakeDocument>>(state, state->batchFeeds);
    }
    // The co_return makes this a coroutine, so the throws below surface when the task is awaited
    // and not at the call itself. The arguments only go into the log; a normal answer is the same
    // two documents for any cursor or page size.
    QCoro::Task<std::vector<FakeDocument>> readCollectionPage(std::string id, int collection,
                                                              std::optional<std::string> cursor,
                                                              std::int64_t pageSize,
                                                              bool tombstones) {
        state->calls.push_back("page " + id + " " + std::to_string(collection) + " " +
                               cursor.value_or("-") + " " + std::to_string(pageSize) + " " +
                               (tombstones ? "all" : "active"));
        if (state->pageMode == 1) {
            throw FakeFailure{2};
        }
        // Not the source's Failure type, so the failure conversion cannot take it and the bridge
        // has to choose a reason itself.
        if (state->pageMode == 2) {
            throw std::runtime_error("transport");
        }
        co_return std::vector<FakeDocument>{{"d1"}, {"d2"}};
    }
};

// Adds the one listener that FakeSource lacks, so the bridge can be tested with and without
// user-config support. The element is optional because a missing document is a value here, not an
// error.
struct FakeUserConfigSource : FakeSource {
    RemoteSourceStream<std::optional<FakeDocument>, FakeFailure> listenUserConfig(std::string id) {
        state->calls.push_back("userConfig " + id);
        return openFeed<std::optional<FakeDocument>>(state, state->userConfigFeeds);
    }
};

// The result depends on the id alone, so expectations can rebuild the same snapshot and compare
// whole results.
RemoteDocumentSnapshot snapshotOf(const std::string& id) {
    return {.data = {},
            .documentId = id,
            .documentPath = "p/" + id,
            .fromCache = false,
            .taggedPayload = {},
            .updatedAt = {}};
}

// Pass the state of the source under test if cursor conversions are to be counted there. The
// template parameter lets both fake sources share these functions, since they have the same
// document, cursor and page types.
template <class S>
InitialSyncRemoteConversions<S> fakeConversions(const std::shared_ptr<FakeSourceState>& state) {
    return {
        .document =
            [](const FakeDocument& document) {
                if (!document.convertible) {
                    throw std::runtime_error("no updatedAt");
                }
                return snapshotOf(document.id);
            },
        .cursor =
            [state](const sync::SyncCursor& cursor) {
                ++state->cursorConversions;
                // The magic id "bad" makes the conversion fail, which lets a test break the cursor
                // without touching the source.
                if (cursor.documentId.value == "bad") {
                    throw std::runtime_error("cursor");
                }
                return cursor.documentId.value;
            },
        .collection = [](sync::SyncCollection collection) { return static_cast<int>(collection); },
        .page =
            [](const std::vector<FakeDocument>& page) {
                RemoteCollectionPage converted{.documents = {}, .isLastPage = true};
                // Page documents skip the `convertible` check, so a page conversion does not fail
                // on that flag.
                for (const auto& each : page) {
                    converted.documents.push_back(snapshotOf(each.id));
                }
                return converted;
            },
        .failure =
            [](const FakeFailure& failure) {
                // Code 1 becomes offline, 2 becomes accessDenied, and any other code, including
                // the default 0, becomes syncFailed.
                return InitialSyncRemoteError{failure.code == 1   ? Reason::offline
                                              : failure.code == 2 ? Reason::accessDenied
                                                                  : Reason::syncFailed};
            },
        .userConfig = {},
    };
}

// Gathers results until next() comes back empty. The loop tests that outer value and not the
// result inside it, so a failure is collected like a success and reading goes on. The stream is
// taken by reference and must outlive the task.
template <class T>
QCoro::Task<std::vector<InitialSyncRemoteResult<T>>> collectUntilEnd(
    runtime::AsyncStream<InitialSyncRemoteResult<T>>& stream) {
    std::vector<InitialSyncRemoteResult<T>> results;
    while (auto next = co_await stream.next()) {
        results.push_back(std::move(*next));
    }
    co_return results;
}

// Returns only once the stream has ended, so finish the feed or cancel the channel first, unless
// the bridge ends the channel by itself.
template <class T>
std::vector<InitialSyncRemoteResult<T>> allResults(InitialSyncRemoteChannel<T>& channel) {
    return runtime::runToCompletion(collectUntilEnd(channel.stream));
}

// Collection and workspace are fixed, even where a test asks for another collection; the fake
// cursor conversion reads only the document id.
sync::SyncCursor cursorAt(const std::string& documentId) {
    return {.collection = sync::SyncCollection::tasks,
            .documentId = sync::SyncDocumentId{documentId},
            .updatedAt = {},
            .workspaceId = domain::WorkspaceId{"w1"}};
}

// GoogleTest builds a new fixture for each test, so feeds, calls and counters start empty.
// `source` has to be declared first because the other two members are initialised from it.
class InitialSyncRemoteBridgeTest : public ::testing::Test {
protected:
    FakeSource source;
    std::shared_ptr<FakeSourceState> state = source.state;
    InitialSyncRemoteBridge bridge{source, fakeConversions<FakeSource>(source.state)};
};

TEST_F(InitialSyncRemoteBridgeTest, ForwardsDocumentsAndFailuresInOrderUntilTheSourceEnds) {
    auto channel = bridge.user("u1");
    runtime::runUntilIdle();
    ASSERT_EQ(state->documentFeeds.size(), 1U);
    // This reference into the vector holds only while no further listener is opened, as another
    // push_back could move the elements.
    auto& feed = state->documentFeeds[0];
    feed.yield(FakeDocument{"u1"});
    // Code 1 must arrive as offline without ending the channel: the values fed after it are still
    // expected.
    feed.yield(std::unexpected(FakeFailure{1}));
    // The document conversion throws for this one, which must show up as syncFailed in its place
    // in the order.
    feed.yield(FakeDocument{"u1", false});
    feed.yield(FakeDocument{"u1-again"});
    feed.finish();

    const auto results = allResults(channel);

    EXPECT_EQ(state->calls, (std::vector<std::string>{"user u1"}));
    using Result = InitialSyncRemoteResult<RemoteDocumentSnapshot>;
    EXPECT_EQ(results, (std::vector<Result>{
                           snapshotOf("u1"),
                           std::unexpected(InitialSyncRemoteError{Reason::offline}),
                           std::unexpected(InitialSyncRemoteError{Reason::syncFailed}),
                           snapshotOf("u1-again"),
                       }));
}

TEST_F(InitialSyncRemoteBridgeTest, FailsAWholeBatchWithOneUnconvertibleDocument) {
    auto channel = bridge.collection("w1", sync::SyncCollection::tasks, cursorAt("t9"));
    runtime::runUntilIdle();
    ASSERT_EQ(state->batchFeeds.size(), 1U);
    // "b" cannot be converted, so "a" and "c" are lost with it and the batch yields a single
    // syncFailed. The next batch must still get through.
    state->batchFeeds[0].yield(std::vector<FakeDocument>{{"a"}, {"b", false}, {"c"}});
    state->batchFeeds[0].yield(std::vector<FakeDocument>{{"d"}});
    state->batchFeeds[0].finish();

    const auto results = allResults(channel);

    // The 1 is the numeric value of SyncCollection::tasks, so renumbering that enum changes this
    // text.
    EXPECT_EQ(state->calls, (std::vector<std::string>{"collection w1 1 t9"}));
    using Result = InitialSyncRemoteResult<std::vector<RemoteDocumentSnapshot>>;
    EXPECT_EQ(results, (std::vector<Result>{
                           std::unexpected(InitialSyncRemoteError{Reason::syncFailed}),
                           std::vector<RemoteDocumentSnapshot>{snapshotOf("d")},
                       }));
}

TEST_F(InitialSyncRemoteBridgeTest, CancelStopsTheListenerAndDropsWhatComesAfter) {
    auto channel = bridge.workspace("w1");
    runtime::runUntilIdle();

    // Fed before the cancel but not yet read; it must be dropped just like the value fed
    // afterwards.
    state->documentFeeds[0].yield(FakeDocument{"late"});
    channel.cancel();
    // A repeated cancel must change nothing, which is why the count below stays at 1.
    channel.cancel();
    state->documentFeeds[0].yield(FakeDocument{"later"});
    const auto results = allResults(channel);

    EXPECT_TRUE(results.empty());
    EXPECT_EQ(state->stoppedListeners, 1);
}

TEST_F(InitialSyncRemoteBridgeTest, CancelFromAnotherThreadStopsTheListenerOnTheMainLoop) {
    auto channel = bridge.user("u1");
    runtime::runUntilIdle();

    std::thread([&channel] { channel.cancel(); }).join();

    // The stop may come after cancel() has returned, so the loop is turned until the count
    // arrives. The counter is a plain int and relies on the hook running on this thread.
    EXPECT_TRUE(runtime::runUntil([&] { return state->stoppedListeners == 1; }));
    EXPECT_TRUE(allResults(channel).empty());
}

TEST_F(InitialSyncRemoteBridgeTest, DroppingTheStreamStopsTheListener) {
    {
        // No cancel here: leaving the scope destroys the channel, and that alone has to stop the
        // listener. The loop is turned inside the scope so there is a listener to stop.
        auto channel = bridge.user("u1");
        runtime::runUntilIdle();
    }
    runtime::runUntilIdle();

    EXPECT_EQ(state->stoppedListeners, 1);
}

TEST_F(InitialSyncRemoteBridgeTest, AnUnconvertibleCursorGivesTheFixedFailedChannel) {
    auto channel = bridge.collection("w1", sync::SyncCollection::lists, cursorAt("bad"));

    const auto results = allResults(channel);
    // Cancelling a channel that has already ended must be harmless.
    channel.cancel();

    EXPECT_EQ(results.size(), 1U);
    EXPECT_EQ(results.at(0), std::unexpected(InitialSyncRemoteError{Reason::syncFailed}));
    // The cursor is converted before the source is asked, so a failed conversion leaves no
    // listener behind.
    EXPECT_TRUE(state->calls.empty());
}

TEST_F(InitialSyncRemoteBridgeTest, ACollectionWithoutCursorConvertsNoCursor) {
    auto channel = bridge.collection("w1", sync::SyncCollection::comments, std::nullopt);
    runtime::runUntilIdle();

    EXPECT_EQ(state->calls, (std::vector<std::string>{"collection w1 2 -"}));
    EXPECT_EQ(state->cursorConversions, 0);
    channel.cancel();
}

TEST_F(InitialSyncRemoteBridgeTest, PageReadPassesItsArgumentsAndMapsEveryError) {
    const auto page = runtime::runToCompletion(
        bridge.page("w1", sync::SyncCollection::tasks, cursorAt("t3"), 100, true));
    EXPECT_EQ(page.documents.size(), 2U);
    // Checked before the failing reads below, since those that reach the source add entries to the
    // same log.
    EXPECT_EQ(state->calls, (std::vector<std::string>{"page w1 1 t3 100 all"}));

    // Runs one page read in the given mode and returns the reason it failed with, or an empty
    // optional if it did not throw. An exception of another type is not caught and fails the test.
    const auto failureOf = [&](int mode, std::optional<sync::SyncCursor> cursor) {
        state->pageMode = mode;
        try {
            (void)runtime::runToCompletion(
                bridge.page("w1", sync::SyncCollection::lists, cursor, 5, false));
        } catch (const InitialSyncRemoteError& error) {
            return std::optional(error.reason);
        }
        return std::optional<Reason>();
    };
    EXPECT_EQ(failureOf(1, std::nullopt), Reason::accessDenied);
    EXPECT_EQ(failureOf(2, std::nullopt), Reason::syncFailed);
    // In mode 0 the source would have answered, so this failure can only come from the cursor.
    EXPECT_EQ(failureOf(0, cursorAt("bad")), Reason::syncFailed);
}

TEST(InitialSyncRemoteBridgeUserConfigTest, APlainSourceGivesAnEmptyUserConfigChannel) {
    InitialSyncRemoteBridge bridge{
        FakeSource{}, fakeConversions<FakeSource>(std::make_shared<FakeSourceState>())};

    auto channel = bridge.userConfig("u1");

    // A source without listenUserConfig gives a channel that ends at once with no result, not even
    // a failure.
    EXPECT_TRUE(allResults(channel).empty());
    channel.cancel();
}

TEST(InitialSyncRemoteBridgeUserConfigTest, ListensThroughTheSourceAndDeliversAbsenceAsSuccess) {
    FakeUserConfigSource source;
    InitialSyncRemoteBridge bridge{source, fakeConversions<FakeUserConfigSource>(source.state)};

    auto channel = bridge.userConfig("u1");
    runtime::runUntilIdle();
    ASSERT_EQ(source.state->userConfigFeeds.size(), 1U);
    // An absent document must arrive as a successful result holding an empty optional, distinct
    // from both a failure and the end of the stream.
    source.state->userConfigFeeds[0].yield(std::optional<FakeDocument>());
    source.state->userConfigFeeds[0].yield(std::optional<FakeDocument>(FakeDocument{"u1"}));
    source.state->userConfigFeeds[0].finish();

    using Result = InitialSyncRemoteResult<std::optional<RemoteDocumentSnapshot>>;
    EXPECT_EQ(allResults(channel),
              (std::vector<Result>{std::optional<RemoteDocumentSnapshot>(),
                                   std::optional<RemoteDocumentSnapshot>(snapshotOf("u1"))}));
}

// A source in the sync's own types, bridged through identity conversions.
struct SyncTypedSource {
    using Document = RemoteDocumentSnapshot;
    using Cursor = sync::SyncCursor;
    using Collection = sync::SyncCollection;
    using Page = RemoteCollectionPage;
    using Failure = InitialSyncRemoteError;

    std::shared_ptr<std::vector<FakeFeed<RemoteDocumentSnapshot>>> feeds =
        std::make_shared<std::vector<FakeFeed<RemoteDocumentSnapshot>>>();

    RemoteSourceStream<RemoteDocumentSnapshot, InitialSyncRemoteError> listenUser(std::string) {
        auto created = RemoteSourceStream<RemoteDocumentSnapshot, InitialSyncRemoteError>::create();
        return std::move(created.first);
    }
    RemoteSourceStream<RemoteDocumentSnapshot, InitialSyncRemoteError> listenWorkspace(
        std::string id) {
        return listenUser(std::move(id));
    }
    RemoteSourceStream<std::vector<RemoteDocumentSnapshot>, InitialSyncRemoteError>
    listenCollection(std::string, sync::SyncCollection, std::optional<sync::SyncCursor>) {
        auto created = RemoteSourceStream<std::vector<RemoteDocumentSnapshot>,
                                          InitialSyncRemoteError>::create();
        return std::move(created.first);
    }
    QCoro::Task<RemoteCollectionPage> readCollectionPage(std::string, sync::SyncCollection,
                                                         std::optional<sync::SyncCursor>,
                                                         std::int64_t, bool) {
        throw InitialSyncRemoteError{Reason::offline};
        // Never reached, but its co_return makes the function a coroutine, so the throw above
        // travels through the task instead of leaving the call directly.
        co_return RemoteCollectionPage{};
    }
};

// With no conversions passed, the source's own error must come through as it is: offline stays
// offline and does not turn into syncFailed. The source has no listenUserConfig either, so that
// channel is empty.
TEST(InitialSyncRemoteBridgeIdentityTest, PassesASyncTypedSourceThroughUnchanged) {
    InitialSyncRemoteBridge bridge{SyncTypedSource{}};

    auto channel = bridge.userConfig("u1");
    EXPECT_TRUE(allResults(channel).empty());
    try {
        (void)runtime::runToCompletion(
            bridge.page("w1", sync::SyncCollection::lists, std::nullopt, 1, false));
        // Without this, a read that returned normally would let the test pass.
        ADD_FAILURE() << "the page read did not throw";
    } catch (const InitialSyncRemoteError& error) {
        EXPECT_EQ(error.reason, Reason::offline);
    }
}

}  // namespace
}  // namespace quorla::app_logic
