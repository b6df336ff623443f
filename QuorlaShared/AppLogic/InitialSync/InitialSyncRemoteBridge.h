// The initial sync's only way to the server's documents: five functions over the sync's own types,
// erased from any remote source and its conversions.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/InitialSyncRemoteChannel.h"
#include "AppLogic/InitialSync/InitialSyncRemoteSource.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic {

// The conversions between a source's types and the sync's. Every one may be called from any
// thread; `document`, `cursor` and `page` may throw. Without `userConfig` the bridge listens to
// the source's own user configuration when it has one, else its user-configuration channel ends
// at once.
template <InitialSyncRemoteSource S>
struct InitialSyncRemoteConversions {
    // Called once per document, also for each one inside a collection batch. A throw costs the
    // whole result that document belongs to, not the channel.
    std::function<RemoteDocumentSnapshot(const typename S::Document&)> document;
    // Called only when a cursor is given, by the collection listener and by the page read, in both
    // cases before the source is asked for anything.
    std::function<typename S::Cursor(const sync::SyncCursor&)> cursor;
    // Must not throw: the collection listener calls it outside any try, while only the page read
    // would turn an exception into syncFailed.
    std::function<typename S::Collection(sync::SyncCollection)> collection;
    std::function<RemoteCollectionPage(const typename S::Page&)> page;
    // Must not throw: the forwarding loop and the page read's catch handler both call it
    // unguarded.
    std::function<InitialSyncRemoteError(const typename S::Failure&)> failure;
    // An empty optional in this stream is a result, meaning that there is no document; it is not
    // the end of the stream.
    std::function<RemoteSourceStream<std::optional<typename S::Document>, typename S::Failure>(
        std::string)>
        userConfig;
};

