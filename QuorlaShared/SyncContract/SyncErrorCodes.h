// The error codes of the sync contract's rules. Codes are stable texts shared with the server:
// each is written here once and used through its constant.
#pragma once

namespace quorla::sync {

inline constexpr char kEmptyLocalOperationId[] = "EMPTY_LOCAL_OPERATION_ID";
inline constexpr char kEmptySyncDocumentId[] = "EMPTY_SYNC_DOCUMENT_ID";

}  // namespace quorla::sync
