// Attachment media types on the wire, and the checks a download grant's type and scheme pass.
#pragma once

#include <expected>
#include <optional>

#include "Domain/Core/DomainError.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::rpc_contract {

// The wire value of the same MIME type ("application/pdf" is 3); never the unspecified 0.
[[nodiscard]] taskapp::v1::AttachmentMimeType rpcValue(domain::AttachmentMimeType type);

// The domain type of a wire value; none for 0 and for unlisted numbers.
[[nodiscard]] std::optional<domain::AttachmentMimeType> attachmentMimeType(
    taskapp::v1::AttachmentMimeType type);

// A download grant's type: "INVALID_RESPONSE" for 0 and for unlisted numbers.
[[nodiscard]] std::expected<domain::AttachmentMimeType, domain::DomainError> readGrantMimeType(
    taskapp::v1::AttachmentMimeType type);

// A download grant's scheme: anything but BEARER is "INVALID_RESPONSE".
[[nodiscard]] std::expected<void, domain::DomainError> requireBearerScheme(
    taskapp::v1::WorkspaceAttachmentGrantAuthorizationScheme scheme);

}  // namespace quorla::rpc_contract
