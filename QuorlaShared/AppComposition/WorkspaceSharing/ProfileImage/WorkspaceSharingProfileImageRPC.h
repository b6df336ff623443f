// The two network steps of a profile image: the server's preparation, which says where the image
// goes, and the PUT of its bytes to that signed address.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageUpload.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProcessedProfileImage.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "RPCContract/Uploads/AvatarUpload.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_composition {

// Holds no state of its own. `clock` is the wall clock the signed address expires on and must
// outlive the value. `localUploadOrigin` is the configured loopback origin of this device's local
// server, the only origin an upload may go to in plain http; none allows https only.
class WorkspaceSharingProfileImageRPC {
public:
    WorkspaceSharingProfileImageRPC(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                    ProfileImageUpload upload, runtime::Clock& clock,
                                    std::optional<std::string> localUploadOrigin = std::nullopt);

    // Prepares a JPEG upload under the caller's `operationId`. An answer the contract's reader
    // refuses (no result, reason 0, an unusable address or expiry) throws invalidResponse, any
    // other refusal prepareRejected; the call's own failures pass through unchanged.
    [[nodiscard]] QCoro::Task<rpc_contract::PreparedAvatarUpload> prepare(
        sync::LocalOperationId operationId, runtime::CancellationToken cancellation);

    // PUTs the image to the prepared address unless it has expired by the clock
    // (uploadURLExpired, nothing sent); a status outside 200 to 299 throws uploadFailed. Sent once.
    [[nodiscard]] QCoro::Task<void> upload(WorkspaceSharingProcessedProfileImage image,
                                           rpc_contract::PreparedAvatarUpload prepared,
                                           runtime::CancellationToken cancellation);

private:
    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
    ProfileImageUpload upload_;
    runtime::Clock* clock_;
    std::optional<std::string> localUploadOrigin_;
};

}  // namespace quorla::app_composition
