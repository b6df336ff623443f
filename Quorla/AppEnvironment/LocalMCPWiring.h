// How the environment sets up the local MCP server: the port the build's identity gives it.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorla::app::LocalMCPWiring {

// 18871 for the development build, 18870 for the production build. Any other identity is a
// build configuration error: the process stops here (CMake refuses such a build already).
[[nodiscard]] std::uint16_t port(std::string_view bundleIdentifier);

}  // namespace quorla::app::LocalMCPWiring
