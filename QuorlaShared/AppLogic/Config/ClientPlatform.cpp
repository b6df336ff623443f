/*
 * Reports the platform fixed at build time and derives the system name from it.
 */
#include "AppLogic/Config/ClientPlatform.h"

namespace quorla::app_logic {

std::string_view clientPlatform() {
    return QUORLA_CLIENT_PLATFORM;
}

std::string_view clientOperatingSystem() {
    return clientPlatform() == "ios" ? "iOS" : "macOS";
}

}  // namespace quorla::app_logic
