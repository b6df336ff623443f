/*
 * Checks the two directions between URL text and a Route: RouteLogic::route reads text into an
 * optional Route, and RouteLogic::url writes a Route as text. Most tests walk a table of
 * hand-written pairs, first for reading and then for building, so each direction is pinned without
 * help from the other. The last two tests join both directions and cover which routes survive the
 * trip. Reading accepts several spellings of the same route, while building gives one fixed
 * spelling, so a change to either side has to keep the built form readable.
 */
#include "AppLogic/Navigation/RouteLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/Navigation/RouteCatalogue.h"
#include "AppLogic/testing/Navigation/RoutePrinting.h"

namespace quorla::app_logic {
namespace {

using Selection = TaskListRoute::Selection;

// An empty route means the URL must be refused. That differs from a route with default fields,
// which means the URL was accepted but carried no usable values.
struct ReadCase {
    std::string url;
    std::optional<Route> route;
};

// The scheme ignores case, but segments do not. One, two or three slashes after the colon lead to
// the same segments, and empty segments are dropped, so "settings//data/" is still settings, data.
// Percent escapes are decoded before a segment is compared: %64 is "d", so "%64ata" matches
// "data". A query or fragment on a route that takes no values does not stop it from matching.
TEST(RouteLogicTest, ReadsTheSchemeInAnyCaseAndSegmentsExactly) {
    const std::vector<ReadCase> cases = {
        {"QUORLA://lists", ListsRoute{}},
        {"quorla:LISTS", std::nullopt},
        {"quorla://Lists", std::nullopt},
        {"quorla://settings/data", SettingsDataRoute{}},
        {"quorla:///settings/data", SettingsDataRoute{}},
        {"quorla:settings/data", SettingsDataRoute{}},
        {"quorla://settings//data/", SettingsDataRoute{}},
        {"quorla://settings/%64ata", SettingsDataRoute{}},
        {"quorla://settings/task-row-display", SettingsTaskRowDisplayRoute{}},
        {"quorla://settings/usage-tips", SettingsUsageTipsRoute{}},
        {"quorla://settings", SettingsRoute{}},
        {"quorla://bootstrap", BootstrapRoute{}},
        {"quorla://auth?x=1#y", AuthRoute{}},
        {"quorla://workspace-new", WorkspaceNewRoute{}},
        {"quorla://workspace-settings", WorkspaceSettingsRoute{}},
        {"quorla://announcements", AnnouncementsRoute{}},
        {"quorla://search", SearchRoute{}},
        {"https://example.com/lists", std::nullopt},
        {"lists", std::nullopt},
        {"quorla ://lists", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, route] : cases) {
        // All rows share one assertion, so the trace is what tells which URL failed.
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), route);
    }
}

TEST(RouteLogicTest, TheWholeSegmentListMustMatchOneRoute) {
    for (const std::string url :
         {"quorla://lists/extra", "quorla://task", "quorla://task/", "quorla://task/t1/extra",
          "quorla://settings/data/extra", "quorla://settings/unknown", "quorla://data",
          "quorla://lists:80", "quorla://lists:", "quorla://user@lists", "quorla://:pw@lists",
          "quorla://joingroup?code=", "quorla://joingroup", "quorla://joingroup?code",
          "quorla://attachment-management", "quorla://attachment-management?workspaceId="}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), std::nullopt);
    }
}

