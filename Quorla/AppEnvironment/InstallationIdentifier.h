// The identifier of this installation, sent with every call and copied for the share extension.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "RPCContract/Common/UuidV4.h"

namespace quorla::app {

// The stored identifier as it is stored; without one, a new lower-case version-4 UUID from
// `random`, stored before it is returned. The store's read and write errors end it unchanged,
// and then nothing was stored.
[[nodiscard]] QCoro::Task<std::string> settleInstallationIdentifier(
    app_logic::InstallationIdStore& store,
    rpc_contract::UuidRandomness random = rpc_contract::systemUuidRandomBytes);

}  // namespace quorla::app
