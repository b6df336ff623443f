/*
 * Drives the configuration dialog over an account database and a store file, and checks what it
 * offers, what it stores and how often it asks for a reload. Most tests go through the fixture's
 * open, which waits until the choices are read; the last one closes the dialog in the middle of a
 * read. The dialog writes to the same store the tests read, so reading "desk" back shows what was
 * kept. In the expectations a present entity has its current name, and one that is gone has a
 * replacement text.
 */
#include "QuorlaWidget/Configuration/WidgetConfigurationDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "QuorlaWidget/Configuration/WidgetEntityQueries.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

constexpr char kDialogDeleted[] = "This list was deleted";
constexpr char kDialogLeft[] = "You’re no longer in this workspace";
const WidgetSourceEntity kDialogToday{.id = "quorla-widget-today", .name = "Today"};
const WidgetSourceEntity kDialogErrands{.id = "l1", .name = "Errands"};

// The dialog of widget "desk" over "u1"'s database ("w1" personal, list "l1"), its choices kept
// in a file beside it; `saved` counts the timeline's reloads it asked for.
struct WidgetConfigurationDialogTest : ::testing::Test {
    // Declared first because the store and the dialog are built from it; it is also destroyed
    // last, after the dialog that uses its services.
    WidgetTestProcess process;
    WidgetConfigurationStore store{process.account.file("widgets.ini")};
    int saved = 0;
    WidgetConfigurationDialog dialog{process.services, store, "desk", [this] { ++saved; }};
    std::string home;

    // Takes the workspace's name from the database instead of repeating it in the tests; the first
    // suggested entity is "w1", the only workspace there.
    void SetUp() override {
        home = runtime::runToCompletion(WidgetWorkspaceQuery(process.services).suggestedEntities())
                   .front()
                   .name;
    }

    // Until this opening's choices are read.
    void open() {
        // The spy exists before the dialog opens, so a signal raised early is not missed.
        QSignalSpy read(&dialog, &WidgetConfigurationDialog::choicesChanged);
        dialog.open();
        ASSERT_TRUE(runtime::runUntil([&] { return !read.isEmpty(); }));
        ASSERT_TRUE(dialog.shown());
    }

    [[nodiscard]] WidgetWorkspaceEntity w1() const { return {.id = "w1", .name = home}; }
};

TEST_F(WidgetConfigurationDialogTest,
       NothingStoredShowsThePersonalWorkspaceAndTodayAndStoresNothing) {
    open();

    EXPECT_EQ(dialog.workspaceChoices(), std::vector<WidgetWorkspaceEntity>{w1()});
    EXPECT_EQ(dialog.sourceChoices(),
              (std::vector<WidgetSourceEntity>{kDialogToday, kDialogErrands}));
    EXPECT_EQ(dialog.choice(),
              (WidgetConfiguration{
                  .workspace = w1(), .source = kDialogToday, .assignedToMeOnly = false}));
    EXPECT_EQ(dialog.workspaceID(), QStringLiteral("w1"));
    EXPECT_EQ(dialog.sourceID(), QStringLiteral("quorla-widget-today"));
    // Index 1 is the list, after Today at 0; the identifier is a fixed prefix followed by the
    // source's id.
    EXPECT_EQ(dialog.sources().at(1).toMap().value(QStringLiteral("identifier")).toString(),
              QStringLiteral("widget-configuration-source-l1"));
    // What the dialog shows is a default of its own: the store still reads as an empty
    // configuration.
    EXPECT_EQ(store.read("desk"), WidgetConfiguration{});
    EXPECT_EQ(saved, 0);
}

TEST_F(WidgetConfigurationDialogTest, EachChoiceIsStoredAtOnceAndTheTimelineAskedAgain) {
    open();

    dialog.chooseSource(QStringLiteral("l1"));
    // The first change stores the whole choice, including the workspace that was only preselected.
    EXPECT_EQ(store.read("desk"),
              (WidgetConfiguration{
                  .workspace = w1(), .source = kDialogErrands, .assignedToMeOnly = false}));
    EXPECT_EQ(saved, 1);

    dialog.chooseAssignedToMeOnly(true);
    EXPECT_TRUE(store.read("desk").assignedToMeOnly);
    EXPECT_EQ(saved, 2);

    // Three of these calls repeat the current choice and "l7" is not on offer, so the count stays
    // at 2.
    dialog.chooseSource(QStringLiteral("l1"));
    dialog.chooseSource(QStringLiteral("l7"));
    dialog.chooseWorkspace(QStringLiteral("w1"));
    dialog.chooseAssignedToMeOnly(true);
    EXPECT_EQ(saved, 2) << "the choice already made, or one not offered";
    EXPECT_EQ(store.read("desk").source, kDialogErrands);
}

