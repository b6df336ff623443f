// The media types a task attachment may have, with the file extension of each.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

// `pdf` is the only document type; the other six are images and share the image size limit.
enum class AttachmentMimeType { jpeg, png, gif, heic, heif, webp, pdf };

template <>
struct RawValues<AttachmentMimeType> {
    using enum AttachmentMimeType;
    static constexpr auto cases = std::to_array<RawValueCase<AttachmentMimeType>>({
        {jpeg, "image/jpeg"},
        {png, "image/png"},
        {gif, "image/gif"},
        {heic, "image/heic"},
        {heif, "image/heif"},
        {webp, "image/webp"},
        {pdf, "application/pdf"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllAttachmentMimeTypes = allCases<AttachmentMimeType>();

// "jpg", "png", "gif", "heic", "heif", "webp", "pdf".
std::string_view fileExtension(AttachmentMimeType type);

}  // namespace quorla::domain
