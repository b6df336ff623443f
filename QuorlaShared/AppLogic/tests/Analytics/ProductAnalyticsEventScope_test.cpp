/*
 * Checks that a scope bound to one user permits contexts carrying exactly that user ID, and only
 * until it is invalidated.
 */
#include "AppLogic/Analytics/ProductAnalyticsEventScope.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_analytics_event_scope_test {

// Varies the user alone; an empty optional gives a context without a user.
ProductAnalyticsContext contextOf(std::optional<std::string> user) {
    return {.appVersion = std::nullopt,
            .buildVersion = std::nullopt,
            .firebaseUserID = std::move(user),
            .installationID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
            .locale = "en",
            .platform = ProductAnalyticsPlatform::macos,
            .runtimeVersion = std::nullopt,
            .workspaceID = std::nullopt};
}

// The match is exact: a change of case, a trailing space or an absent user is refused.
TEST(ProductAnalyticsEventScopeTest, AnActiveScopePermitsOnlyItsOwnUser) {
    const ProductAnalyticsEventScope scope("u1");

    EXPECT_TRUE(scope.isActive());
    EXPECT_TRUE(scope.permits(contextOf("u1")));
    for (const auto& user : {std::optional<std::string>("U1"), std::optional<std::string>("u2"),
                             std::optional<std::string>("u1 "), std::optional<std::string>()}) {
        EXPECT_FALSE(scope.permits(contextOf(user))) << user.value_or("none");
    }
}

TEST(ProductAnalyticsEventScopeTest, AnInvalidatedScopePermitsNothingAndStaysSo) {
    ProductAnalyticsEventScope scope("u1");
    // Holds the same user as the scope being invalidated, to show that invalidation belongs to one
    // object and not to the user ID.
    const ProductAnalyticsEventScope other("u1");

    // The second call must change nothing. Afterwards the user ID can still be read, though
    // nothing is permitted.
    scope.invalidate();
    scope.invalidate();

    EXPECT_FALSE(scope.isActive());
    EXPECT_FALSE(scope.permits(contextOf("u1")));
    EXPECT_TRUE(other.isActive());
    EXPECT_TRUE(other.permits(contextOf("u1")));
    EXPECT_EQ(scope.userID(), "u1");
}

}  // namespace product_analytics_event_scope_test
}  // namespace quorla::app_logic
