// The ten header fields that describe the client on every server call.
#pragma once

#include <map>
#include <string>

namespace quorla::app_logic {
class ClientMetadata;
}

namespace quorla::rpc {

// "x-task-app-installation-id", "-platform", "-app-version", "-build-number", "-os",
// "-os-version", "-device-model", "-timezone", "-device-language" and "-app-language", each with
// its field of `metadata`.
[[nodiscard]] std::map<std::string, std::string> clientMetadataHeaders(
    const app_logic::ClientMetadata& metadata);

}  // namespace quorla::rpc
