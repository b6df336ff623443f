/*
 * Turns the server's settings and its two ports into the configuration a client reads, recognises
 * the path that asks for it and encodes it as an HTTP answer. The functions share no state.
 * clientConfigAnswer looks at the method and not at the path, so servesClientConfig has to be
 * asked first.
 */
#include "LocalServer/ClientConfigRoute.h"

#include "LocalServer/Identity/IdentityService.h"
#include "LocalServer/Identity/SignInEndpoint.h"
#include "LocalServer/LocalServerSettings.h"

namespace quorla::local_server {

app_logic::LocalServerClientConfig clientConfigOf(const LocalServerSettings& settings,
                                                  std::uint16_t documentsPort,
                                                  std::uint16_t assetsPort) {
    // Designated initializers have to follow the order in which the struct declares its fields, so
    // a new field goes in its declared place here.
    return {.serverVersion = QUORLA_LOCAL_SERVER_VERSION,
            .projectId = settings.projectId,
            .apiKey = settings.apiKey,
            .databaseId = settings.databaseId,
            .googleClientId = settings.signInClientId,
            .endpoints = {.identity = std::string(IdentityService::kIdentityRoot),
                          .secureToken = std::string(IdentityService::kSecureTokenRoot),
                          .googleAuthorize = std::string(SignInEndpoint::kAuthorizePath),
                          .googleToken = std::string(SignInEndpoint::kTokenPath)},
            .documentsPort = documentsPort,
            .assetsPort = assetsPort,
            .invitationWebOrigin = settings.invitationOrigin};
}

bool servesClientConfig(std::string_view path) {
    // An exact comparison: a path with a trailing slash or a query string still attached does not
    // match.
    return path == app_logic::kLocalServerClientConfigPath;
}

HttpResponse clientConfigAnswer(const HttpRequest& request,
                                const app_logic::LocalServerClientConfig& config) {
    // HEAD is refused as well, since "GET" alone is compared.
    if (request.method != "GET") {
        return HttpResponse::text(405, "method not allowed");
    }
    // "no-store" keeps HTTP caches from handing out an earlier configuration, with ports that may
    // have changed since; "nosniff" holds browsers to the declared JSON type.
    return {.status = 200,
            .headers = {{"content-type", "application/json; charset=utf-8"},
                        {"cache-control", "no-store"},
                        {"x-content-type-options", "nosniff"}},
            .body = app_logic::encodeLocalServerClientConfig(config)};
}

}  // namespace quorla::local_server
