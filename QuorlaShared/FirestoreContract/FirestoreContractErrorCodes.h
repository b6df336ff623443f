// The error codes of the rules on cloud document values. Codes are stable texts shared with
// the server: each is written here once and used through its constant.
#pragma once

namespace quorla::firestore {

inline constexpr char kInvalidFirestoreDocument[] = "INVALID_FIRESTORE_DOCUMENT";
inline constexpr char kInvalidFirestoreTimestamp[] = "INVALID_FIRESTORE_TIMESTAMP";

}  // namespace quorla::firestore
