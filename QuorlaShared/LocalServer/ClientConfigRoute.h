// The server's public client configuration on its HTTP port: what a client of any user of the
// computer needs to use this server, so that a run finds the server another user started, or the
// one installed for the whole computer, and names it in its configuration.
#pragma once

#include <cstdint>
#include <string_view>

#include "AppLogic/Config/LocalServerClientConfig.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {

struct LocalServerSettings;

// The configuration of a server of these settings whose documents and public assets listen on
// these ports: its project, API key and database, the sign-in page's client and routes, the
// invitation origin and this build's version. Nothing secret.
[[nodiscard]] app_logic::LocalServerClientConfig clientConfigOf(const LocalServerSettings& settings,
                                                                std::uint16_t documentsPort,
                                                                std::uint16_t assetsPort);

// Whether `path` is the configuration's route, app_logic::kLocalServerClientConfigPath.
[[nodiscard]] bool servesClientConfig(std::string_view path);

// The answer at that route: 200 with encodeLocalServerClientConfig's JSON to a GET, never cached;
// 405 to any other method.
[[nodiscard]] HttpResponse clientConfigAnswer(const HttpRequest& request,
                                              const app_logic::LocalServerClientConfig& config);

}  // namespace quorla::local_server
