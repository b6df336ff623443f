/*
 * Translates attachment media types between the domain enum and the wire enum through one table of
 * pairs that both directions search, so a row added there is known to both at once. Reading a
 * grant's type builds on the lookup from wire to domain and turns a miss into an error. The scheme
 * check stands apart from the table.
 */
#include "RPCContract/Reasons/AttachmentMimeTypeWire.h"

#include <array>
#include <utility>

#include "RPCContract/Common/PairTable.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// The wire numbers follow the contract's table, not the domain's order.
constexpr auto kMimeTypeWireValues =
    std::to_array<std::pair<domain::AttachmentMimeType, v1::AttachmentMimeType>>({
        {domain::AttachmentMimeType::jpeg, v1::ATTACHMENT_MIME_TYPE_JPEG},
        {domain::AttachmentMimeType::png, v1::ATTACHMENT_MIME_TYPE_PNG},
        {domain::AttachmentMimeType::gif, v1::ATTACHMENT_MIME_TYPE_GIF},
        {domain::AttachmentMimeType::heic, v1::ATTACHMENT_MIME_TYPE_HEIC},
        {domain::AttachmentMimeType::heif, v1::ATTACHMENT_MIME_TYPE_HEIF},
        {domain::AttachmentMimeType::webp, v1::ATTACHMENT_MIME_TYPE_WEBP},
        {domain::AttachmentMimeType::pdf, v1::ATTACHMENT_MIME_TYPE_PDF},
    });

}  // namespace

v1::AttachmentMimeType rpcValue(domain::AttachmentMimeType type) {
    // The fallback is reached only for a domain value without a row in the table, so a new
    // enumerator needs its row before it can be sent as itself.
    return secondOf(kMimeTypeWireValues, type).value_or(v1::ATTACHMENT_MIME_TYPE_UNSPECIFIED);
}

std::optional<domain::AttachmentMimeType> attachmentMimeType(v1::AttachmentMimeType type) {
    return firstOf(kMimeTypeWireValues, type);
}

std::expected<domain::AttachmentMimeType, domain::DomainError> readGrantMimeType(
    v1::AttachmentMimeType type) {
    if (const auto domainType = attachmentMimeType(type)) {
        return *domainType;
    }
    return std::unexpected(domain::DomainError{kInvalidResponse});
}

std::expected<void, domain::DomainError> requireBearerScheme(
    v1::WorkspaceAttachmentGrantAuthorizationScheme scheme) {
    // Testing for inequality makes zero and unlisted numbers fail together with the other schemes.
    if (scheme != v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    return {};
}

}  // namespace quorla::rpc_contract
