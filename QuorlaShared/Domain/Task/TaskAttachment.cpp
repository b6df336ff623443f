#include "Domain/Task/TaskAttachment.h"

#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

bool TaskAttachment::operator==(const TaskAttachment& other) const {
    return byteSize == other.byteSize && contentHash == other.contentHash &&
           createdAt == other.createdAt && canonicallyEquivalent(fileName, other.fileName) &&
           id == other.id && canonicallyEquivalent(mimeType, other.mimeType) &&
           objectKey == other.objectKey;
}

void to_json(nlohmann::json& json, const TaskAttachment& attachment) {
    json = nlohmann::json{{"byteSize", attachment.byteSize},
                          {"contentHash", attachment.contentHash},
                          {"createdAt", attachment.createdAt},
                          {"fileName", attachment.fileName},
                          {"id", attachment.id},
                          {"mimeType", attachment.mimeType},
                          {"objectKey", attachment.objectKey}};
}

void from_json(const nlohmann::json& json, TaskAttachment& attachment) {
    attachment = TaskAttachment{requireNumber(json, "byteSize"),
                                json.at("contentHash").get<AttachmentContentHash>(),
                                json.at("createdAt").get<Instant>(),
                                json.at("fileName").get<std::string>(),
                                json.at("id").get<AttachmentId>(),
                                json.at("mimeType").get<std::string>(),
                                json.at("objectKey").get<TaskAttachmentObjectKey>()};
}

}  // namespace quorla::domain
