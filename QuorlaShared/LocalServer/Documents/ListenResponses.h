// The responses of a Listen stream as this server writes them.
#pragma once

#include <cstdint>
#include <string>

#include "google/firestore/v1/firestore.pb.h"

namespace quorla::local_server {

// A change of the target itself (ADD, CURRENT, RESET, REMOVE) naming `targetId`.
[[nodiscard]] google::firestore::v1::ListenResponse targetChange(
    google::firestore::v1::TargetChange::TargetChangeType type, std::int32_t targetId);

// The NO_CHANGE for every target that marks a consistent point.
[[nodiscard]] google::firestore::v1::ListenResponse consistentPoint(
    std::int64_t readTimeMicroseconds, std::string token);

// `document` as the target's now.
[[nodiscard]] google::firestore::v1::ListenResponse documentChange(
    google::firestore::v1::Document document, std::int32_t targetId);

// The document `name` left the target: deleted, or changed so that the target no longer holds it.
[[nodiscard]] google::firestore::v1::ListenResponse documentGone(const std::string& name,
                                                                 bool deleted,
                                                                 std::int32_t targetId);

}  // namespace quorla::local_server
