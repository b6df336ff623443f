// The deletion request to the server, authorised with exactly the token of the re-authentication,
// and the reading of its answer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace taskapp::v1 {
class DeleteAccountResponse;
}

namespace quorla::app_logic {

// Never throws: every failed call and every refusal is a result.
class AccountDeletionRPCRemote final : public AccountDeletionRemotePort {
public:
    // Makes a client whose calls are authorised by the given provider; may be called from any
    // thread. The client is made for one call and released afterwards.
    using MakeRPC = std::function<std::shared_ptr<TaskAppRPC>(std::shared_ptr<IDTokenProvider>)>;

    explicit AccountDeletionRPCRemote(MakeRPC makeRPC) : makeRPC_(std::move(makeRPC)) {}

    // An empty token fails (retryable data deletion) without a call. A call refused for the
    // caller's identity needs a new re-authentication; any other failure whose notice was shown
    // is a retryable data deletion failure with notice, without a notice one without.
    QCoro::Task<AccountDeletionRemoteResult> deleteAccount(std::string idToken,
                                                           runtime::CallContext context) override;

private:
    MakeRPC makeRPC_;
};

namespace AccountDeletionRemoteLogic {

// deleted and accepted as they are; a refusal or retryable failure as a failure with notice of
// its reason (unknown reasons a retryable data deletion failure); no outcome a retryable data
// deletion failure without notice.
[[nodiscard]] AccountDeletionRemoteResult decode(
    const taskapp::v1::DeleteAccountResponse& response);

}  // namespace AccountDeletionRemoteLogic

}  // namespace quorla::app_logic
