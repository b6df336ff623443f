/*
 * Maps two exact identifiers to two distinct ports, and leaves the caller without a port for
 * anything else rather than falling back to a default.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPEnvironment.h"

#include "AppLogic/LocalMCP/Foundations/LocalMCPBuildSettings.h"

namespace quorla::app_logic::LocalMCPEnvironment {

std::optional<std::uint16_t> port(std::string_view bundleIdentifier) {
    if (bundleIdentifier == kDevelopmentBundleIdentifier) {
        return 18871;
    }
    if (bundleIdentifier == kProductionBundleIdentifier) {
        return 18870;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic::LocalMCPEnvironment
