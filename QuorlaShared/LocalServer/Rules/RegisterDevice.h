// RegisterDevice: the device's push registration kept for the signed-in user; no push is ever
// sent from here.
#pragma once

#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// Keeps the request's locale, permission and token (as its SHA-256; none when absent, which is how
// sign-out unregisters) for the installation the client's metadata names: REGISTERED when that
// changed what was kept, UNCHANGED when the same registration was kept already.
[[nodiscard]] taskapp::v1::RegisterDeviceResponse registerDeviceCall(
    const RuleCall& call, const taskapp::v1::RegisterDeviceRequest& request);

}  // namespace quorla::local_server
