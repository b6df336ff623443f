/*
 * Checks that each known bundle identifier maps to its own port and that other text maps to none.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPEnvironment.h"

#include <gtest/gtest.h>

#include <string>

#include "AppLogic/LocalMCP/Foundations/LocalMCPBuildSettings.h"

namespace quorla::app_logic {
namespace {

TEST(LocalMCPEnvironmentTest, PortFollowsTheBuildIdentifierExactly) {
    const std::string production(kProductionBundleIdentifier);
    const std::string development(kDevelopmentBundleIdentifier);
    // Equal identifiers would make the two port expectations below contradict each other.
    ASSERT_NE(production, development);

    EXPECT_EQ(LocalMCPEnvironment::port(development), 18871);
    EXPECT_EQ(LocalMCPEnvironment::port(production), 18870);
    std::string shouted = production;
    for (char& c : shouted) {
        // std::toupper is undefined for negative values, hence the cast to unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Surrounding spaces, changed case or an added suffix each break the match.
    for (const std::string& other :
         {std::string(), production + " ", " " + production, shouted, production + ".share"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(LocalMCPEnvironment::port(other), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::app_logic
