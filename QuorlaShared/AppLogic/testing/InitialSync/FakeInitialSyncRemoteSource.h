// A remote document source in the sync's own types whose listeners the test feeds and whose page
// reads answer from a script, for driving the initial sync through its real bridge.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/InitialSyncRemoteSource.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic::testing {

// One opened listener: what it was opened with, its feed, and whether its consumer let go.
template <class T>
struct FakeRemoteListener {
    // The identifier exactly as given to the listen call that opened this listener.
    std::string id;
    // Set only by listenCollection; the other listen calls leave it and the cursor empty.
    std::optional<sync::SyncCollection> collection;
    std::optional<sync::SyncCursor> cursor;
    // The sending end of the stream whose receiving end went to the consumer.
    typename RemoteSourceStream<T, InitialSyncRemoteError>::Continuation feed;
    // Shared with the stream's termination handler, so the flag stays right when the listener is
    // copied or moved as its vector grows.
    std::shared_ptr<bool> closed;

    void send(T value) const { feed.yield(std::move(value)); }
    // The failure travels as an element of the stream, like a value. It does not set `closed`;
    // only the termination handler does.
    void fail(InitialSyncRemoteError::Reason reason) const {
        feed.yield(std::unexpected(InitialSyncRemoteError{reason}));
    }
    [[nodiscard]] bool isClosed() const { return *closed; }
};

// One page request as the bridge passed it on.
struct FakePageRequest {
    std::string workspaceId;
    sync::SyncCollection collection = sync::SyncCollection::lists;
    std::optional<sync::SyncCursor> cursor;
    std::int64_t pageSize = 0;
    bool includesTombstones = false;

    // Lets a test compare whole requests; a field added later joins the comparison by itself.
    bool operator==(const FakePageRequest&) const = default;
};

// Copies share the state. A page read takes the next scripted answer of its workspace and
// collection; with none left it answers an empty last page.
class FakeInitialSyncRemoteSource {
public:
    using Document = RemoteDocumentSnapshot;
    using Cursor = sync::SyncCursor;
    using Collection = sync::SyncCollection;
    using Page = RemoteCollectionPage;
    using Failure = InitialSyncRemoteError;
    using PageAnswer = std::variant<RemoteCollectionPage, InitialSyncRemoteError>;

    struct State {
        // Listeners stay in the order they were opened and are not removed when closed, so a
        // consumer that listens again appears as a further element.
        std::vector<FakeRemoteListener<RemoteDocumentSnapshot>> users;
        std::vector<FakeRemoteListener<std::optional<RemoteDocumentSnapshot>>> userConfigs;
        std::vector<FakeRemoteListener<RemoteDocumentSnapshot>> workspaces;
        std::vector<FakeRemoteListener<std::vector<RemoteDocumentSnapshot>>> collections;
        // Filled by the test before the reads. With a page and then a failure queued, the first
        // read returns the page, the second throws, and the third gets the empty last page.
        std::map<std::pair<std::string, sync::SyncCollection>, std::deque<PageAnswer>> pages;
        std::vector<FakePageRequest> pageRequests;
    };

    // Lets the test keep one copy and still feed listeners opened through another.
    std::shared_ptr<State> state = std::make_shared<State>();

    RemoteSourceStream<RemoteDocumentSnapshot, InitialSyncRemoteError> listenUser(std::string id) {
        return open(state->users, std::move(id));
    }
    RemoteSourceStream<std::optional<RemoteDocumentSnapshot>, InitialSyncRemoteError>
    listenUserConfig(std::string id) {
        return open(state->userConfigs, std::move(id));
    }
    RemoteSourceStream<RemoteDocumentSnapshot, InitialSyncRemoteError> listenWorkspace(
        std::string id) {
        return open(state->workspaces, std::move(id));
    }
    RemoteSourceStream<std::vector<RemoteDocumentSnapshot>, InitialSyncRemoteError>
    listenCollection(std::string id, sync::SyncCollection collection,
                     std::optional<sync::SyncCursor> cursor) {
        return open(state->collections, std::move(id), collection, std::move(cursor));
    }
    // The cursor, page size and tombstone flag are recorded but do not shape the answer: a
    // scripted page comes back whole even if it holds more documents than `pageSize`.
    QCoro::Task<RemoteCollectionPage> readCollectionPage(std::string workspaceId,
                                                         sync::SyncCollection collection,
                                                         std::optional<sync::SyncCursor> cursor,
                                                         std::int64_t pageSize,
                                                         bool includesTombstones) {
        // Recorded before the script is consulted, so failed reads count too. The workspace
        // identifier is copied, not moved, because the lookup below still needs it.
        state->pageRequests.push_back({.workspaceId = workspaceId,
                                       .collection = collection,
                                       .cursor = std::move(cursor),
                                       .pageSize = pageSize,
                                       .includesTombstones = includesTombstones});
        auto& script = state->pages[{workspaceId, collection}];
        if (script.empty()) {
            co_return RemoteCollectionPage{.documents = {}, .isLastPage = true};
        }
        // Moved out before the pop, which destroys the front element.
        auto answer = std::move(script.front());
        script.pop_front();
        if (const auto* failure = std::get_if<InitialSyncRemoteError>(&answer)) {
            // Thrown inside the coroutine, so the caller sees it on awaiting the task.
            throw *failure;
        }
        co_return std::get<RemoteCollectionPage>(std::move(answer));
    }

private:
    template <class T>
    static RemoteSourceStream<T, InitialSyncRemoteError> open(
        std::vector<FakeRemoteListener<T>>& listeners, std::string id,
        std::optional<sync::SyncCollection> collection = std::nullopt,
        std::optional<sync::SyncCursor> cursor = std::nullopt) {
        auto created = RemoteSourceStream<T, InitialSyncRemoteError>::create();
        auto closed = std::make_shared<bool>(false);
        created.second.onTermination([closed] { *closed = true; });
        // Growing the vector can invalidate references to earlier listeners, so a test should
        // index again after another listen call.
        listeners.push_back({.id = std::move(id),
                             .collection = collection,
                             .cursor = std::move(cursor),
                             .feed = created.second,
                             .closed = closed});
        // A member of a local pair is not moved implicitly on return, so the move is spelled out.
        return std::move(created.first);
    }
};

}  // namespace quorla::app_logic::testing
