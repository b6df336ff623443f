// Sends the user's changed configuration to the server and reports the outcome as a result,
// never as an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/UserConfig/UserConfigSyncPorts.h"
#include "RPC/Protocol/GrpcWebClient.h"
#include "RPC/Transport/RPCCallSteps.h"
#include "RPCContract/ErrorDetails.h"

namespace quorla::app_logic {
class ClientMetadataProviding;
class IDTokenProvider;
}  // namespace quorla::app_logic

namespace quorla::rpc {

class TaskAppServiceClient;

// Told the server's update requirement when a call failed because this version is too old.
using OnClientUpdateRequired =
    std::function<QCoro::Task<void>(rpc_contract::ClientUpdateRequirement)>;

// One 15 s service client; nothing kept between calls. An update with no changed fields fails at
// once; otherwise the call asks for its handler, reads its policy, obtains a fresh token and sends
// "UpdateUserConfig". Cancellation (before, during or after the call) fails without notice; a
// failure to obtain the token, an empty token or a failed call offers its notice by the policy,
// reports a client-update requirement, and fails with notice; a rejection offers its message by
// the policy and fails with notice; an answer is read by UserConfigRPCWire::result.
class UserConfigServiceTransport final : public app_logic::UserConfigUpdatePort {
public:
    UserConfigServiceTransport(std::string host,
                               std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
                               std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
                               RPCHttpClient httpClient, MakeRPCNoticeHandler makeErrorHandler,
                               OnClientUpdateRequired onUpdateRequired);

    [[nodiscard]] QCoro::Task<app_logic::UserConfigUpdateResult> update(
        firestore::UserConfig config, std::vector<std::string> updatedFields,
        runtime::CallContext context) override;

    struct Parts;

private:
    std::shared_ptr<const Parts> parts_;
};

}  // namespace quorla::rpc