TEST_F(WidgetConfigurationDialogTest, StoredChoicesThatAreGoneShowFirstNamedForWhatHappened) {
    // The stored name "Old" is not shown again: "l9" is missing from the lists of "w1", so its
    // name becomes the text for a deleted list while its id stays chosen.
    ASSERT_TRUE(store.write("desk", {.workspace = w1(),
                                     .source = WidgetSourceEntity{.id = "l9", .name = "Old"},
                                     .assignedToMeOnly = true}));
    open();

    EXPECT_EQ(dialog.sourceChoices(),
              (std::vector<WidgetSourceEntity>{
                  {.id = "l9", .name = kDialogDeleted}, kDialogToday, kDialogErrands}));
    EXPECT_EQ(dialog.sourceID(), QStringLiteral("l9"));
    EXPECT_TRUE(dialog.assignedToMeOnly());

    // A workspace that is gone offers no sources at all, so even the stored Today is missing from
    // them and gets the deleted text.
    ASSERT_TRUE(store.write("desk", {.workspace = WidgetWorkspaceEntity{.id = "w9", .name = "Old"},
                                     .source = kDialogToday,
                                     .assignedToMeOnly = false}));
    open();

    EXPECT_EQ(dialog.workspaceChoices(),
              (std::vector<WidgetWorkspaceEntity>{{.id = "w9", .name = kDialogLeft}, w1()}));
    EXPECT_EQ(dialog.workspaceID(), QStringLiteral("w9"));
    EXPECT_EQ(
        dialog.sourceChoices(),
        (std::vector<WidgetSourceEntity>{{.id = "quorla-widget-today", .name = kDialogDeleted}}));
    EXPECT_EQ(saved, 0) << "opening stores nothing";
}

TEST_F(WidgetConfigurationDialogTest, AnotherWorkspaceReadsItsSourcesAndKeepsOnlyASourceAmongThem) {
    // The list "l1" exists in "w1" but is stored here under "w9", so it first reads as deleted.
    ASSERT_TRUE(store.write("desk", {.workspace = WidgetWorkspaceEntity{.id = "w9", .name = "Old"},
                                     .source = WidgetSourceEntity{.id = "l1", .name = "Errands"},
                                     .assignedToMeOnly = false}));
    open();
    ASSERT_EQ(dialog.choice().source, (WidgetSourceEntity{.id = "l1", .name = kDialogDeleted}));

    // Choosing a workspace starts a read of its sources. Today, chosen before that read ends, is
    // ignored, and "l1" is then found among the new sources and kept. The whole change is stored
    // and counted once.
    dialog.chooseWorkspace(QStringLiteral("w1"));
    EXPECT_TRUE(dialog.loading());
    dialog.chooseSource(QStringLiteral("quorla-widget-today"));
    ASSERT_TRUE(runtime::runUntil([&] { return !dialog.loading(); }));

    EXPECT_EQ(dialog.choice().source, kDialogErrands) << "among w1's lists, under its name now";
    EXPECT_EQ(dialog.sourceChoices(),
              (std::vector<WidgetSourceEntity>{kDialogToday, kDialogErrands}));
    EXPECT_EQ(store.read("desk"),
              (WidgetConfiguration{
                  .workspace = w1(), .source = kDialogErrands, .assignedToMeOnly = false}));
    EXPECT_EQ(saved, 1) << "the source chosen while loading was not taken";

    // "w9" can still be chosen after "w1" and is stored under its replacement name. Its sources do
    // not hold "l1", so the choice falls back to Today.
    dialog.chooseWorkspace(QStringLiteral("w9"));
    ASSERT_TRUE(runtime::runUntil([&] { return !dialog.loading(); }));

    EXPECT_EQ(dialog.choice().source, kDialogToday) << "a workspace without l1: Today";
    EXPECT_EQ(dialog.sourceChoices(), std::vector<WidgetSourceEntity>{kDialogToday});
    EXPECT_EQ(store.read("desk").workspace,
              (WidgetWorkspaceEntity{.id = "w9", .name = kDialogLeft}));
    EXPECT_EQ(saved, 2);
}

TEST_F(WidgetConfigurationDialogTest, ClosingWhileTheChoicesAreReadDropsThemAndReadsNoFurther) {
    const int readsBefore = process.resumes;
    dialog.open();
    // The gate's use count shows the read's progress: 1 while it holds the database, 0 once it has
    // let go. Closing between the two catches the read under way.
    ASSERT_TRUE(
        runtime::runUntil([&] { return process.services.gate->widgetDatabaseUseCount() == 1; }));

    dialog.close();
    ASSERT_TRUE(
        runtime::runUntil([&] { return process.services.gate->widgetDatabaseUseCount() == 0; }));
    // Gives a further read the chance to start; without it the count below could be checked too
    // early to notice one.
    runtime::runUntilIdle();

    EXPECT_EQ(process.resumes, readsBefore + 1) << "the read under way, and none after it";
    EXPECT_FALSE(dialog.shown());
    EXPECT_TRUE(dialog.workspaceChoices().empty());
}

}  // namespace
}  // namespace quorla::widget
