// The rules for task attachments: identifiers and their object keys, whole attachment records,
// file names, and whether a file may be uploaded to a task.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Core/InputOrigin.h"
#include "Domain/Task/AttachmentUpload.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Text/CanonicalText.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::domain {

// An attachment identifier with the storage key derived from it. Byte-exact equality.
struct TaskAttachmentIdentity {
    AttachmentId id;
    TaskAttachmentObjectKey objectKey;

    bool operator==(const TaskAttachmentIdentity&) const = default;
};

// The raw record of one attachment. Its text fields compare under canonical equivalence (and hash
// by their NFC form), the size numerically and the instant by both fields.
struct CreateTaskAttachmentInput {
    double byteSize = 0;
    CanonicalText contentHash;
    Instant createdAt;
    CanonicalText fileName;
    CanonicalText id;
    CanonicalText mimeType;
    CanonicalText objectKey;

    bool operator==(const CreateTaskAttachmentInput&) const = default;
};

// Keyed form: one key per field, named after it, in field order in ordered JSON; "createdAt" is
// the instant object.
void to_json(nlohmann::json& json, const TaskAttachmentIdentity& identity);
void from_json(const nlohmann::json& json, TaskAttachmentIdentity& identity);
void to_json(nlohmann::json& json, const CreateTaskAttachmentInput& input);
void to_json(nlohmann::ordered_json& json, const CreateTaskAttachmentInput& input);
void from_json(const nlohmann::json& json, CreateTaskAttachmentInput& input);

// The NFC form of `fileName` when it is a usable file name, else none: 1 to 255 Unicode scalars
// (no upper bound for a stored name), no surrounding whitespace, not "." or "..", no "/" or
// "\", and no control (Cc) or format (Cf) scalar. Every check runs on the NFC form.
[[nodiscard]] std::optional<std::string> validateAttachmentFileName(std::string_view fileName,
                                                                    InputOrigin origin);

namespace AttachmentLogic {

inline constexpr std::string_view TASK_ATTACHMENT_OBJECT_KEY_PREFIX = "task-attachments/";
// Most attachments one task may hold.
inline constexpr std::size_t TASK_ATTACHMENT_LIMIT = 10;
// The largest attachment the system handles (20 MiB). Not applied here; callers that open or
// transfer files apply it.
inline constexpr std::int64_t TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES = 20971520;

// The raw values of every AttachmentMimeType, in case order.
const std::vector<std::string>& attachmentMimeTypes();

// Accepts exactly 22 base64url characters (A-Z, a-z, 0-9, "_", "-") whose last one is "A", "Q",
// "g" or "w", as unpadded base64url of 16 bytes ends; else "ATTACHMENT_ID_INVALID". The object
// key is "task-attachments/" followed by the identifier.
[[nodiscard]] std::expected<TaskAttachmentIdentity, DomainError> createTaskAttachmentIdentity(
    std::string_view id);

// True for "sha256:" followed by exactly 64 lower-case hex digits, the form of a content hash.
[[nodiscard]] bool isValidContentHash(std::string_view hash);

// Checks a new attachment, first failure decides: identifier ("ATTACHMENT_ID_INVALID"), object
// key derived from it ("ATTACHMENT_OBJECT_KEY_INVALID"), "sha256:" and 64 lower-case hex digits
// ("ATTACHMENT_CONTENT_HASH_INVALID"), file name ("ATTACHMENT_FILE_NAME_INVALID"), supported type
// ("ATTACHMENT_MIME_TYPE_UNSUPPORTED"), whole size above zero ("ATTACHMENT_BYTE_SIZE_INVALID"),
// valid instant ("ATTACHMENT_CREATED_AT_INVALID"). The record holds the NFC file name; its texts
// are the input's own, moved.
[[nodiscard]] std::expected<TaskAttachment, DomainError> createTaskAttachment(
    CreateTaskAttachmentInput input);

// The same for a record read back from storage, except that file names longer than 255 scalars
// and any media type string are accepted.
[[nodiscard]] std::expected<TaskAttachment, DomainError> createTaskAttachmentFromStored(
    CreateTaskAttachmentInput input);

// Decides whether a file may be uploaded, first failure decides: policy values whole and not
// negative ("ATTACHMENT_POLICY_INVALID"), current member ("ATTACHMENT_MEMBERSHIP_REQUIRED"),
// supported type, file name, declared size (as createTaskAttachment), count below the policy's
// ("ATTACHMENT_TASK_COUNT_LIMIT_EXCEEDED", also for a malformed count), size within its type's
// per-file limit ("ATTACHMENT_FILE_SIZE_LIMIT_EXCEEDED"), used bytes whole and not negative
// ("ATTACHMENT_WORKSPACE_USAGE_INVALID"), used plus declared within the workspace storage
// ("ATTACHMENT_WORKSPACE_STORAGE_LIMIT_EXCEEDED").
[[nodiscard]] std::expected<AuthorizedAttachmentUpload, DomainError> authorizeAttachmentUpload(
    const AuthorizeAttachmentUploadInput& input);

// The policy a workspace's resolved limits give, from the keys of WorkspaceLimitKey; the count is
// capped at TASK_ATTACHMENT_LIMIT. "ATTACHMENT_POLICY_INVALID" when one of the four is absent or
// unlimited. Values are taken as they are, a negative one included.
[[nodiscard]] std::expected<AttachmentUploadPolicy, DomainError> resolveAttachmentUploadPolicy(
    const WorkspaceLimits& limits);

}  // namespace AttachmentLogic
}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::TaskAttachmentIdentity> {
    std::size_t operator()(const quorla::domain::TaskAttachmentIdentity& identity) const noexcept {
        return quorla::domain::hashCombine(
            std::hash<quorla::domain::AttachmentId>{}(identity.id),
            std::hash<quorla::domain::TaskAttachmentObjectKey>{}(identity.objectKey));
    }
};

template <>
struct std::hash<quorla::domain::CreateTaskAttachmentInput> {
    std::size_t operator()(const quorla::domain::CreateTaskAttachmentInput& input) const;
};
