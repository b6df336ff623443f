/*
 * Checks Route as a value that can be compared, hashed and kept in unordered containers. Equality
 * and hash must both depend on which alternative is held and on the values inside it. The tests
 * also check the route catalogue that the URL round trip relies on, and the raw texts of the
 * support sources.
 */
#include "AppLogic/Navigation/Route.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "AppLogic/testing/Navigation/RouteCatalogue.h"
#include "AppLogic/testing/Navigation/RoutePrinting.h"

namespace quorla::app_logic {
namespace {

// The two routes differ in one respect, described by name, so a failing row points at the part
// that equality or the hash leaves out.
struct RoutePair {
    std::string name;
    Route route;
    Route other;
};

// The row with the same value holds "w" in two different alternatives, so it passes only if the
// alternative itself counts. Another row sets an absent workspace id against an empty one, which
// must also differ.
TEST(RouteTest, EqualityAndHashSeeTheCaseAndEveryValue) {
    const LegacyMigrationInput input{.expiresAtUnixSeconds = 1, .grant = "g", .migrationId = "m"};
    // Each copy changes a single field, so a migration row cannot pass because of some other
    // difference.
    auto otherGrant = input;
    otherGrant.grant = "h";
    auto otherMigration = input;
    otherMigration.migrationId = "n";
    auto otherExpiry = input;
    otherExpiry.expiresAtUnixSeconds = 2;
    const std::vector<RoutePair> pairs = {
        {"case without values", SettingsRoute{}, SearchRoute{}},
        {"case with the same value", JoinWorkspaceRoute{"w"}, AttachmentManagementRoute{"w"}},
        {"selection", TaskListRoute{}, TaskListRoute{.selection = TaskListRoute::Today{}}},
        {"selected list", TaskListRoute{.selection = TaskListRoute::List{"a"}},
         TaskListRoute{.selection = TaskListRoute::List{"b"}}},
        {"task list workspace", TaskListRoute{.workspaceId = "a"},
         TaskListRoute{.workspaceId = "b"}},
        {"task list workspace absent or empty", TaskListRoute{}, TaskListRoute{.workspaceId = ""}},
        {"task", TaskRoute{.taskId = "a"}, TaskRoute{.taskId = "b"}},
        {"task list", TaskRoute{.taskId = "t", .listId = "a"},
         TaskRoute{.taskId = "t", .listId = "b"}},
        {"task workspace", TaskRoute{.taskId = "t", .workspaceId = "a"},
         TaskRoute{.taskId = "t", .workspaceId = "b"}},
        {"task comment", TaskRoute{.taskId = "t", .commentId = "a"},
         TaskRoute{.taskId = "t", .commentId = "b"}},
        {"support source", SupportRoute{}, SupportRoute{.source = RouteSupportSource::settings}},
        {"support kind", SupportRoute{}, SupportRoute{.kind = SupportRequestKind::feedback}},
        {"support context", SupportRoute{.contextReference = "a"},
         SupportRoute{.contextReference = "b"}},
        {"join token", JoinWorkspaceRoute{"a"}, JoinWorkspaceRoute{"b"}},
        {"attachment workspace", AttachmentManagementRoute{"a"}, AttachmentManagementRoute{"b"}},
        {"migration input", LegacyMigrationRoute{}, LegacyMigrationRoute{input}},
        {"migration grant", LegacyMigrationRoute{input}, LegacyMigrationRoute{otherGrant}},
        {"migration id", LegacyMigrationRoute{input}, LegacyMigrationRoute{otherMigration}},
        {"migration expiry", LegacyMigrationRoute{input}, LegacyMigrationRoute{otherExpiry}},
    };
    const std::hash<Route> hash;
    for (const auto& [name, route, other] : pairs) {
        SCOPED_TRACE(name);
        EXPECT_NE(route, other);
        // std::hash does not promise different results for different values. This holds for these
        // fixed pairs, so a new way of mixing the hash may collide here and still be legal.
        EXPECT_NE(hash(route), hash(other));
        const Route copy = route;
        EXPECT_EQ(copy, route);
        // Equal routes must have equal hashes, or an unordered set would fail to find them.
        EXPECT_EQ(hash(copy), hash(route));
    }
}

TEST(RouteTest, TheCatalogueHoldsDistinctRoutesOfEveryCase) {
    const auto routes = testing::routeCatalogue("x");
    std::unordered_set<Route> distinct(routes.begin(), routes.end());
    // One flag for each alternative of the variant, indexed by route.index(). A new alternative
    // enlarges the vector by itself, and the count below then fails until the catalogue has a
    // route for it.
    std::vector<bool> casesSeen(std::variant_size_v<Route>);
    for (const Route& route : routes) {
        casesSeen[route.index()] = true;
    }

    // The set drops equal routes, so a smaller size means that the catalogue repeats itself.
    EXPECT_EQ(distinct.size(), routes.size());
    EXPECT_EQ(std::count(casesSeen.begin(), casesSeen.end(), true), std::variant_size_v<Route>);
}

TEST(RouteTest, SupportSourcesReadOnlyTheirExactRawValues) {
    // The order is compared as well as the texts, so reordering the raw values fails here.
    EXPECT_EQ(domain::allRawValues<RouteSupportSource>(),
              (std::array<std::string_view, 4>{"BOOTSTRAP_ERROR", "LEGACY_MIGRATION", "SETTINGS",
                                               "TASK_LIST_ERROR"}));
    EXPECT_EQ(domain::fromRawValue<RouteSupportSource>("SETTINGS"), RouteSupportSource::settings);
    // Raw values are matched with their exact case, and a text that does not match gives no value
    // instead of a default source.
    EXPECT_EQ(domain::fromRawValue<RouteSupportSource>("settings"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<RouteSupportSource>(""), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
