// What the initial sync requires of a remote document source, in the source's own types.
#pragma once

#include <concepts>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/AsyncStream.h"

namespace quorla::app_logic {

template <class T, class Failure>
using RemoteSourceStream = runtime::AsyncStream<std::expected<T, Failure>>;

// A listen operation starts its listener before it returns and delivers results in the order it
// observes them; a stream may carry failures and go on. The stream's termination is the only stop
// signal: when the consumer terminates it, the source stops and releases its listener.
// `readCollectionPage` gives the first `pageSize` documents after the cursor in collection order
// (deleted ones only with `includesTombstones`) and throws a `Failure` for failures it can name.
template <class S>
concept InitialSyncRemoteSource = std::copy_constructible<S> &&
    requires(S& source, std::string id, typename S::Collection collection,
             std::optional<typename S::Cursor> cursor, std::int64_t pageSize, bool tombstones) {
    typename S::Document;
    typename S::Page;
    typename S::Failure;
    {
        source.listenUser(id)
        } -> std::same_as<RemoteSourceStream<typename S::Document, typename S::Failure>>;
    {
        source.listenWorkspace(id)
        } -> std::same_as<RemoteSourceStream<typename S::Document, typename S::Failure>>;
    {
        source.listenCollection(id, collection, cursor)
        }
        -> std::same_as<RemoteSourceStream<std::vector<typename S::Document>, typename S::Failure>>;
    {
        source.readCollectionPage(id, collection, cursor, pageSize, tombstones)
        } -> std::same_as<QCoro::Task<typename S::Page>>;
};

// A source that also listens to the user's configuration document: none while the user has none.
template <class S>
concept InitialSyncUserConfigRemoteSource = InitialSyncRemoteSource<S> &&
    requires(S& source, std::string id) {
    {
        source.listenUserConfig(id)
        } -> std::same_as<
            RemoteSourceStream<std::optional<typename S::Document>, typename S::Failure>>;
};

}  // namespace quorla::app_logic
