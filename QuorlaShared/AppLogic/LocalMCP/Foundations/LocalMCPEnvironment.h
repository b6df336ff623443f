// The loopback port of the local MCP server, chosen by the build the application comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorla::app_logic::LocalMCPEnvironment {

// 18871 for the development build's application identifier, 18870 for the production build's,
// none for any other text. Identifiers are build settings compared exactly (no case folding, no
// trimming).
std::optional<std::uint16_t> port(std::string_view bundleIdentifier);

}  // namespace quorla::app_logic::LocalMCPEnvironment
