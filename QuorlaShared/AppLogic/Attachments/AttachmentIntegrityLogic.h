// Checks of downloaded attachment bytes: size, leading bytes of the type, content hash. Pure and
// Qt-free.
#pragma once

#include <array>
#include <expected>
#include <string_view>

#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::app_logic {

// `readFailed` is for callers that could not read the downloaded file; verify never gives it.
enum class AttachmentIntegrityFailure { hashMismatch, mimeMismatch, readFailed, sizeMismatch };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AttachmentIntegrityFailure> {
    using enum quorla::app_logic::AttachmentIntegrityFailure;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AttachmentIntegrityFailure>>({
            {hashMismatch, "HASH_MISMATCH"},
            {mimeMismatch, "MIME_MISMATCH"},
            {readFailed, "READ_FAILED"},
            {sizeMismatch, "SIZE_MISMATCH"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic::AttachmentIntegrityLogic {

// In this order: the byte count is the record's (`sizeMismatch`), the bytes begin as its type
// requires (`mimeMismatch`), "sha256:" + `sha256Hex` is its content hash exactly (`hashMismatch`).
[[nodiscard]] std::expected<void, AttachmentIntegrityFailure> verify(
    std::string_view bytes, std::string_view sha256Hex, const AttachmentCacheMetadata& metadata);

// The type's signature for JPEG, PNG, GIF, WebP and PDF; for HEIC and HEIF the brands of the
// leading "ftyp" box: a HEVC brand and no AVIF brand for HEIC, "mif1" or "msf1" without either for
// HEIF.
[[nodiscard]] bool matchesMime(std::string_view bytes, domain::AttachmentMimeType mimeType);

}  // namespace quorla::app_logic::AttachmentIntegrityLogic
