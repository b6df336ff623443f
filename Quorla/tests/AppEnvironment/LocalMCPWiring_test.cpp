/*
 * Checks that the development bundle identifier maps to port 18871 and the production one to
 * 18870, and that an identifier which merely begins with a known one ends the process instead of
 * getting a port.
 */
#include "Quorla/AppEnvironment/LocalMCPWiring.h"

#include <string>

#include <gtest/gtest.h>

#include "AppLogic/LocalMCP/Foundations/LocalMCPBuildSettings.h"

namespace quorla::app {
namespace local_mcp_wiring_test {

TEST(LocalMCPWiringTest, EachBuildIdentityHasItsPortAndAnyOtherStopsTheProcess) {
    EXPECT_EQ(LocalMCPWiring::port(app_logic::kDevelopmentBundleIdentifier), 18871);
    EXPECT_EQ(LocalMCPWiring::port(app_logic::kProductionBundleIdentifier), 18870);

    const std::string other = std::string(app_logic::kProductionBundleIdentifier) + ".beta";
    EXPECT_DEATH((void)LocalMCPWiring::port(other), "No local MCP port");
}

}  // namespace local_mcp_wiring_test
}  // namespace quorla::app
