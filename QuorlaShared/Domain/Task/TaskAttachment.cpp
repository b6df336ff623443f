/*
 * Converts a TaskAttachment to and from a JSON object with seven members. Both writers go through
 * one template, so the sorted and the ordered JSON types carry the same members, while the reader
 * builds a whole record before it assigns anything.
 */
#include "Domain/Task/TaskAttachment.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

template <class Json>
Json encodeAttachment(const TaskAttachment& attachment) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return Json{{"byteSize", attachment.byteSize},
                {"contentHash", attachment.contentHash},
                {"createdAt", attachment.createdAt},
                {"fileName", attachment.fileName},
                {"id", attachment.id},
                {"mimeType", attachment.mimeType},
                {"objectKey", attachment.objectKey}};
}

}  // namespace

void to_json(nlohmann::json& json, const TaskAttachment& attachment) {
    json = encodeAttachment<nlohmann::json>(attachment);
}

void to_json(nlohmann::ordered_json& json, const TaskAttachment& attachment) {
    json = encodeAttachment<nlohmann::ordered_json>(attachment);
}

void from_json(const nlohmann::json& json, TaskAttachment& attachment) {
    // The right-hand side is complete before the assignment, so a missing key, on which `at`
    // throws, leaves `attachment` as it was.
    attachment = TaskAttachment{.byteSize = requireNumber(json, "byteSize"),
                                .contentHash = json.at("contentHash").get<AttachmentContentHash>(),
                                .createdAt = json.at("createdAt").get<Instant>(),
                                .fileName = json.at("fileName").get<CanonicalText>(),
                                .id = json.at("id").get<AttachmentId>(),
                                .mimeType = json.at("mimeType").get<CanonicalText>(),
                                .objectKey = json.at("objectKey").get<TaskAttachmentObjectKey>()};
}

}  // namespace quorla::domain
