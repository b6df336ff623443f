// The server's answers to the attachment calls, built for tests from a few fields that default to
// a well-formed answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition::testing {

// An identifier of the attachment form, and its object key.
inline constexpr char kAttachmentId[] = "abcdefghijklmnopqrstuA";
inline constexpr char kAttachmentObjectKey[] = "task-attachments/abcdefghijklmnopqrstuA";
// The smallest file that passes for a PDF: its 5 bytes, and their content hash.
inline constexpr char kAttachmentBytes[] = "%PDF-";
inline constexpr char kAttachmentContentHash[] =
    "sha256:38523c087796e5d5dd1cf9bad1fb026781a838dd9dd2cf8af58b9f6502a46778";

struct PreparedAnswerFields {
    std::string attachmentId = kAttachmentId;
    std::string objectKey = kAttachmentObjectKey;
    std::string uploadURL = "https://uploads.example.com/o?sig=1";
    std::optional<std::int64_t> expiresAtSeconds = 1'800'000'000;
    std::string uploadIfNoneMatch = "*";
};

[[nodiscard]] taskapp::v1::PrepareAttachmentUploadResponse preparedAnswer(
    const PreparedAnswerFields& fields = {});

// The limit details a refusal may carry.
struct StorageDetails {
    std::uint64_t usedBytes = 0;
    std::uint64_t limitBytes = 0;
};
struct FileSizeDetails {
    std::uint64_t limitBytes = 0;
    std::uint64_t declaredBytes = 0;
};
struct RejectionFields {
    int reason = 0;
    std::optional<StorageDetails> storage{};
    std::optional<FileSizeDetails> fileSize{};
};

[[nodiscard]] taskapp::v1::PrepareAttachmentUploadResponse prepareRejectedAnswer(
    const RejectionFields& fields);

[[nodiscard]] taskapp::v1::CompleteAttachmentUploadResponse completedAnswer(
    const std::string& attachmentId = kAttachmentId);
[[nodiscard]] taskapp::v1::CompleteAttachmentUploadResponse completeRejectedAnswer(
    const RejectionFields& fields);

// A grant for `attachmentId` of `workspaceId` delivered from `origin`.
struct GrantAnswerFields {
    std::string origin = "https://files.example.com";
    std::string workspaceId = "w1";
    std::string attachmentId = kAttachmentId;
    std::uint64_t byteSize = 5;
    std::string contentHash = kAttachmentContentHash;
    taskapp::v1::AttachmentMimeType mimeType = taskapp::v1::ATTACHMENT_MIME_TYPE_PDF;
    std::string grantToken = "grant.token.one";
    std::string resourceToken = "resource.token.one";
    // The download URL the grant names; none for origin + "/workspaces/" + id + "/attachments/" +
    // id.
    std::optional<std::string> downloadURL{};
    std::int64_t expiresAtSeconds = 1'800'000'000;
    taskapp::v1::WorkspaceAttachmentGrantAuthorizationScheme scheme =
        taskapp::v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER;
};

[[nodiscard]] std::string grantDownloadURL(const GrantAnswerFields& fields);
[[nodiscard]] taskapp::v1::IssueWorkspaceAttachmentGrantResponse grantAnswer(
    const GrantAnswerFields& fields = {});
[[nodiscard]] taskapp::v1::IssueWorkspaceAttachmentGrantResponse grantRejectedAnswer(int reason);

}  // namespace quorla::app_composition::testing