namespace remote_bridge_internal {

// Stands for a result whose conversion threw; the exception itself is not carried on.
template <class T>
InitialSyncRemoteResult<T> syncFailedResult() {
    return std::unexpected(InitialSyncRemoteError{InitialSyncRemoteError::Reason::syncFailed});
}

// The only consumer of the source stream: forwards each result until the source ends or the
// task is cancelled; a cancelled wait terminates the source stream, which stops its listener.
template <class SourceValue, class Failure, class Value>
QCoro::Task<void> forwardResults(
    RemoteSourceStream<SourceValue, Failure> source,
    typename runtime::AsyncStream<InitialSyncRemoteResult<Value>>::Continuation channel,
    std::function<Value(const SourceValue&)> transform,
    std::function<InitialSyncRemoteError(const Failure&)> failure,
    runtime::CancellationToken token) {
    while (true) {
        // Two layers: an empty optional is the end of the source, while an error inside it is one
        // failed result, after which the loop goes on reading.
        std::optional<std::expected<SourceValue, Failure>> next;
        try {
            next = co_await source.next(token);
        } catch (const runtime::CancellationError&) {
            break;
        }
        // The token is read again because cancellation can arrive together with a result; that
        // late result is dropped instead of being forwarded.
        if (!next || token.isCancelled()) {
            break;
        }
        if (!next->has_value()) {
            // Outside the try below, so an exception from `failure` would leave the coroutine
            // before finish() and the channel would not be ended here.
            channel.yield(std::unexpected(failure(next->error())));
            continue;
        }
        // The guard covers one result only: if the second of three results fails to convert, the
        // reader gets a value, syncFailed and a value, in that order.
        try {
            channel.yield(transform(**next));
        } catch (...) {
            channel.yield(syncFailedResult<Value>());
        }
    }
    // Every break leads here, so the reader sees the end of the channel after cancellation as well
    // as after the source's own end.
    channel.finish();
}

// Opens the channel over a started source stream, with its forwarding task.
template <class Value, class SourceValue, class Failure>
InitialSyncRemoteChannel<Value> openChannel(
    RemoteSourceStream<SourceValue, Failure> source,
    std::function<Value(const SourceValue&)> transform,
    std::function<InitialSyncRemoteError(const Failure&)> failure) {
    auto created = runtime::AsyncStream<InitialSyncRemoteResult<Value>>::create();
    auto stream = std::move(created.first);
    const auto continuation = created.second;
    // The stream sits behind a shared pointer so that this closure, whose captures are const when
    // it is called, can still move it out. The body can therefore run only once: a second call
    // would find a moved-from stream.
    auto body = [source =
                     std::make_shared<RemoteSourceStream<SourceValue, Failure>>(std::move(source)),
                 continuation, transform = std::move(transform),
                 failure = std::move(failure)](runtime::CancellationToken token) {
        // The coroutine is a separate function taking its arguments by value, so its frame owns
        // the stream and the conversions. A coroutine lambda would reach them through its closure
        // and break once that closure was destroyed.
        return forwardResults<SourceValue, Failure, Value>(std::move(*source), continuation,
                                                           transform, failure, std::move(token));
    };
    const auto forwarding = runtime::spawn(std::move(body));
    // Links the reader's side back to the source: when the channel's stream terminates, the task
    // is cancelled, its pending wait ends and the source stream is terminated in turn. It is set
    // after the spawn because it needs the task's handle.
    continuation.onTermination([forwarding] { forwarding.cancel(); });
    // The second member is the channel's explicit stop. It captures the handle by value, so it
    // stays usable after this function returns, and it passes the cancellation through
    // runOnMainThread instead of cancelling on the calling thread.
    return {std::move(stream),
            [forwarding] { runtime::runOnMainThread([forwarding] { forwarding.cancel(); }); }};
}

// A channel that never reached a source: the given results, then the end.
template <class Value>
InitialSyncRemoteChannel<Value> fixedChannel(std::vector<InitialSyncRemoteResult<Value>> results) {
    auto created = runtime::AsyncStream<InitialSyncRemoteResult<Value>>::create();
    auto stream = std::move(created.first);
    const auto continuation = created.second;
    // The results are yielded before the stream is handed out, so they must wait in it until the
    // reader comes. An empty vector gives a channel that just ends.
    for (auto& result : results) {
        continuation.yield(std::move(result));
    }
    continuation.finish();
    // No task or listener stands behind this channel, so stopping it has nothing to do.
    return {std::move(stream), [] {}};
}

// The arguments are taken by value because the coroutine suspends during the read: its frame keeps
// the source and the conversions alive even if the bridge that started it is gone by then.
template <class S>
QCoro::Task<RemoteCollectionPage> readPage(std::shared_ptr<S> source,
                                           InitialSyncRemoteConversions<S> conversions,
                                           std::string workspaceId, sync::SyncCollection collection,
                                           std::optional<sync::SyncCursor> cursor,
                                           std::int64_t pageSize, bool includesTombstones) {
    // A source failure is mapped by `failure`; anything else thrown becomes syncFailed.
    std::optional<InitialSyncRemoteError> error;
    // The conversions run inside the try as well, so a cursor that cannot be converted ends the
    // read as syncFailed before the source is called.
    try {
        auto sourceCollection = conversions.collection(collection);
        std::optional<typename S::Cursor> sourceCursor;
        if (cursor) {
            sourceCursor = conversions.cursor(*cursor);
        }
        const auto page = co_await source->readCollectionPage(
            workspaceId, sourceCollection, sourceCursor, pageSize, includesTombstones);
        co_return conversions.page(page);
    } catch (const typename S::Failure& failure) {
        error = conversions.failure(failure);
    } catch (...) {
        error = InitialSyncRemoteError{InitialSyncRemoteError::Reason::syncFailed};
    }
    // Reached only through one of the handlers, since success has already returned; `error` is
    // therefore set here.
    throw *error;
}

// Usable only when the source's types are exactly the sync's. `userConfig` is left empty on
// purpose, as that lets the bridge's constructor fill in the source's own listener.
template <class S>
InitialSyncRemoteConversions<S> identityConversions() {
    return {
        .document = [](const RemoteDocumentSnapshot& document) { return document; },
        .cursor = [](const sync::SyncCursor& cursor) { return cursor; },
        .collection = [](sync::SyncCollection collection) { return collection; },
        .page = [](const RemoteCollectionPage& page) { return page; },
        .failure = [](const InitialSyncRemoteError& failure) { return failure; },
        .userConfig = {},
    };
}

// Asks for identical types, not merely convertible ones, because the identity conversions hand
// each value through unchanged.
template <class S>
concept SyncTypedRemoteSource =
    InitialSyncRemoteSource<S> && std::same_as<typename S::Document, RemoteDocumentSnapshot> &&
    std::same_as<typename S::Cursor, sync::SyncCursor> &&
    std::same_as<typename S::Collection, sync::SyncCollection> &&
    std::same_as<typename S::Page, RemoteCollectionPage> &&
    std::same_as<typename S::Failure, InitialSyncRemoteError>;

}  // namespace remote_bridge_internal

// Copies share the captured sources and conversions; called on the main thread. Each listen call
// opens a listener of its own; the page read throws only InitialSyncRemoteError.
struct InitialSyncRemoteBridge {
    std::function<InitialSyncRemoteChannel<RemoteDocumentSnapshot>(std::string userId)> user;
    // An empty optional reports that the user has no configuration document; a channel that ends
    // without a result reports nothing about it.
    std::function<InitialSyncRemoteChannel<std::optional<RemoteDocumentSnapshot>>(
        std::string userId)>
        userConfig;
    std::function<InitialSyncRemoteChannel<RemoteDocumentSnapshot>(std::string workspaceId)>
        workspace;
    // Each result is a batch of documents converted as a whole.
    std::function<InitialSyncRemoteChannel<std::vector<RemoteDocumentSnapshot>>(
        std::string workspaceId, sync::SyncCollection, std::optional<sync::SyncCursor>)>
        collection;
    std::function<QCoro::Task<RemoteCollectionPage>(std::string workspaceId, sync::SyncCollection,
                                                    std::optional<sync::SyncCursor>,
                                                    std::int64_t pageSize, bool includesTombstones)>
        page;

