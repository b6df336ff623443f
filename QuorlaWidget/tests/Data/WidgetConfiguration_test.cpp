/*
 * Checks how a widget's saved choices become a task selection, and how they survive in an INI file
 * shared by several widgets. The store keeps one group of keys per widget id, and reading gives
 * back a whole configuration, with default values wherever nothing usable is stored. Some tests
 * write or inspect the file directly through QSettings to see what the store makes of it and what
 * it leaves alone.
 */
#include "QuorlaWidget/Data/WidgetConfiguration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include "QuorlaWidget/Data/WidgetConfigurationStore.h"

namespace quorla::widget {
namespace {

TEST(WidgetConfigurationTest, TheSelectionCarriesTheChosenIdsButTodaysSourceIsNoList) {
    struct Case {
        const char* name;
        WidgetConfiguration configuration;
        app_logic::WidgetTaskSelection selection;
    };
    // The id "quorla-widget-today" becomes a listID of nullopt, while "l1" passes through
    // unchanged. Names are dropped, since the selection works by ids.
    const std::vector<Case> cases = {
        {"nothing chosen", {}, {.workspaceID = std::nullopt, .listID = std::nullopt}},
        {"today of a workspace",
         {.workspace = WidgetWorkspaceEntity{"w1", "Home"},
          .source = WidgetSourceEntity{"quorla-widget-today", "Today"}},
         {.workspaceID = "w1", .listID = std::nullopt}},
        {"a list, mine only",
         {.workspace = WidgetWorkspaceEntity{"w1", "Home"},
          .source = WidgetSourceEntity{"l1", "Errands"},
          .assignedToMeOnly = true},
         {.workspaceID = "w1", .listID = "l1", .assignedToMeOnly = true}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(widgetSelection(row.configuration), row.selection);
    }
}

TEST(WidgetConfigurationStoreTest, EachWidgetKeepsItsOwnConfigurationInTheFile) {
    QTemporaryDir folder;
    // The subfolder does not exist yet, so the successful writes below also show that it is
    // created when needed.
    const WidgetConfigurationStore store(
        folder.filePath("quorla-widget/widgets.ini").toStdString());
    const WidgetConfiguration listOnly{.workspace = WidgetWorkspaceEntity{"w1", "Home"},
                                       .source = WidgetSourceEntity{"l1", "Errands"},
                                       .assignedToMeOnly = true};

    ASSERT_TRUE(store.write("widget-1", listOnly));
    ASSERT_TRUE(store.write("widget-2", {}));

    EXPECT_EQ(store.read("widget-1"), listOnly);
    EXPECT_EQ(store.read("widget-2"), WidgetConfiguration{});
    // A widget that was never written reads the same as one saved with nothing chosen; reading
    // reports no error for it.
    EXPECT_EQ(store.read("widget-3"), WidgetConfiguration{});
    EXPECT_FALSE(WidgetConfiguration{}.assignedToMeOnly);
}

TEST(WidgetConfigurationStoreTest, StoredValuesThatDoNotReadAreKeptAndReadAsNotChosen) {
    QTemporaryDir folder;
    const QString file = folder.filePath("widgets.ini");
    {
        // The inner scope destroys this object, which writes its values to disk before the store
        // opens the same file.
        QSettings settings(file, QSettings::IniFormat);
        // A name without a workspaceId is not enough to make a choice, so the workspace reads as
        // unset. The source has both parts and is still read.
        settings.setValue("widget-1/workspaceName", "Home");
        settings.setValue("widget-1/sourceId", "l1");
        settings.setValue("widget-1/sourceName", "Errands");
        // Qt's own conversion turns a non-empty string other than "0" or "false" into true, so the
        // expected false needs a stricter reading of the stored text.
        settings.setValue("widget-1/assignedToMeOnly", "sometimes");
    }
    const WidgetConfigurationStore store(file.toStdString());

    EXPECT_EQ(store.read("widget-1"),
              (WidgetConfiguration{.workspace = std::nullopt,
                                   .source = WidgetSourceEntity{"l1", "Errands"},
                                   .assignedToMeOnly = false}));
    // Reading does not repair or remove the value it could not use.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("widget-1/assignedToMeOnly"),
              "sometimes");
}

TEST(WidgetConfigurationStoreTest, AnIdThatWouldReachAnotherGroupIsRefused) {
    QTemporaryDir folder;
    const QString file = folder.filePath("widgets.ini");
    const WidgetConfigurationStore store(file.toStdString());
    ASSERT_TRUE(store.write("widget-1", {.workspace = WidgetWorkspaceEntity{"w1", "Home"},
                                         .source = std::nullopt,
                                         .assignedToMeOnly = false}));

    // The slash separates groups in QSettings, so "widget-1/workspaceId" as an id would lead into
    // the keys of widget-1. The empty id, ".." and an id with a space are refused as well.
    for (const char* id : {"", "widget-1/workspaceId", "..", "widget 1"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(store.write(id, {.workspace = WidgetWorkspaceEntity{"w9", "Other"},
                                      .source = std::nullopt,
                                      .assignedToMeOnly = false}));
        // A refused id reads as the default configuration, just like an unknown one, so callers
        // need no separate error path.
        EXPECT_EQ(store.read(id), WidgetConfiguration{});
    }
    EXPECT_EQ(store.read("widget-1").workspace, (WidgetWorkspaceEntity{"w1", "Home"}));
}

}  // namespace
}  // namespace quorla::widget
