// The platform this build tells the server it is, chosen when the project is configured.
#pragma once

#include <string_view>

namespace quorla::app_logic {

// "macos" or "ios", the QUORLA_CLIENT_PLATFORM setting of the build.
[[nodiscard]] std::string_view clientPlatform();

// The operating system name that goes with clientPlatform(): "macOS" or "iOS".
[[nodiscard]] std::string_view clientOperatingSystem();

}  // namespace quorla::app_logic
