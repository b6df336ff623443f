// The "quorla" URLs of the application's routes: the widget builds its deep links with url, and
// the window reads the URLs it is asked to open with route.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Navigation/Route.h"

namespace quorla::app_logic::RouteLogic {

// The URL of `route`: "quorla://", the route's host and path, then its query items (names and
// values percent-encoded, so "&", "=", "+", "#", "%", spaces and non-ASCII text read back as
// written; an empty value written with "="). A task's identifier is one path segment ("/" sent as
// %2F); a migration input is the fragment "grant=..&migrationId=..&expiresAt=..". Never fails.
[[nodiscard]] std::string url(const Route& route);

// The route of `url` read as it stands: scheme "quorla" in any letter case; no user, password or
// port (written at all); host (when not empty) and the non-empty path pieces, each
// percent-decoded, must spell a route's segments exactly. The first query item of a name decides
// ("name" without "=" counts as absent); other items are ignored. None for any other URL, and for
// a join link without a code or an attachment link without a workspace.
[[nodiscard]] std::optional<Route> route(std::string_view url);

}  // namespace quorla::app_logic::RouteLogic