// With no segments the query picks the selection. The exact text view=today wins over listId, and
// other view values are ignored. The first parameter of a name decides, even without "=":
// "listId&listId=l2" selects nothing. "listId=" does count and gives an empty id. Names are
// decoded too (%49 is "I"), and "+" stays a plus. Bytes that are not valid UTF-8, such as %FF%FE,
// keep their escaped text.
TEST(RouteLogicTest, ReadsTheTaskListOfTheRootFromItsQuery) {
    const std::vector<ReadCase> cases = {
        {"quorla://", TaskListRoute{}},
        {"quorla:///", TaskListRoute{}},
        {"quorla:", TaskListRoute{}},
        {"quorla:///?view=today&listId=l1", TaskListRoute{.selection = TaskListRoute::Today{}}},
        {"quorla:///?view=week&listId=l1", TaskListRoute{.selection = TaskListRoute::List{"l1"}}},
        {"quorla:///?view=Today", TaskListRoute{}},
        {"quorla:///?listId&listId=l2", TaskListRoute{}},
        {"quorla:///?listId=&workspaceId=",
         TaskListRoute{.selection = TaskListRoute::List{""}, .workspaceId = ""}},
        {"quorla:///?workspaceId=w1&workspaceId=w2", TaskListRoute{.workspaceId = "w1"}},
        {"quorla:///?list%49d=a%20b+c&other=1",
         TaskListRoute{.selection = TaskListRoute::List{"a b+c"}}},
        {"quorla:///?listId=%E2%82%AC", TaskListRoute{.selection = TaskListRoute::List{"\u20ac"}}},
        {"quorla:///?listId=%FF%FE", TaskListRoute{.selection = TaskListRoute::List{"%FF%FE"}}},
        {"quorla:///?&&listId=l1&", TaskListRoute{.selection = TaskListRoute::List{"l1"}}},
    };
    for (const auto& [url, route] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), route);
    }
}

// Segments are split before decoding, so the slash in "a%2Fb" stays inside the task id. A
// malformed escape such as %ZZ refuses the whole URL, unlike %FF, which is well formed but not
// UTF-8. Unknown or wrongly cased support values fall back to their defaults and keep the route.
// Migration input is all or nothing: it needs all three fragment values, no query, and slashes
// after the colon; otherwise the route is read without input.
TEST(RouteLogicTest, ReadsRoutesWithValuesFromTheirSegmentsAndQuery) {
    const std::vector<ReadCase> cases = {
        {"quorla://task/a%2Fb", TaskRoute{.taskId = "a/b"}},
        {"quorla://task/t%ZZ", std::nullopt},
        {"quorla://task/%FF", TaskRoute{.taskId = "%FF"}},
        {"quorla:///task/t1?listId=l1&workspaceId=&commentId=c1&commentId=c2",
         TaskRoute{.taskId = "t1", .listId = "l1", .workspaceId = "", .commentId = "c1"}},
        {"quorla://support", SupportRoute{}},
        {"quorla://support?source=bogus&kind=FEEDBACK",
         SupportRoute{.kind = SupportRequestKind::feedback}},
        {"quorla://support?source=LEGACY_MIGRATION&kind=feedback&contextReference=",
         SupportRoute{.source = RouteSupportSource::legacyMigration, .contextReference = ""}},
        {"quorla://support?source=settings", SupportRoute{}},
        {"quorla://joingroup?code=abc", JoinWorkspaceRoute{"abc"}},
        {"quorla://attachment-management?workspaceId=w1", AttachmentManagementRoute{"w1"}},
        {"quorla://legacy-migration", LegacyMigrationRoute{}},
        {"quorla://legacy-migration#grant=g&migrationId=m&expiresAt=7",
         LegacyMigrationRoute{
             LegacyMigrationInput{.expiresAtUnixSeconds = 7, .grant = "g", .migrationId = "m"}}},
        {"QUORLA:///legacy-migration#grant=g&migrationId=m&expiresAt=7",
         LegacyMigrationRoute{
             LegacyMigrationInput{.expiresAtUnixSeconds = 7, .grant = "g", .migrationId = "m"}}},
        {"quorla://legacy-migration?x=1#grant=g&migrationId=m&expiresAt=7", LegacyMigrationRoute{}},
        {"quorla:legacy-migration#grant=g&migrationId=m&expiresAt=7", LegacyMigrationRoute{}},
        {"quorla://legacy-migration#grant=g", LegacyMigrationRoute{}},
    };
    for (const auto& [url, route] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), route);
    }
}

// The URL is a plain string here, since building gives text even for a route that cannot be read
// back.
struct BuildCase {
    Route route;
    std::string url;
};

