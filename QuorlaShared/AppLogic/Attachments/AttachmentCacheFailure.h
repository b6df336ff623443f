// The error of the attachment cache, coded as its code.
#pragma once

#include <array>
#include <expected>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// Each case needs a row in the table below, which gives it its text code.
enum class AttachmentCacheFailure {
    busy,
    fileCommitFailed,
    fileTooLarge,
    indexInvalid,
    indexWriteFailed,
    insufficientEvictableSpace,
    pinTimeout,
    stagingFileInvalid,
    storageFailed,
    invalidEntry,
};

// Holds either a value or a failure, so callers must check which one before reading the value.
template <class T>
using AttachmentCacheResult = std::expected<T, AttachmentCacheFailure>;

}  // namespace quorla::app_logic

// Kept beside the enum because a specialization must be declared before its first use.
template <>
struct quorla::domain::RawValues<quorla::app_logic::AttachmentCacheFailure> {
    using enum quorla::app_logic::AttachmentCacheFailure;
    // AttachmentCacheFailureError::what() returns a bare pointer to such a code, so these must
    // remain string literals, which end in a null character and outlive every exception.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AttachmentCacheFailure>>({
            {busy, "BUSY"},
            {fileCommitFailed, "FILE_COMMIT_FAILED"},
            {fileTooLarge, "FILE_TOO_LARGE"},
            {indexInvalid, "INDEX_INVALID"},
            {indexWriteFailed, "INDEX_WRITE_FAILED"},
            {insufficientEvictableSpace, "INSUFFICIENT_EVICTABLE_SPACE"},
            {pinTimeout, "PIN_TIMEOUT"},
            {stagingFileInvalid, "STAGING_FILE_INVALID"},
            {storageFailed, "STORAGE_FAILED"},
            {invalidEntry, "INVALID_ENTRY"},
        });
    static constexpr bool codedInJson = true;
};
