/*
 * Works out the server's defaults from the build and the environment, and checks two configured
 * values by the same readers the client side uses.
 */
#include "LocalServer/LocalServerSettings.h"

#include <cstdlib>

#include "AppLogic/Config/RuntimeConfig.h"
#include "RPCContract/Launch/LaunchAppReading.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

std::optional<std::filesystem::path> absoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all count as missing, so the data folder never depends on
    // the working directory.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::string defaultSupportEmail() {
    return QUORLA_LOCAL_SERVER_SUPPORT_EMAIL;
}

std::optional<std::filesystem::path> defaultDataFolder() {
    // XDG_DATA_HOME "/data" gives "/data/quorla-local-server"; HOME is looked at only when the
    // first variable is unusable.
    if (auto dataHome = absoluteEnvironmentPath("XDG_DATA_HOME")) {
        return *dataHome / "quorla-local-server";
    }
    if (auto home = absoluteEnvironmentPath("HOME")) {
        return *home / ".local" / "share" / "quorla-local-server";
    }
    return std::nullopt;
}

// Checked as the client's launch probe reads the answer it becomes, so the server never sends one
// the client would take for an invalid response.
bool isValidClientUpdatePolicy(const ClientUpdatePolicy& policy) {
    // Builds the answer a too old client would get and reads it back; a policy the reader refuses
    // has no value.
    taskapp::v1::LaunchAppResponse response;
    auto* required = response.mutable_update_required();
    required->set_minimum_supported_app_version(policy.minimumAppVersion);
    required->set_store_url(policy.storeURL);
    return rpc_contract::readLaunchAppResponse(response).has_value();
}

std::optional<std::string> invitationOriginOf(const std::optional<std::string>& configured) {
    auto origin = app_logic::RuntimeConfig::webOrigin(configured);
    // An http origin that webOrigin accepts is still turned away here.
    if (!origin || !origin->starts_with("https://")) {
        return std::nullopt;
    }
    return origin;
}

}  // namespace quorla::local_server
