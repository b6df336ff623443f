// Listeners over the document client's Listen stream: a watch view per listener, snapshots from
// it, and the listener's resumption after the stream failed.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"

namespace google::firestore::v1 {
class Target;
}

namespace quorla::firebase_adapters {

class CloudDocumentClient;

using CloudListenCallback =
    std::function<void(std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>)>;

// Listens to `target` (given target id 1) on one Listen stream at a time, starting on the next turn
// of the loop, and hands the callback every snapshot its watch view raises, on the main thread.
// A stream that ends with 1 (not cancelled by us), 2, 4, 8, 10, 13 or 14 raises the last
// consistent view as a snapshot from the cache (unless the last snapshot was one) and is opened
// again with the last resume token after a back-off on the client's clock: 1 s, then 1.5 times
// longer each time up to 60 s, back to 1 s once the target is current. A 16 to a stream that
// carried a token opens it again with a refreshed token: at once when the last such refresh is a
// refusal period old (1 s, growing 1.5 times with each refusal inside it up to 60 s), else, after
// the cache snapshot, once the period has passed; answered or not, a stream that keeps being
// refused gets one refresh per period. A refreshed token refused before any answer, a response
// larger than the channel takes (logged: the server would send it again) and any other end (a
// removed target) reach the callback once as syncError of their code and end the listener.
// Without a target (none could be made) the callback gets syncFailed once. Removing the
// registration, or dropping it, cancels the stream and the wait, and nothing reaches the callback
// afterwards.
[[nodiscard]] std::unique_ptr<FirestoreSyncListenerRegistration> listenToTarget(
    std::shared_ptr<const CloudDocumentClient> client,
    std::optional<google::firestore::v1::Target> target, CloudListenCallback callback);

}  // namespace quorla::firebase_adapters
