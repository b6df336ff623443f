/*
 * Turns one client description into the header map that ClientMetadataInterceptor copies onto a
 * request.
 */
#include "RPC/Metadata/ClientMetadataHeaders.h"

#include "AppLogic/Config/ClientMetadata.h"

namespace quorla::rpc {

std::map<std::string, std::string> clientMetadataHeaders(
    const app_logic::ClientMetadata& metadata) {
    // The names are in lower case, as HTTP/2 requires of field names. Values go in as the
    // description gives them, without further checks or escaping here.
    return {
        {"x-task-app-installation-id", metadata.installationId()},
        {"x-task-app-platform", metadata.platform()},
        {"x-task-app-app-version", metadata.appVersion()},
        {"x-task-app-build-number", metadata.buildNumber()},
        {"x-task-app-os", metadata.os()},
        {"x-task-app-os-version", metadata.osVersion()},
        {"x-task-app-device-model", metadata.deviceModel()},
        {"x-task-app-timezone", metadata.timezone()},
        {"x-task-app-device-language", metadata.deviceLanguage()},
        {"x-task-app-app-language", metadata.appLanguage()},
    };
}

}  // namespace quorla::rpc
