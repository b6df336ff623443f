// How a read of cloud documents failed, as every reader above the document client reports it.
#pragma once

#include <exception>

namespace quorla::firebase_adapters {

// Thrown by one-time reads and carried in listener streams, as a value.
enum class FirestoreSyncError { offline, accessDenied, syncFailed };

// `error` itself when it is a FirestoreSyncError. A CloudDocumentError by its gRPC status code:
// 4 (deadline exceeded) and 14 (unavailable) give offline, 7 (permission denied) and 16
// (unauthenticated) accessDenied, every other code syncFailed; a 4 that is a late answer
// (`answerTimedOut`: the server held the connection) is syncFailed too, never offline. Any other
// error, a conversion error or none included, gives syncFailed.
[[nodiscard]] FirestoreSyncError syncError(const std::exception_ptr& error) noexcept;

}  // namespace quorla::firebase_adapters
