// What one listener knows of its target: the documents a Listen stream reported, the points at
// which they were consistent, and the snapshots raised from them. Free of Qt: the fuzz build
// compiles it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"

namespace google::firestore::v1 {
class Document;
class ListenResponse;
}  // namespace google::firestore::v1

namespace quorla::firebase_adapters {

// Follows the changes of target kTargetId. Documents (by name) come and go with document changes,
// deletes and removes; CURRENT marks the view current, RESET empties it. A NO_CHANGE for every
// target with a read time, while current, is a consistent point: the view and the last resume
// token are kept as the state to resume from, and a snapshot is raised when it is the first, or
// the documents or the cache flag changed since the last one (heartbeats raise nothing).
// Snapshots list documents in "updatedAt", then name order; their changes are the removals first,
// then additions and modifications. The bound counts every document the view keeps once, whether
// it is in the working view, the consistent one or the last raised one. Nothing is kept on disk.
// Main thread only.
class CloudWatchView {
public:
    static constexpr std::int32_t kTargetId = 1;

    // What one response asks of the listener.
    struct Step {
        std::optional<FirestoreSyncQuerySnapshot> raised;
        // The listener ends with this gRPC status code (the target was removed, or the view
        // outgrew its bound).
        std::optional<int> endCode;
        // The end is the bound's: 8 (resource exhausted).
        bool outgrewBound = false;
        // The server's count disagrees with the view: listen again from nothing (beginStream
        // then gives no resume token).
        bool restart = false;
        // The target became current (the listener's back-off starts again).
        bool becameCurrent = false;
    };

    // `maxBytes` bounds the encoded size of the documents the view keeps.
    explicit CloudWatchView(std::size_t maxBytes);
    ~CloudWatchView();
    CloudWatchView(const CloudWatchView&) = delete;
    CloudWatchView& operator=(const CloudWatchView&) = delete;

    // Before a stream opens: back to the last consistent state (nothing without a resume token),
    // not current. Gives the resume token to listen with, empty for none.
    [[nodiscard]] const std::string& beginStream();

    [[nodiscard]] Step apply(const google::firestore::v1::ListenResponse& response);

    // The stream ended without an answer: the last consistent state as a snapshot from the cache,
    // unless the last snapshot raised was from the cache already.
    [[nodiscard]] std::optional<FirestoreSyncQuerySnapshot> raiseFromCache();

private:
    using Documents = std::map<std::string, std::shared_ptr<const google::firestore::v1::Document>>;

    // How many of the three views hold a document, and its encoded size.
    struct Holding {
        std::size_t holders = 0;
        std::size_t bytes = 0;
    };

    void put(std::shared_ptr<const google::firestore::v1::Document> document);
    void erase(const std::string& name);
    void clear();
    // `to` becomes a copy of `from`, and the holdings follow.
    void copyView(const Documents& from, Documents& to);
    void hold(const google::firestore::v1::Document& document);
    void release(const google::firestore::v1::Document& document);
    [[nodiscard]] std::optional<FirestoreSyncQuerySnapshot> consistentPoint();
    [[nodiscard]] FirestoreSyncQuerySnapshot raise(bool fromCache);

    std::size_t maxBytes_;
    std::unordered_map<const google::firestore::v1::Document*, Holding> holdings_;
    std::size_t keptBytes_ = 0;
    Documents working_;
    bool current_ = false;
    std::string pendingToken_;
    Documents consistent_;
    std::string consistentToken_;
    Documents raised_;
    std::vector<std::shared_ptr<const google::firestore::v1::Document>> raisedOrder_;
    bool raisedOnce_ = false;
    bool raisedFromCache_ = false;
};

}  // namespace quorla::firebase_adapters
