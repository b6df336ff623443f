// How the environment sets up the local MCP server: the port the build's identity gives it, and
// what the settings screen shows for the server's phase.
#pragma once

#include <cstdint>
#include <string_view>

#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/LocalMCP/LocalMCPSettingsStore.h"

namespace quorla::app::LocalMCPWiring {

// 18871 for the development build, 18870 for the production build. Any other identity is a
// build configuration error: the process stops here (CMake refuses such a build already).
[[nodiscard]] std::uint16_t port(std::string_view bundleIdentifier);

// portConflict only while the server's port is taken; listening in every other phase, also
// before the server ever started.
[[nodiscard]] app_composition::LocalMCPSettingsAvailability availability(
    app_composition::LocalMCPPhase phase);

}  // namespace quorla::app::LocalMCPWiring
