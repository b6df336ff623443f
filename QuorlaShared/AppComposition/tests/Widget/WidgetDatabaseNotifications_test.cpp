/*
 * Checks that the names for a database change, a timeline reload and an account exit are each the
 * bundle's application group followed by a fixed suffix, and that all three are missing together
 * when the group is unusable. One table drives all three functions, with optionals standing for
 * both outcomes.
 */
#include "AppComposition/Widget/WidgetDatabaseNotifications.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"

namespace quorla::app_composition {
namespace {

TEST(WidgetDatabaseNotificationsTest, TheNamesFollowTheApplicationGroupAndNeedAUsableOne) {
    struct Case {
        const char* label;
        runtime::BundleInfo bundle;
        std::optional<std::string> databaseChanged;
        std::optional<std::string> reloadTimelines;
        std::optional<std::string> accountExit;
    };
    // Takes any value the bundle can hold, not just a string, so the table can also try a number.
    const auto naming = [](runtime::BundleInfo::Value group) {
        return runtime::BundleInfo{
            .values = {{std::string(runtime::kAppGroupInfoKey), std::move(group)}}};
    };
    // Surrounding spaces are not trimmed: " quorla " goes into the names as it is, while a group
    // of nothing but whitespace gives none.
    const std::vector<Case> cases{
        {"the test group", naming("group.quorla.tests"),
         "group.quorla.tests.widget.database-changed", "group.quorla.tests.widget.reload-timelines",
         "group.quorla.tests.account-exit"},
        {"kept as written", naming(" quorla "), " quorla .widget.database-changed",
         " quorla .widget.reload-timelines", " quorla .account-exit"},
        {"empty", naming(""), std::nullopt, std::nullopt, std::nullopt},
        {"blank", naming(" \n"), std::nullopt, std::nullopt, std::nullopt},
        {"an unexpanded build variable", naming("$(APP_GROUP)"), std::nullopt, std::nullopt,
         std::nullopt},
        {"a number", naming(std::int64_t{7}), std::nullopt, std::nullopt, std::nullopt},
        {"no key", runtime::BundleInfo{}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(widgetDatabaseChangedNotificationName(row.bundle), row.databaseChanged);
        EXPECT_EQ(widgetReloadTimelinesNotificationName(row.bundle), row.reloadTimelines);
        EXPECT_EQ(accountExitNotificationName(row.bundle), row.accountExit);
    }
}

}  // namespace
}  // namespace quorla::app_composition