    // Erases `source`; each function keeps its own copy of it.
    template <InitialSyncRemoteSource S>
    InitialSyncRemoteBridge(S source, InitialSyncRemoteConversions<S> conversions);

    // A source that already speaks the sync's types, through identity conversions. Never a bridge:
    // copying one must not ask whether a bridge is a source, which asks how to copy a bridge.
    template <class S>
    requires(
        !std::same_as<S, InitialSyncRemoteBridge> &&
        remote_bridge_internal::SyncTypedRemoteSource<S>) explicit InitialSyncRemoteBridge(S source)
        : InitialSyncRemoteBridge(std::move(source),
                                  remote_bridge_internal::identityConversions<S>()) {}
};

// The order matters in two places. The default `userConfig` must be installed before the functions
// below copy `conversions`, or their copies would lack it. `page` must be built last, because it
// moves `source` away while the others copy it.
template <InitialSyncRemoteSource S>
InitialSyncRemoteBridge::InitialSyncRemoteBridge(S source,
                                                 InitialSyncRemoteConversions<S> conversions) {
    using namespace remote_bridge_internal;
    using Document = typename S::Document;
    // Decided at compile time, since listenUserConfig need not exist on other sources. A
    // conversion given by the caller takes precedence over the source's own listener.
    if constexpr (InitialSyncUserConfigRemoteSource<S>) {
        if (!conversions.userConfig) {
            conversions.userConfig = [own = std::make_shared<S>(source)](std::string userId) {
                return own->listenUserConfig(std::move(userId));
            };
        }
    }
    user = [own = std::make_shared<S>(source), conversions](std::string userId) {
        return openChannel<RemoteDocumentSnapshot>(own->listenUser(std::move(userId)),
                                                   conversions.document, conversions.failure);
    };
    workspace = [own = std::make_shared<S>(source), conversions](std::string workspaceId) {
        return openChannel<RemoteDocumentSnapshot>(own->listenWorkspace(std::move(workspaceId)),
                                                   conversions.document, conversions.failure);
    };
    userConfig = [conversions](std::string userId) {
        using Value = std::optional<RemoteDocumentSnapshot>;
        // Ends without yielding an empty optional, which the reader would take for a missing
        // document.
        if (!conversions.userConfig) {
            return fixedChannel<Value>({});
        }
        // Declared as a std::function because openChannel deduces the source's value type from
        // this argument too, and a bare lambda would make that deduction fail.
        std::function<Value(const std::optional<Document>&)> transform =
            [document = conversions.document](const std::optional<Document>& value) -> Value {
            return value ? Value(document(*value)) : std::nullopt;
        };
        return openChannel<Value>(conversions.userConfig(std::move(userId)), std::move(transform),
                                  conversions.failure);
    };
    collection = [own = std::make_shared<S>(source), conversions](
                     std::string workspaceId, sync::SyncCollection wanted,
                     std::optional<sync::SyncCursor> cursor) {
        using Value = std::vector<RemoteDocumentSnapshot>;
        // Converted before the listener is opened: a cursor that throws gives a channel with one
        // syncFailed result and then the end, and the source is never contacted.
        std::optional<typename S::Cursor> sourceCursor;
        if (cursor) {
            try {
                sourceCursor = conversions.cursor(*cursor);
            } catch (...) {
                return fixedChannel<Value>({syncFailedResult<Value>()});
            }
        }
        // All or nothing: if the second of three documents throws, the partly filled vector is
        // discarded and forwardResults yields a single syncFailed for the batch. Later batches are
        // still forwarded.
        std::function<Value(const std::vector<Document>&)> transform =
            [document = conversions.document](const std::vector<Document>& batch) {
                Value converted;
                converted.reserve(batch.size());
                for (const auto& each : batch) {
                    converted.push_back(document(each));
                }
                return converted;
            };
        return openChannel<Value>(
            own->listenCollection(std::move(workspaceId), conversions.collection(wanted),
                                  std::move(sourceCursor)),
            std::move(transform), conversions.failure);
    };
    page = [own = std::make_shared<S>(std::move(source)), conversions](
               std::string workspaceId, sync::SyncCollection wanted,
               std::optional<sync::SyncCursor> cursor, std::int64_t pageSize,
               bool includesTombstones) {
        // Passes a copy of the shared pointer, so a read under way does not depend on this
        // function object staying alive.
        return readPage<S>(own, conversions, std::move(workspaceId), wanted, std::move(cursor),
                           pageSize, includesTombstones);
    };
}

}  // namespace quorla::app_logic
