/*
 * Checks the functions that turn one database read into the workspaces and sources the
 * configuration offers, on snapshots built in memory. Most cases start from entitiesRead, whose
 * lists stand in an order that differs from both name and id order, so sorting by either would
 * show. A failed or absent read is passed as nullopt, and stored ids are matched against a plain
 * vector of suggestions.
 */
#include "QuorlaWidget/Configuration/WidgetEntities.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"

namespace quorla::widget {
namespace {

using app_logic::testing::widgetList;
using app_logic::testing::workspaceSnapshot;

// "p1" personal, "w2" and "w3" shared, read in id order as the account database reads them; the
// lists of "p1" in order-key order, "Zebra" first.
local_db::WidgetDatabaseSnapshot entitiesRead() {
    // Key "a" comes before "b", while name and id would both put Apple ("l1") before Zebra ("l2").
    domain::List zebra = widgetList("l2", "Zebra", "p1");
    zebra.orderKey = domain::OrderKey{"a"};
    domain::List apple = widgetList("l1", "Apple", "p1");
    apple.orderKey = domain::OrderKey{"b"};
    return app_logic::testing::database(
        {workspaceSnapshot("p1", "Mine", {zebra, apple}, {}),
         workspaceSnapshot("w2", "Family", {}, {}), workspaceSnapshot("w3", "Work", {}, {})},
        "p1");
}

// Accepts any range of entities with an id, so a test can compare the order alone.
std::vector<std::string> entityIDs(const auto& entities) {
    std::vector<std::string> ids;
    for (const auto& entity : entities) {
        ids.push_back(entity.id);
    }
    return ids;
}

TEST(WidgetEntitiesTest, TheWorkspacesInReadOrderWithThePersonalOnePreselected) {
    const auto read = std::optional(entitiesRead());

    EXPECT_EQ(entityIDs(widgetWorkspaceEntities(read)),
              (std::vector<std::string>{"p1", "w2", "w3"}));
    EXPECT_EQ(widgetWorkspaceEntities(read)[1],
              (WidgetWorkspaceEntity{.id = "w2", .name = "Family"}));
    EXPECT_EQ(personalWorkspaceEntity(read), (WidgetWorkspaceEntity{.id = "p1", .name = "Mine"}));
}

TEST(WidgetEntitiesTest, APersonalWorkspaceNotAmongTheReadOnesOrNoReadPreselectsNothing) {
    // The personal id names "p9", which has no workspace in the snapshot, so there is no name to
    // show and nothing is preselected.
    local_db::WidgetDatabaseSnapshot leftPersonal = entitiesRead();
    leftPersonal.personalWorkspaceID = domain::WorkspaceId{"p9"};

    EXPECT_EQ(personalWorkspaceEntity(leftPersonal), std::nullopt);
    EXPECT_EQ(personalWorkspaceEntity(std::nullopt), std::nullopt);
    EXPECT_TRUE(widgetWorkspaceEntities(std::nullopt).empty());
}

TEST(WidgetEntitiesTest, TheSourcesAreTodayThenTheChosenWorkspacesListsInReadOrder) {
    // The read and the chosen workspace can be absent independently. No chosen workspace falls
    // back to the personal one, "p1", but an unknown one such as "w9" gives no sources, not even
    // Today.
    struct Case {
        const char* name;
        std::optional<local_db::WidgetDatabaseSnapshot> read;
        std::optional<std::string> workspace;
        std::vector<WidgetSourceEntity> sources;
    };
    const std::vector<Case> cases = {
        {"the personal workspace when none is chosen",
         entitiesRead(),
         std::nullopt,
         {{.id = "quorla-widget-today", .name = "Today"},
          {.id = "l2", .name = "Zebra"},
          {.id = "l1", .name = "Apple"}}},
        {"a workspace without lists",
         entitiesRead(),
         "w3",
         {{.id = "quorla-widget-today", .name = "Today"}}},
        {"a workspace not among the read ones", entitiesRead(), "w9", {}},
        {"no read", std::nullopt, "p1", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(widgetSourceEntities(row.read, row.workspace, "Today"), row.sources);
    }
}

TEST(WidgetEntitiesTest, StoredChoicesKeepTheirIdsAndOrderWithTheirNameOrTheReplacement) {
    const std::vector<WidgetSourceEntity> suggested = {
        {.id = "quorla-widget-today", .name = "Today"}, {.id = "l1", .name = "Apple"}};

    // One entity comes back for each id asked for, without merging repeats: "l9" stands twice in
    // the request and twice in the result, on either side of "l1".
    EXPECT_EQ(entitiesForIdentifiers(suggested, {"l9", "l1", "l9"}, "Gone"),
              (std::vector<WidgetSourceEntity>{{.id = "l9", .name = "Gone"},
                                               {.id = "l1", .name = "Apple"},
                                               {.id = "l9", .name = "Gone"}}));
    // Today has no special standing here: when it is not among the suggestions it takes the
    // replacement name like a list.
    EXPECT_EQ(
        entitiesForIdentifiers(std::vector<WidgetSourceEntity>{}, {"quorla-widget-today"}, "Gone"),
        (std::vector<WidgetSourceEntity>{{.id = "quorla-widget-today", .name = "Gone"}}));
}

}  // namespace
}  // namespace quorla::widget
