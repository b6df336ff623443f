/*
 * Answers yes-or-no questions around an upload and settles how a picked image is re-encoded. The
 * functions keep no state and work on their arguments alone, so a caller has to ask again whenever
 * the upload state changes.
 */
#include "AppLogic/Attachments/AttachmentUploadLogic.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {

namespace {

constexpr std::int64_t kMaximumSelectionBytes = 9007199254740991;

bool isWhiteSpace(char32_t scalar) {
    return u_isUWhiteSpace(static_cast<UChar32>(scalar)) != 0;
}

}  // namespace

// Narrower than the machine's own start, which also accepts the selecting state.
bool AttachmentUploadLogic::canStart(AttachmentUploadState state, bool active) {
    return active &&
           (state == AttachmentUploadState::idle || state == AttachmentUploadState::failed ||
            state == AttachmentUploadState::succeeded);
}

bool AttachmentUploadLogic::canRetryComplete(const std::optional<std::string>& apiError,
                                             const std::optional<std::string>& rejection) {
    // An error code decides alone, and the rejection is then ignored. With neither present the
    // code is empty and the answer is false.
    if (apiError) {
        return *apiError != "CONFIGURATION";
    }
    const auto code = rejection.value_or("");
    return code == "OBJECT_INSPECTION_FAILED" || code == "STATE_READ_FAILED" ||
           code == "TRANSACTION_FAILED";
}

bool AttachmentUploadLogic::validSelection(std::string_view reference, std::int64_t byteSize,
                                           std::string_view fileName, std::string_view mimeType) {
    // The empty name is refused here because front and back below need at least one scalar.
    if (reference.empty() || byteSize < 1 || byteSize > kMaximumSelectionBytes ||
        fileName.empty()) {
        return false;
    }
    // Decoded first because white space such as U+3000 spans several bytes in UTF-8, so looking at
    // single bytes would miss it.
    const auto scalars = domain::toScalars(fileName);
    if (isWhiteSpace(scalars.front()) || isWhiteSpace(scalars.back())) {
        return false;
    }
    return domain::fromRawValue<domain::AttachmentMimeType>(mimeType).has_value();
}

AttachmentImageCompressionDecision AttachmentImageCompressionLogic::decision(
    bool enabled, std::string_view mimeType, bool isImage, bool isAnimated) {
    // Animation matters for GIF alone: an animated image of another type still becomes a JPEG.
    if (!enabled || !isImage || (isAnimated && mimeType == "image/gif")) {
        return AttachmentImageCompressionDecision::original;
    }
    return AttachmentImageCompressionDecision::jpeg;
}

std::int64_t AttachmentImageCompressionLogic::maximumPixelSizeFor(std::int64_t width,
                                                                  std::int64_t height) {
    // Caps without enlarging: 4000 by 3000 gives 2560, 800 by 600 gives 800.
    return std::min<std::int64_t>(std::max(width, height), maximumPixelSize);
}

std::string AttachmentImageCompressionLogic::jpegFileName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // Only the last extension goes: "archive.tar.gz" gives "archive.tar.jpg", and a name without a
    // dot is kept whole.
    const auto stem =
        dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    return std::string(stem) + ".jpg";
}

}  // namespace quorla::app_logic
