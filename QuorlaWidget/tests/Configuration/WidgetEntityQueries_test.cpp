/*
 * Asks the widget's two configuration queries for the workspaces and sources a user can pick, and
 * checks the ids, texts and order that come back. A query object is built over the services of one
 * simulated widget process, and its coroutine answers are driven to completion on the event loop.
 * Signing out, switching the user or storing a language changes what later questions on that
 * process return. Besides the answers, the resume and suspend counters show how often the database
 * was used.
 */
#include "QuorlaWidget/Configuration/WidgetEntityQueries.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QVariant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

// Texts expected while no language has been stored. They are compared byte for byte, so the
// typographic apostrophe in the second one matters.
constexpr char kDeleted[] = "This list was deleted";
constexpr char kLeft[] = "You’re no longer in this workspace";

// Overwrites the order key after building the list, so a test can set display order independently
// of id and name.
domain::List queriesList(const std::string& id, const std::string& name, const std::string& key) {
    domain::List list = app_logic::testing::widgetList(id, name, "w1");
    list.orderKey = domain::OrderKey{key};
    return list;
}

// "w1" personal with three lists whose order keys sort opposite to their names.
WidgetTestProcess queriesProcess() {
    return WidgetTestProcess({queriesList("l1", "Apple", "c"), queriesList("l2", "Mango", "b"),
                              queriesList("l3", "Zebra", "a")},
                             {});
}

TEST(WidgetEntityQueriesTest, ThePersonalWorkspacesSourcesAreTodayThenItsListsByOrderKey) {
    WidgetTestProcess process = queriesProcess();
    // The keys "a", "b", "c" belong to l3, l2 and l1, so sorting by key gives Zebra, Mango, Apple.
    // Sorting by name or id would give the reverse. Today is no stored list and comes before them
    // all.
    const std::vector<WidgetSourceEntity> expected = {
        {.id = "quorla-widget-today", .name = "Today"},
        {.id = "l3", .name = "Zebra"},
        {.id = "l2", .name = "Mango"},
        {.id = "l1", .name = "Apple"}};

    EXPECT_EQ(
        runtime::runToCompletion(WidgetSourceQuery(process.services, "w1").suggestedEntities()),
        expected);
    EXPECT_EQ(runtime::runToCompletion(
                  WidgetSourceQuery(process.services, std::nullopt).suggestedEntities()),
              expected)
        << "no workspace chosen: the personal one";
    // Even the Today source is withheld here: an unknown workspace gives an empty answer and does
    // not fall back to the personal one.
    EXPECT_EQ(
        runtime::runToCompletion(WidgetSourceQuery(process.services, "w9").suggestedEntities()),
        std::vector<WidgetSourceEntity>{})
        << "a workspace that is not the user's";
}

TEST(WidgetEntityQueriesTest, EachQuestionReadsTheDatabaseOnceAndKeepsNothing) {
    WidgetTestProcess process = queriesProcess();
    const WidgetWorkspaceQuery workspaces(process.services);

    const auto suggested = runtime::runToCompletion(workspaces.suggestedEntities());
    ASSERT_EQ(suggested.size(), 1U);
    EXPECT_EQ(suggested.front().id, "w1");
    EXPECT_EQ(runtime::runToCompletion(workspaces.defaultResult()), suggested.front());
    // One resume belongs to suggestedEntities and one to defaultResult. An answer kept from the
    // first question would leave the count at 1.
    EXPECT_EQ(process.resumes, 2);
    EXPECT_EQ(process.suspends, 2);

    // Signing out after two successful reads, with the same query object still in use, would
    // expose an answer it had remembered.
    process.signOut();

    EXPECT_TRUE(runtime::runToCompletion(workspaces.suggestedEntities()).empty());
    EXPECT_EQ(runtime::runToCompletion(workspaces.defaultResult()), std::nullopt);
    EXPECT_EQ(process.resumes, 2) << "nobody signed in: no database opened";
}

