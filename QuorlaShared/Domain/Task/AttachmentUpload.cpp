/*
 * Converts the upload policy, the upload request and the granted permission to and from JSON, and
 * hashes them. The request contains a policy, so its coders and its hash call the policy's own and
 * follow any change made there. Each key is spelled out in the encoder and again in the decoder,
 * so the two must change together. Decoding compares no value with a limit; a decoded request
 * still has to be judged.
 */
#include "Domain/Task/AttachmentUpload.h"

#include "Domain/Core/Hashing.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const AttachmentUploadPolicy& policy) {
    json = nlohmann::json{{"imageBytesPerFile", policy.imageBytesPerFile},
                          {"pdfBytesPerFile", policy.pdfBytesPerFile},
                          {"storageBytesPerWorkspace", policy.storageBytesPerWorkspace},
                          {"taskAttachmentCount", policy.taskAttachmentCount}};
}

void from_json(const nlohmann::json& json, AttachmentUploadPolicy& policy) {
    // The new value is complete before it is assigned, so an exception while reading a member
    // leaves `policy` as it was.
    policy = AttachmentUploadPolicy{
        .imageBytesPerFile = requireNumber(json, "imageBytesPerFile"),
        .pdfBytesPerFile = requireNumber(json, "pdfBytesPerFile"),
        .storageBytesPerWorkspace = requireNumber(json, "storageBytesPerWorkspace"),
        .taskAttachmentCount = requireNumber(json, "taskAttachmentCount")};
}

void to_json(nlohmann::json& json, const AuthorizeAttachmentUploadInput& input) {
    json = nlohmann::json{{"currentTaskAttachmentCount", input.currentTaskAttachmentCount},
                          {"declaredByteSize", input.declaredByteSize},
                          {"fileName", input.fileName},
                          {"isCurrentMember", input.isCurrentMember},
                          {"mimeType", input.mimeType},
                          {"policy", input.policy},
                          {"workspaceAttachmentBytesUsed", input.workspaceAttachmentBytesUsed}};
}

void from_json(const nlohmann::json& json, AuthorizeAttachmentUploadInput& input) {
    // Initialisers run in field order, so with several bad members the first in that order is the
    // one that throws. `at` throws on an absent key, so no member falls back to its default.
    input = AuthorizeAttachmentUploadInput{
        .currentTaskAttachmentCount = requireNumber(json, "currentTaskAttachmentCount"),
        .declaredByteSize = requireNumber(json, "declaredByteSize"),
        .fileName = json.at("fileName").get<CanonicalText>(),
        .isCurrentMember = json.at("isCurrentMember").get<bool>(),
        .mimeType = json.at("mimeType").get<CanonicalText>(),
        .policy = json.at("policy").get<AttachmentUploadPolicy>(),
        .workspaceAttachmentBytesUsed = requireNumber(json, "workspaceAttachmentBytesUsed")};
}

void to_json(nlohmann::json& json, const AuthorizedAttachmentUpload& upload) {
    json = nlohmann::json{{"declaredByteSize", upload.declaredByteSize},
                          {"fileName", upload.fileName},
                          {"mimeType", upload.mimeType}};
}

void from_json(const nlohmann::json& json, AuthorizedAttachmentUpload& upload) {
    // The type must decode to an enumerator here, while the request carries it as text and can
    // therefore hold an unsupported one until it is judged.
    upload = AuthorizedAttachmentUpload{.declaredByteSize = requireNumber(json, "declaredByteSize"),
                                        .fileName = json.at("fileName").get<CanonicalText>(),
                                        .mimeType = json.at("mimeType").get<AttachmentMimeType>()};
}

}  // namespace quorla::domain

std::size_t std::hash<quorla::domain::AttachmentUploadPolicy>::operator()(
    const quorla::domain::AttachmentUploadPolicy& policy) const noexcept {
    using namespace quorla::domain;
    // The hash may use only what the defaulted equality compares, or equal policies could land in
    // different buckets. A field left out would merely cause more collisions.
    std::size_t seed = hashNumber(policy.imageBytesPerFile);
    seed = hashCombine(seed, hashNumber(policy.pdfBytesPerFile));
    seed = hashCombine(seed, hashNumber(policy.storageBytesPerWorkspace));
    return hashCombine(seed, hashNumber(policy.taskAttachmentCount));
}

std::size_t std::hash<quorla::domain::AuthorizeAttachmentUploadInput>::operator()(
    const quorla::domain::AuthorizeAttachmentUploadInput& input) const {
    using namespace quorla::domain;
    std::size_t seed = hashNumber(input.currentTaskAttachmentCount);
    seed = hashCombine(seed, hashNumber(input.declaredByteSize));
    // The text's own hash is needed, not one over its bytes: "é" as one scalar and as "e" plus a
    // combining accent compare equal, so both must hash alike.
    seed = hashCombine(seed, std::hash<CanonicalText>{}(input.fileName));
    seed = hashCombine(seed, std::hash<bool>{}(input.isCurrentMember));
    seed = hashCombine(seed, std::hash<CanonicalText>{}(input.mimeType));
    seed = hashCombine(seed, std::hash<AttachmentUploadPolicy>{}(input.policy));
    return hashCombine(seed, hashNumber(input.workspaceAttachmentBytesUsed));
}

std::size_t std::hash<quorla::domain::AuthorizedAttachmentUpload>::operator()(
    const quorla::domain::AuthorizedAttachmentUpload& upload) const {
    using namespace quorla::domain;
    std::size_t seed = hashNumber(upload.declaredByteSize);
    seed = hashCombine(seed, std::hash<CanonicalText>{}(upload.fileName));
    return hashCombine(seed, std::hash<AttachmentMimeType>{}(upload.mimeType));
}
