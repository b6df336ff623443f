/*
 * Turns a device registration request into the record the store keeps and reports whether that
 * record changed.
 */
#include "LocalServer/Rules/RegisterDevice.h"

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ServerStore.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {

namespace v1 = taskapp::v1;

v1::RegisterDeviceResponse registerDeviceCall(const RuleCall& call,
                                              const v1::RegisterDeviceRequest& request) {
    // Presence of the token is what counts, not its content: an absent token is kept as none,
    // while a present but empty one would be hashed like another.
    const DeviceRegistration device{
        .installationId = call.metadata.installationId(),
        .locale = request.locale(),
        .permission = request.notification_permission_status(),
        .tokenSha256 =
            request.has_fcm_token() ? std::optional(sha256Hex(request.fcm_token())) : std::nullopt};
    // Set inside the transaction and read after it, since the answer depends on the store's
    // comparison.
    bool changed = false;
    call.store.write(
        [&](StoreWriter& writer) { changed = writer.registerDevice(call.uid, device); });
    v1::RegisterDeviceResponse response;
    response.set_status(changed ? v1::DEVICE_REGISTRATION_STATUS_REGISTERED
                                : v1::DEVICE_REGISTRATION_STATUS_UNCHANGED);
    return response;
}

}  // namespace quorla::local_server
