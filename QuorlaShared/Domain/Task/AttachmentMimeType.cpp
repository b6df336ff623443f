#include "Domain/Task/AttachmentMimeType.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorla::domain {

std::string_view toRawValue(AttachmentMimeType type) {
    switch (type) {
        case AttachmentMimeType::jpeg:
            return "image/jpeg";
        case AttachmentMimeType::png:
            return "image/png";
        case AttachmentMimeType::gif:
            return "image/gif";
        case AttachmentMimeType::heic:
            return "image/heic";
        case AttachmentMimeType::heif:
            return "image/heif";
        case AttachmentMimeType::webp:
            return "image/webp";
        case AttachmentMimeType::pdf:
            return "application/pdf";
    }
    return {};
}

template <>
std::optional<AttachmentMimeType> fromRawValue<AttachmentMimeType>(std::string_view rawValue) {
    return findByRawValue<AttachmentMimeType>(kAllAttachmentMimeTypes, rawValue);
}

std::string_view fileExtension(AttachmentMimeType type) {
    switch (type) {
        case AttachmentMimeType::jpeg:
            return "jpg";
        case AttachmentMimeType::png:
            return "png";
        case AttachmentMimeType::gif:
            return "gif";
        case AttachmentMimeType::heic:
            return "heic";
        case AttachmentMimeType::heif:
            return "heif";
        case AttachmentMimeType::webp:
            return "webp";
        case AttachmentMimeType::pdf:
            return "pdf";
    }
    return {};
}

void to_json(nlohmann::json& json, AttachmentMimeType type) {
    json = std::string(toRawValue(type));
}

void from_json(const nlohmann::json& json, AttachmentMimeType& type) {
    type = rawValueFromJson<AttachmentMimeType>(json);
}

}  // namespace quorla::domain
