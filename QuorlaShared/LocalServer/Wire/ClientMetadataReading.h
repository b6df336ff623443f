// The client's description as its call headers carry it, checked by the client's own rules.
#pragma once

#include <expected>
#include <string>

#include "AppLogic/Config/ClientMetadata.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {

// The header that carries each field ("x-task-app-platform" for platform, ...).
[[nodiscard]] std::string clientMetadataHeaderName(app_logic::ClientMetadataField field);

// The description of the "x-task-app-..." headers (the first value of each), validated as the
// client validates it before it sends; else the name of the first header, in the client's order of
// checks, that is missing or breaks its rule.
[[nodiscard]] std::expected<app_logic::ClientMetadata, std::string> readClientMetadata(
    const HttpHeaders& headers);

}  // namespace quorla::local_server
