/*
 * Checks a workspace id handed over by pointer, where null fails like an empty value, and replaces
 * the domain's own error as well, so every failure comes out as "INVALID_RESPONSE".
 */
#include "RPCContract/Sharing/SharingAnswer.h"

#include "taskapp/v1/common.pb.h"

namespace quorla::rpc_contract {

std::expected<domain::WorkspaceId, domain::DomainError> readAnsweredWorkspaceId(
    const taskapp::v1::WorkspaceId* id) {
    if (id == nullptr || id->value().empty() || id->value().contains('/')) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    auto workspaceId = domain::Identifiers::createWorkspaceId(id->value());
    if (!workspaceId) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    return workspaceId;
}

}  // namespace quorla::rpc_contract
