// The request for the user's personal workspace, and what its answer means.
#pragma once

#include "Domain/Core/Identifiers.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Sharing/SharingAnswer.h"

namespace taskapp::v1 {
class EnsurePersonalWorkspaceRequest;
class EnsurePersonalWorkspaceResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

using PersonalWorkspaceAnswer =
    SharingAnswer<domain::WorkspaceId, taskapp::v1::PersonalWorkspaceRejectionReason>;

// Asks for the personal workspace, which the server sets up in `initialLocale` when it has to
// create it.
[[nodiscard]] taskapp::v1::EnsurePersonalWorkspaceRequest makeEnsurePersonalWorkspaceRequest(
    BootstrapLocale initialLocale);

// The workspace of `ensured` (its id checked by readAnsweredWorkspaceId); a refusal for any
// reason but 0; "INVALID_RESPONSE" otherwise.
[[nodiscard]] PersonalWorkspaceAnswer readEnsurePersonalWorkspaceResponse(
    const taskapp::v1::EnsurePersonalWorkspaceResponse& response);

}  // namespace quorla::rpc_contract
