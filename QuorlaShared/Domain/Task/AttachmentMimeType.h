// The media types a task attachment may have, with the file extension of each.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

// `pdf` is the only document type; the other six are images and share the image size limit.
enum class AttachmentMimeType { jpeg, png, gif, heic, heif, webp, pdf };

inline constexpr std::array kAllAttachmentMimeTypes{
    AttachmentMimeType::jpeg, AttachmentMimeType::png,  AttachmentMimeType::gif,
    AttachmentMimeType::heic, AttachmentMimeType::heif, AttachmentMimeType::webp,
    AttachmentMimeType::pdf};

// "image/jpeg", "image/png", "image/gif", "image/heic", "image/heif", "image/webp",
// "application/pdf".
std::string_view toRawValue(AttachmentMimeType type);

// Exact match, letter case included: "image/JPEG" and "image/jpg" give none.
template <>
std::optional<AttachmentMimeType> fromRawValue<AttachmentMimeType>(std::string_view rawValue);

// "jpg", "png", "gif", "heic", "heif", "webp", "pdf".
std::string_view fileExtension(AttachmentMimeType type);

// Coded as the raw value; an unknown raw value fails to decode.
void to_json(nlohmann::json& json, AttachmentMimeType type);
void from_json(const nlohmann::json& json, AttachmentMimeType& type);

}  // namespace quorla::domain
