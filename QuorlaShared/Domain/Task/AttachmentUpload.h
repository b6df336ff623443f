// The request to upload one attachment, the workspace policy it is judged by, and the permission
// AttachmentLogic gives.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::domain {

// A workspace's attachment limits, as doubles from outside; AttachmentLogic checks them.
// `taskAttachmentCount` is AttachmentLogic::TASK_ATTACHMENT_LIMIT.
struct AttachmentUploadPolicy {
    double imageBytesPerFile = 0;
    double pdfBytesPerFile = 0;
    double storageBytesPerWorkspace = 0;
    double taskAttachmentCount = 0;

    bool operator==(const AttachmentUploadPolicy&) const = default;
};

// One file a user asks to upload to a task. Text fields compare under canonical equivalence.
struct AuthorizeAttachmentUploadInput {
    double currentTaskAttachmentCount = 0;
    double declaredByteSize = 0;
    CanonicalText fileName;
    bool isCurrentMember = false;
    CanonicalText mimeType;
    AttachmentUploadPolicy policy;
    double workspaceAttachmentBytesUsed = 0;

    bool operator==(const AuthorizeAttachmentUploadInput&) const = default;
};

// The permission to upload: the declared size, the NFC file name and the type. The name compares
// under canonical equivalence.
struct AuthorizedAttachmentUpload {
    double declaredByteSize = 0;
    CanonicalText fileName;
    AttachmentMimeType mimeType = AttachmentMimeType::jpeg;

    bool operator==(const AuthorizedAttachmentUpload&) const = default;
};

// Keyed forms: one key per field, named after it; the policy as a nested object, the type as its
// raw value.
void to_json(nlohmann::json& json, const AttachmentUploadPolicy& policy);
void from_json(const nlohmann::json& json, AttachmentUploadPolicy& policy);
void to_json(nlohmann::json& json, const AuthorizeAttachmentUploadInput& input);
void from_json(const nlohmann::json& json, AuthorizeAttachmentUploadInput& input);
void to_json(nlohmann::json& json, const AuthorizedAttachmentUpload& upload);
void from_json(const nlohmann::json& json, AuthorizedAttachmentUpload& upload);

}  // namespace quorla::domain

// Doubles hash so that 0.0 and -0.0, which compare equal, hash alike; text hashes by its NFC form.
template <>
struct std::hash<quorla::domain::AttachmentUploadPolicy> {
    std::size_t operator()(const quorla::domain::AttachmentUploadPolicy& policy) const noexcept;
};

template <>
struct std::hash<quorla::domain::AuthorizeAttachmentUploadInput> {
    std::size_t operator()(const quorla::domain::AuthorizeAttachmentUploadInput& input) const;
};

template <>
struct std::hash<quorla::domain::AuthorizedAttachmentUpload> {
    std::size_t operator()(const quorla::domain::AuthorizedAttachmentUpload& upload) const;
};
