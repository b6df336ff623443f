// What a rule of the task service is given for one call.
#pragma once

#include <string>

#include "AppLogic/Config/ClientMetadata.h"

namespace quorla::local_server {

class ObjectTransfers;
class ServerStore;
struct LocalServerSettings;

// `uid` is the caller's account, empty for the one call that needs no token (LaunchApp);
// `metadata` the client's description as its headers gave it, already checked.
struct RuleCall {
    std::string uid;
    app_logic::ClientMetadata metadata;
    ServerStore& store;
    const LocalServerSettings& settings;
    // The upload and download addresses, their signatures and the stored objects.
    const ObjectTransfers& transfers;
};

}  // namespace quorla::local_server
