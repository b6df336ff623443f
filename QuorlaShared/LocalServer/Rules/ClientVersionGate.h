// Whether the server still serves a client's version.
#pragma once

#include "AppLogic/Config/ClientMetadata.h"
#include "LocalServer/LocalServerSettings.h"

namespace quorla::local_server {

// True when the settings name a minimum version and the client's is lower in Semantic Versioning
// precedence (build metadata aside).
[[nodiscard]] bool isBelowMinimumVersion(const app_logic::ClientMetadata& metadata,
                                         const LocalServerSettings& settings);

}  // namespace quorla::local_server
