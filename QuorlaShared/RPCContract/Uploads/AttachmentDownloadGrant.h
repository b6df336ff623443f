// The attachment download grant: its request, and how its answer is read.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Time/Instant.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class IssueWorkspaceAttachmentGrantRequest;
class IssueWorkspaceAttachmentGrantResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// A well-formed grant: the attachment as the server describes it, the two tokens the download
// presents, where it is fetched and until when. The scheme is always bearer.
struct IssuedAttachmentGrant {
    domain::AttachmentId attachmentId;
    std::uint64_t byteSize = 0;
    domain::AttachmentContentHash contentHash;
    domain::AttachmentMimeType mimeType = domain::AttachmentMimeType::jpeg;
    std::string grantToken;
    std::string resourceToken;
    std::string downloadUrl;
    domain::Instant expiresAt;

    bool operator==(const IssuedAttachmentGrant&) const = default;
};

// A grant, or the reason of a refusal as sent (an unlisted number included).
using IssueAttachmentGrantOutcome =
    std::variant<IssuedAttachmentGrant, taskapp::v1::IssueWorkspaceAttachmentGrantRejectionReason>;

// The request for a grant to download one attachment of a task.
[[nodiscard]] taskapp::v1::IssueWorkspaceAttachmentGrantRequest
makeIssueWorkspaceAttachmentGrantRequest(const domain::WorkspaceId& workspaceId,
                                         const domain::TaskId& taskId,
                                         const domain::AttachmentId& attachmentId);

// "INVALID_RESPONSE" for no result, a refusal with reason 0, and a grant unless its id has the
// attachment-id form, its hash is "sha256:" and 64 lower-case hex digits, its type is listed, its
// size is 1 to 2^53-1, its scheme is BEARER and its expiry is set with seconds 1 to
// 253402300799 and nanos 0 to 999999999. The tokens and URL are checked when the grant is used.
[[nodiscard]] std::expected<IssueAttachmentGrantOutcome, domain::DomainError>
readIssueWorkspaceAttachmentGrantResponse(
    const taskapp::v1::IssueWorkspaceAttachmentGrantResponse& response);

}  // namespace quorla::rpc_contract