TEST(WidgetEntityQueriesTest, StoredChoicesThatAreGoneKeepTheirIdsWithATextThatSaysSo) {
    WidgetTestProcess process = queriesProcess();
    const WidgetWorkspaceQuery workspaces(process.services);
    // The workspace's name comes from the fixture, so it is read through the query instead of
    // being written out here.
    const std::string home = runtime::runToCompletion(workspaces.suggestedEntities()).front().name;

    // Answers follow the order of the ids asked for, and an id that is not found keeps its place
    // in the result instead of being dropped.
    EXPECT_EQ(runtime::runToCompletion(workspaces.entities({"w9", "w1"})),
              (std::vector<WidgetWorkspaceEntity>{{.id = "w9", .name = kLeft},
                                                  {.id = "w1", .name = home}}));
    EXPECT_EQ(runtime::runToCompletion(WidgetSourceQuery(process.services, "w1")
                                           .entities({"l9", "l2", "quorla-widget-today"})),
              (std::vector<WidgetSourceEntity>{{.id = "l9", .name = kDeleted},
                                               {.id = "l2", .name = "Mango"},
                                               {.id = "quorla-widget-today", .name = "Today"}}));
    // List l2 exists, but in w1. Sources are looked up within the chosen workspace, so under w9
    // both l2 and Today get the deleted text.
    EXPECT_EQ(
        runtime::runToCompletion(
            WidgetSourceQuery(process.services, "w9").entities({"quorla-widget-today", "l2"})),
        (std::vector<WidgetSourceEntity>{{.id = "quorla-widget-today", .name = kDeleted},
                                         {.id = "l2", .name = kDeleted}}))
        << "the chosen workspace was left";
}

TEST(WidgetEntityQueriesTest, WithoutADatabaseEveryStoredSourceIsDeletedAndTheDefaultIsToday) {
    WidgetTestProcess process = queriesProcess();
    // Signed in as a user this desktop has no database of.
    process.signIn("u2");
    const WidgetSourceQuery sources(process.services, "w1");

    EXPECT_EQ(runtime::runToCompletion(sources.entities({"l1", "quorla-widget-today"})),
              (std::vector<WidgetSourceEntity>{{.id = "l1", .name = kDeleted},
                                               {.id = "quorla-widget-today", .name = kDeleted}}));
    // The default is returned directly, with no coroutine to run, which is why it still works
    // where the stored ids above could not be resolved.
    EXPECT_EQ(sources.defaultResult(),
              (WidgetSourceEntity{.id = "quorla-widget-today", .name = "Today"}));
    EXPECT_EQ(runtime::runToCompletion(WidgetWorkspaceQuery(process.services).entities({"w1"})),
              (std::vector<WidgetWorkspaceEntity>{{.id = "w1", .name = kLeft}}));
}

TEST(WidgetEntityQueriesTest, TheNamesFollowTheLanguageChosenInTheApp) {
    WidgetTestProcess process = queriesProcess();
    // Writes through the bundle and containers root that the services themselves hold, so the
    // queries find the language in the same preferences.
    shared_preferences::AppGroupPreferencesStore(process.services.database.bundle,
                                                 process.services.database.containersRoot)
        .set(QVariant(QStringLiteral("en-XA")), ui::DisplaySettingsKeys::locale);
    const WidgetSourceQuery sources(process.services, "w1");

    EXPECT_EQ(sources.defaultResult().name,
              l10n::AppShell::TaskList::todayTab(l10n::AppLocale::enXA));
    // Guards the comparison above: if the en-XA catalog returned the plain English text, that
    // check would pass without proving that the language was used.
    EXPECT_NE(sources.defaultResult().name, "Today");
    EXPECT_EQ(runtime::runToCompletion(sources.entities({"l9"})).front().name,
              l10n::AppShell::Widget::listDeleted(l10n::AppLocale::enXA));
}

}  // namespace
}  // namespace quorla::widget
