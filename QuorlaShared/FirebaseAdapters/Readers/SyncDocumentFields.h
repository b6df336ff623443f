// The fields of synced documents that the cloud readers' queries name.
#pragma once

namespace quorla::firebase_adapters {

inline constexpr char kUpdatedAtField[] = "updatedAt";
inline constexpr char kRecordStateField[] = "recordState";
// "recordState" of a live document; a deleted one stays behind as a tombstone.
inline constexpr char kActiveRecordState[] = "ACTIVE";

}  // namespace quorla::firebase_adapters
