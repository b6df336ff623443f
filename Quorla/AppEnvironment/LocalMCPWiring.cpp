/*
 * Looks up the local MCP port for a bundle identifier and ends the process when there is none.
 */
#include "Quorla/AppEnvironment/LocalMCPWiring.h"

#include <string>

#include <QtGlobal>

#include "AppLogic/LocalMCP/Foundations/LocalMCPEnvironment.h"

namespace quorla::app::LocalMCPWiring {

std::uint16_t port(std::string_view bundleIdentifier) {
    const std::optional<std::uint16_t> chosen =
        app_logic::LocalMCPEnvironment::port(bundleIdentifier);
    if (!chosen) {
        // Copied into a string because a string_view need not end in the null that %s relies on.
        qFatal("No local MCP port is defined for the bundle identifier \"%s\"",
               std::string(bundleIdentifier).c_str());
    }
    return *chosen;
}

}  // namespace quorla::app::LocalMCPWiring
