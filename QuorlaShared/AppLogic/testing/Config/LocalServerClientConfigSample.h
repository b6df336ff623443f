// A local server's answer about itself as the server gives it, for the tests of the clients that
// read and write it; a test changes the members it is about.
#pragma once

#include <optional>

#include "AppLogic/Config/LocalServerClientConfig.h"

namespace quorla::app_logic::testing {

// The server's own routes and neighbouring ports, without invitation links. Each name has a value
// of its own, so a reader or writer that mixes two up fails.
inline LocalServerClientConfig localServerClientConfigSample() {
    return {.serverVersion = "0.1.0",
            .projectId = "quorla-local",
            .apiKey = "quorla-local-key",
            .databaseId = "(default)",
            .googleClientId = "quorla-local-client",
            .endpoints = {.identity = "/identity",
                          .secureToken = "/securetoken",
                          .googleAuthorize = "/oauth/authorize",
                          .googleToken = "/oauth/token"},
            .documentsPort = 18881,
            .assetsPort = 18882,
            .invitationWebOrigin = std::nullopt};
}

}  // namespace quorla::app_logic::testing
