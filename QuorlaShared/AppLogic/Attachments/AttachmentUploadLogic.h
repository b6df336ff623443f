// The guards around an attachment upload, and the rule that re-encodes picked images as JPEG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Attachments/AttachmentUploadMachine.h"

namespace quorla::app_logic {

namespace AttachmentUploadLogic {

// Active, and idle, failed or succeeded.
[[nodiscard]] bool canStart(AttachmentUploadState state, bool active);

// With an error code: anything but "CONFIGURATION"; else the rejections
// "OBJECT_INSPECTION_FAILED", "STATE_READ_FAILED" and "TRANSACTION_FAILED".
[[nodiscard]] bool canRetryComplete(const std::optional<std::string>& apiError,
                                    const std::optional<std::string>& rejection);

// A reference, a size in 1..2^53 - 1, a name without surrounding Unicode white space and one of
// the seven MIME strings exactly.
[[nodiscard]] bool validSelection(std::string_view reference, std::int64_t byteSize,
                                  std::string_view fileName, std::string_view mimeType);

}  // namespace AttachmentUploadLogic

enum class AttachmentImageCompressionDecision { original, jpeg };

namespace AttachmentImageCompressionLogic {

inline constexpr int maximumPixelSize = 2560;
inline constexpr double jpegQuality = 0.8;

// `original` when the setting is off, for a file that is no image and for an animated
// "image/gif"; `jpeg` for every other image.
[[nodiscard]] AttachmentImageCompressionDecision decision(bool enabled, std::string_view mimeType,
                                                          bool isImage, bool isAnimated);

// The longest side, at most 2560.
[[nodiscard]] std::int64_t maximumPixelSizeFor(std::int64_t width, std::int64_t height);

// The name without what follows its last "." (unless that "." starts the name), then ".jpg":
// "photo.HEIC" gives "photo.jpg", ".profile" gives ".profile.jpg".
[[nodiscard]] std::string jpegFileName(std::string_view fileName);

}  // namespace AttachmentImageCompressionLogic

}  // namespace quorla::app_logic
