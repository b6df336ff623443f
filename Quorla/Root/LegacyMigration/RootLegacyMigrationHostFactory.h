// The legacy migration hosts of the window over the environment: one made for each migration
// route the root shows.
#pragma once

#include <functional>

#include "AppLogic/Navigation/Route.h"

class QObject;

namespace quorla::app {

class AppEnvironment;
class RootLegacyMigrationHost;

// A new host for the route, owned by `owner`.
using MakeRootLegacyMigrationHost = std::function<RootLegacyMigrationHost*(
    const app_logic::LegacyMigrationRoute& route, QObject* owner)>;

// Hosts over the environment (held weakly: none once it is gone): its account link (a replaced
// one followed), navigator, notices, server, authentication, HTTP clients and secure store, the
// system's clock and random identifiers.
[[nodiscard]] MakeRootLegacyMigrationHost rootLegacyMigrationHosts(AppEnvironment& environment);

}  // namespace quorla::app