// Parameters come in a fixed order. An absent optional value is left out, while an empty one is
// written as "commentId=", so the two stay distinct. The support kind is written even when it is
// the default. In the fragment, "-", "." and ":" stay as they are, but space, "#" and "%" become
// %20, %23 and %25, and U+00E9 becomes its UTF-8 bytes %C3%A9.
TEST(RouteLogicTest, BuildsTheDocumentedUrls) {
    const std::vector<BuildCase> cases = {
        {TaskListRoute{.selection = TaskListRoute::Today{}, .workspaceId = "w1"},
         "quorla:///?view=today&workspaceId=w1"},
        {TaskListRoute{}, "quorla:///"},
        {TaskListRoute{.selection = TaskListRoute::List{"l1"}}, "quorla:///?listId=l1"},
        {TaskRoute{.taskId = "t1", .listId = "l1", .workspaceId = "w1", .commentId = "c1"},
         "quorla://task/t1?listId=l1&workspaceId=w1&commentId=c1"},
        {TaskRoute{.taskId = "a/b"}, "quorla://task/a%2Fb"},
        {TaskRoute{.taskId = ""}, "quorla://task/"},
        {TaskRoute{.taskId = "t1", .commentId = ""}, "quorla://task/t1?commentId="},
        {SettingsThemeRoute{}, "quorla://settings/theme"},
        {SettingsRoute{}, "quorla://settings"},
        {JoinWorkspaceRoute{"abc"}, "quorla://joingroup?code=abc"},
        {AttachmentManagementRoute{"w1"}, "quorla://attachment-management?workspaceId=w1"},
        {SupportRoute{}, "quorla://support?kind=PROBLEM"},
        {SupportRoute{.source = RouteSupportSource::taskListError,
                      .kind = SupportRequestKind::feedback,
                      .contextReference = "r 1"},
         "quorla://support?source=TASK_LIST_ERROR&kind=FEEDBACK&contextReference=r%201"},
        {LegacyMigrationRoute{}, "quorla://legacy-migration"},
        {LegacyMigrationRoute{LegacyMigrationInput{
             .expiresAtUnixSeconds = 7, .grant = "g-1", .migrationId = "m.1:2"}},
         "quorla://legacy-migration#grant=g-1&migrationId=m.1:2&expiresAt=7"},
        {LegacyMigrationRoute{LegacyMigrationInput{
             .expiresAtUnixSeconds = 7, .grant = "g #%\u00e9", .migrationId = "m"}},
         "quorla://legacy-migration#grant=g%20%23%25%C3%A9&migrationId=m&expiresAt=7"},
    };
    for (const auto& [route, url] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::url(route), url);
    }
}

// A bare "&" would start a new parameter, "#" would start the fragment and "%" would be read as an
// escape, so these must be escaped. "/", "?", ":" and "@" cannot end a query value and stay
// readable, whereas a slash in a task id is escaped because it would split the path.
TEST(RouteLogicTest, QueryValuesEscapeWhatWouldSplitOrChangeThem) {
    const Route route = JoinWorkspaceRoute{"a&b=c+d#e%f g/h?i:j@k~\u00e9"};

    EXPECT_EQ(RouteLogic::url(route),
              "quorla://joingroup?code=a%26b%3Dc%2Bd%23e%25f%20g/h?i:j@k~%C3%A9");
}

// The catalogue is filled with awkward text, so escaping in url must be undone exactly by route. A
// new kind of route is covered here once the catalogue holds it.
TEST(RouteLogicTest, EveryRouteReadsBackFromItsUrl) {
    for (const Route& route : testing::routeCatalogue(testing::kAwkwardRouteText)) {
        const std::string url = RouteLogic::url(route);
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), route);
    }
}

TEST(RouteLogicTest, EmptyRequiredValuesAreTheOnlyRoutesThatDoNotReadBack) {
    for (const Route& route : std::vector<Route>{TaskRoute{.taskId = ""}, JoinWorkspaceRoute{""},
                                                 AttachmentManagementRoute{""}}) {
        const std::string url = RouteLogic::url(route);
        SCOPED_TRACE(url);
        EXPECT_EQ(RouteLogic::route(url), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::app_logic
