// What a rule of the task service is given for one call.
#pragma once

#include <string>

#include "AppLogic/Config/ClientMetadata.h"

namespace quorla::local_server {

class ServerStore;
struct LocalServerSettings;

// `uid` is the caller's account, empty for the one call that needs no token (LaunchApp);
// `metadata` the client's description as its headers gave it, already checked.
struct RuleCall {
    std::string uid;
    app_logic::ClientMetadata metadata;
    ServerStore& store;
    const LocalServerSettings& settings;
};

}  // namespace quorla::local_server
