/*
 * Builds a request that carries only the starting locale and reads its answer through
 * readSharingResult, which calls the lambda, and so looks at `ensured`, only when the result is
 * neither missing nor `rejected`.
 */
#include "RPCContract/Sharing/PersonalWorkspace.h"

#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {

taskapp::v1::EnsurePersonalWorkspaceRequest makeEnsurePersonalWorkspaceRequest(
    BootstrapLocale initialLocale) {
    taskapp::v1::EnsurePersonalWorkspaceRequest request;
    request.set_initial_locale(rpcValue(initialLocale));
    return request;
}

PersonalWorkspaceAnswer readEnsurePersonalWorkspaceResponse(
    const taskapp::v1::EnsurePersonalWorkspaceResponse& response) {
    return readSharingResult(response, [&] { return readAnsweredWorkspaceId(response.ensured()); });
}

}  // namespace quorla::rpc_contract
