// The widget's window loaded offscreen as the program loads it, over "u1"'s database, driven by
// mouse and keyboard.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QSettings>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Host/WidgetWindowFixture.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/Environment/Env.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;
using testing::WidgetWindowFixture;

// 2025-03-07T12:00:00Z.
constexpr double kWindowMidday = 1'741'348'800'000;

// Names the row itself when part is left out; "-link" and "-completion" name the items inside it.
QString windowRow(const std::string& taskID, const char* part = "") {
    return QLatin1String(ui::TaskWidgetContentModel::kRowIdentifierPrefix) +
           QString::fromStdString(ui::encodeIdentifierComponent(taskID)) + QLatin1String(part);
}

domain::Task windowTask(const std::string& id, const std::string& title,
                        std::optional<double> dueMilliseconds = std::nullopt) {
    domain::Task task = testing::taskOfL1(id);
    task.title = domain::TaskTitle{title};
    if (dueMilliseconds) {
        // The due is kept in whole seconds, so the milliseconds are divided by 1000 and any
        // fraction is cut off: for "t1", 1,741,359,600,000 ms becomes 1,741,359,600 s, which is
        // 15:00 UTC on the test's day.
        task.due = domain::ScheduledDue{{static_cast<std::int64_t>(*dueMilliseconds / 1000), 0},
                                        domain::IanaTimeZone{"UTC"}};
    }
    return task;
}

// Five open tasks of "l1": dues today, overdue and later, one without, one title too long for a
// column.
std::vector<domain::Task> windowTasks() {
    // Counted from midday, "t1" is due three hours later, "t3" was due a day earlier and "t4" is
    // due three days later. "t2" and "t5" pass no due at all, which leaves theirs as taskOfL1 set
    // it.
    return {windowTask("t1", "Pay rent", kWindowMidday + 3 * 3'600'000),
            windowTask("t2", "Buy milk"),
            windowTask("t3", "Call the plumber about the kitchen sink", kWindowMidday - 86'400'000),
            windowTask("t4", "Water the plants", kWindowMidday + 3 * 86'400'000.0),
            windowTask("t5", "Book flights")};
}

// The source is named "Chosen" on purpose: the tests expect the header to read "Errands", so a
// header that took its title from the configuration rather than from the list would fail.
WidgetConfiguration configuredWith(const std::string& workspace, const std::string& source) {
    return {.workspace = WidgetWorkspaceEntity{.id = workspace, .name = "Home"},
            .source = WidgetSourceEntity{.id = source, .name = "Chosen"},
            .assignedToMeOnly = false};
}

const WidgetConfiguration kListL1 = configuredWith("w1", "l1");

struct TaskWidgetWindowTest : ::testing::Test {
    WidgetTestProcess process{windowTasks()};

    // The clock is set before a test builds its widget, because the first read already happens in
    // the fixture's constructor and sorts the dues by this time.
    void SetUp() override { process.account.clock()->setNowMilliseconds(kWindowMidday); }
};

TEST_F(TaskWidgetWindowTest, EachFamilyHasItsWindowAndItsSizeInsideTheWidgetsMargins) {
    struct Case {
        TaskWidgetFamily family;
        const char* size;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {TaskWidgetFamily::systemSmall, "small", 170, 170},
        {TaskWidgetFamily::systemMedium, "medium", 364, 170},
        {TaskWidgetFamily::systemLarge, "large", 364, 382},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.size);
        // Built and destroyed within one pass, so two widgets never share the id "desk" and its
        // files at the same time.
        WidgetWindowFixture widget(process, row.family, kListL1);

        EXPECT_EQ(widget.window().width(), row.width);
        EXPECT_EQ(widget.window().height(), row.height);
        // testFlags asks for all three flags together; one missing flag fails the check.
        EXPECT_TRUE(widget.window().flags().testFlags(Qt::FramelessWindowHint | Qt::Tool |
                                                      Qt::WindowStaysOnBottomHint));
        QQuickItem* content = widget.item(QStringLiteral("widget-content"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->property("size").toString(), QString::fromLatin1(row.size));
        // The margin is 16 on each side, so the content starts at (16, 16) and loses 32 in each
        // direction: the medium window of 364 by 170 leaves 332 by 138.
        EXPECT_EQ(content->mapToScene(QPointF(0, 0)), QPointF(16, 16));
        EXPECT_EQ(content->width(), row.width - 32);
        EXPECT_EQ(content->height(), row.height - 32);
        EXPECT_EQ(widget.text(QStringLiteral("widget-header-title")), QStringLiteral("Errands"));
        EXPECT_EQ(widget.shown(windowRow("t1", "-completion")), 1);
        widget.snapshotEachLook(widget.window(), QStringLiteral("widget-background"),
                                QString::fromLatin1(row.size));
    }
}

TEST_F(TaskWidgetWindowTest, AClickOpensTheLinkOfWhatItHitsAndElsewhereTheWidgetsLink) {
    {
        WidgetWindowFixture widget(process, TaskWidgetFamily::systemMedium, kListL1);

        // The point (4, 4) lies in the 16 pixel margin, outside the content, so no row or header
        // can take the click and the widget's own link is opened.
        widget.clickAt(QPoint(4, 4));
        widget.click(windowRow("t2", "-link"));
        widget.click(QStringLiteral("widget-header"));

        EXPECT_EQ(widget.openedLinks(),
                  (std::vector<std::string>{"quorla:///?listId=l1&workspaceId=w1",
                                            "quorla://task/t2?listId=l1&workspaceId=w1",
                                            "quorla:///?listId=l1&workspaceId=w1"}));
    }
    // An empty configuration is passed rather than none. The fixture writes only when it is given
    // one, and the block above left "l1" stored under the same id in the same file, so without
    // this the widget would show that list again.
    WidgetWindowFixture today(process, TaskWidgetFamily::systemMedium, WidgetConfiguration{});

    // The content ends at 154 of the 170 pixels in height, so 160 is in the lower margin.
    today.clickAt(QPoint(4, 160));
    // A drag is no click: it moves the window where the window system lets it.
    QTest::mousePress(&today.window(), Qt::LeftButton, {}, QPoint(4, 100));
    // The pointer goes from (4, 100) in five steps to (54, 120), where the button is released. The
    // single link expected below comes from the click before; a drag taken for a click would add a
    // second one.
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(&today.window(), QPoint(4 + 10 * step, 100 + 4 * step));
    }
    QTest::mouseRelease(&today.window(), Qt::LeftButton, {}, QPoint(54, 120));

    EXPECT_EQ(today.openedLinks(),
              std::vector<std::string>{"quorla:///?view=today&workspaceId=w1"});
}

TEST_F(TaskWidgetWindowTest,
       WithoutDisplaySettingsTheAppIsAskedForInTheDefaultThemeAndLinksAsBefore) {
    // Stored before the widget is built, so that its very first frame is drawn dark.
    shared_preferences::AppGroupPreferencesStore(process.services.database.bundle,
                                                 process.services.database.containersRoot)
        .set(QVariant(QStringLiteral("dark")), ui::DisplaySettingsKeys::themeMode);
    WidgetWindowFixture widget(process, TaskWidgetFamily::systemMedium, kListL1);
    QQuickItem* background = widget.item(QStringLiteral("widget-background"));
    ASSERT_NE(background, nullptr);
    // The window's content item lies outside the display settings scope, so its theme is the
    // default one even while the widget is dark. The check that the two colours differ comes
    // first, because without it the comparison at the end would also pass if the dark theme had
    // never been applied.
    const QColor defaultCanvas =
        ui::Env::of(widget.window().contentItem())->theme().color(QStringLiteral("surface.canvas"));
    ASSERT_NE(background->property("color").value<QColor>(), defaultCanvas) << "dark while read";
    // The group's preferences no longer read: a folder where the file was.
    const std::filesystem::path preferences =
        *runtime::appGroupContainer(
            process.services.database.containersRoot,
            *runtime::appGroupIdentifier(process.services.database.bundle)) /
        "Library" / "Preferences" /
        (*runtime::appGroupIdentifier(process.services.database.bundle) + ".ini");
    // The file has to go before a folder can take its name. The folder then stands at the path
    // where the settings file is expected, so the path exists but cannot be read as a file.
    std::filesystem::remove(preferences);
    std::filesystem::create_directory(preferences);

    process.account.clock()->advanceBy(60'000);
    widget.widget->timeline().reload();
    // The host drops its display settings when they cannot be read, so a null display marks the
    // moment when the new entry has reached it.
    ASSERT_TRUE(runtime::runUntil([&] { return widget.widget->host().display() == nullptr; }));
    WidgetWindowFixture::renderFrame(widget.window());
    // Drawn anew, outside every display settings scope.
    background = widget.item(QStringLiteral("widget-background"));
    ASSERT_NE(background, nullptr);

    EXPECT_EQ(widget.text(QStringLiteral("widget-state-message")),
              QStringLiteral("Open the app to see your tasks"));
    EXPECT_EQ(widget.shown(windowRow("t1")), 0);
    EXPECT_EQ(background->property("color").value<QColor>(), defaultCanvas);
    widget.clickAt(QPoint(4, 4));
    // The link still names the list and the workspace although no task is shown, so asking for the
    // app does not fall back to the link for today.
    EXPECT_EQ(widget.openedLinks(),
              std::vector<std::string>{"quorla:///?listId=l1&workspaceId=w1"});
    // The group's looks cannot be stored any more: the one look there is.
    widget.snapshot(widget.window(), QStringLiteral("app-required"));
}

TEST_F(TaskWidgetWindowTest, AWorkspaceLeftAndADeletedListSayWhyNothingShows) {
    struct Case {
        const char* snapshot;
        WidgetConfiguration configuration;
        QString message;
    };
    // Neither "w9" nor "l9" is in the account's data. The second row keeps the valid workspace
    // "w1", so that only the list can be the reason for its message.
    const std::vector<Case> cases = {
        {"workspace-left", configuredWith("w9", "quorla-widget-today"),
         QStringLiteral("You’re no longer in this workspace")},
        {"list-deleted", configuredWith("w1", "l9"), QStringLiteral("This list was deleted")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.snapshot);
        WidgetWindowFixture widget(process, TaskWidgetFamily::systemMedium, row.configuration);

        EXPECT_EQ(widget.text(QStringLiteral("widget-state-message")), row.message);
        EXPECT_EQ(widget.text(QStringLiteral("widget-state-check-in")),
                  QStringLiteral("Check in the app"));
        widget.snapshotEachLook(widget.window(), QStringLiteral("widget-background"),
                                QString::fromLatin1(row.snapshot));
    }
}

TEST_F(TaskWidgetWindowTest, RowsHaveCompletionButtonsOnlyWhileTheEntryNamesAUser) {
    WidgetWindowFixture widget(process, TaskWidgetFamily::systemMedium, kListL1);
    // A copy, so the change below leaves the timeline's own entry as it was read.
    TaskWidgetEntry entry = widget.widget->timeline().entry();
    ASSERT_EQ(entry.snapshot.userID, std::optional<std::string>("u1"));
    EXPECT_EQ(widget.shown(windowRow("t1", "-completion")), 1);

    entry.snapshot.userID.reset();
    // Handed straight to the host, past the timeline, so that the user is the only difference
    // between the two frames. The rows have to stay while their buttons go.
    widget.widget->host().render(entry);
    WidgetWindowFixture::renderFrame(widget.window());

    EXPECT_EQ(widget.shown(windowRow("t1")), 1);
    EXPECT_EQ(widget.shown(windowRow("t1", "-completion")), 0);
    EXPECT_EQ(widget.shown(windowRow("t2", "-completion")), 0);
}

TEST_F(TaskWidgetWindowTest, TheMenuOpensOnARightClickOrTheMenuKeyAndOpensTheConfiguration) {
    WidgetWindowFixture widget(process, TaskWidgetFamily::systemSmall);
    ASSERT_EQ(widget.shown(QStringLiteral("widget-menu-configure")), 0);

    widget.clickAt(QPoint(4, 4), Qt::RightButton);
    WidgetWindowFixture::renderFrame(widget.window());
    EXPECT_EQ(widget.shown(QStringLiteral("widget-menu-configure")), 1);
    QTest::keyClick(&widget.window(), Qt::Key_Escape);
    // The menu has to be gone before the menu key is pressed; otherwise the check after the key
    // would pass on the menu left open by the right click.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return widget.shown(QStringLiteral("widget-menu-configure")) == 0; }));
    EXPECT_TRUE(widget.openedLinks().empty()) << "a right click opens no link";

    QTest::keyClick(&widget.window(), Qt::Key_Menu);
    WidgetWindowFixture::renderFrame(widget.window());
    ASSERT_EQ(widget.shown(QStringLiteral("widget-menu-configure")), 1);
    EXPECT_EQ(widget.text(QStringLiteral("widget-menu-configure")),
              QStringLiteral("Configure tasks"));
    widget.snapshot(widget.window(), QStringLiteral("menu"));
    widget.click(QStringLiteral("widget-menu-configure"));

    // The window opens through the event loop after the click, so it is waited for and not checked
    // at once.
    ASSERT_TRUE(runtime::runUntil([&] { return widget.configurationWindow().isVisible(); }));
    EXPECT_EQ(widget.configurationWindow().title(), QStringLiteral("Configure tasks"));
}

TEST_F(TaskWidgetWindowTest, AChoiceInTheConfigurationIsStoredAndShownByTheWidget) {
    // With no configuration given nothing is stored, and the widget starts on "Today"; the file
    // read further down can therefore only have been written by the choice.
    WidgetWindowFixture widget(process);
    EXPECT_EQ(widget.text(QStringLiteral("widget-header-title")), QStringLiteral("Today"));
    widget.widget->configuration().open();
    ASSERT_TRUE(runtime::runUntil([&] { return widget.configurationWindow().isVisible(); }));
    QQuickWindow& configuration = widget.configurationWindow();
    WidgetWindowFixture::renderFrame(configuration);
    QQuickItem* source = widget.configurationItem(QStringLiteral("widget-configuration-source"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->property("currentText").toString(), QStringLiteral("Today"));
    EXPECT_EQ(widget.configurationItem(QStringLiteral("widget-configuration-workspace"))
                  ->property("count")
                  .toInt(),
              1);
    widget.snapshotEachLook(configuration, QStringLiteral("widget-configuration"),
                            QStringLiteral("configuration"));

    // The first click opens the list of sources. Its entries are looked up only after another
    // frame, once the list has been drawn, and the second click picks one.
    QTest::mouseClick(
        &configuration, Qt::LeftButton, {},
        source->mapToScene(QPointF(source->width() / 2, source->height() / 2)).toPoint());
    WidgetWindowFixture::renderFrame(configuration);
    QQuickItem* errands =
        widget.configurationItem(QStringLiteral("widget-configuration-source-l1"));
    ASSERT_NE(errands, nullptr);
    QTest::mouseClick(
        &configuration, Qt::LeftButton, {},
        errands->mapToScene(QPointF(errands->width() / 2, errands->height() / 2)).toPoint());

    // Waits for the entry the host shows, which covers the whole path from the choice through the
    // store and a new read to the widget.
    ASSERT_TRUE(runtime::runUntil([&] {
        return widget.widget->host().shownEntry().snapshot.listID ==
               std::optional<std::string>("l1");
    }));
    // A new store over the same file reads what was really written, not what the widget holds in
    // memory.
    const WidgetConfiguration stored =
        WidgetConfigurationStore(widget.configurationFile).read("desk");
    EXPECT_EQ(stored.source, (WidgetSourceEntity{.id = "l1", .name = "Errands"}));
    // With value_or a missing workspace fails the comparison instead of being dereferenced.
    EXPECT_EQ(stored.workspace.value_or(WidgetWorkspaceEntity{}).id, "w1");
    WidgetWindowFixture::renderFrame(widget.window());
    EXPECT_EQ(widget.text(QStringLiteral("widget-header-title")), QStringLiteral("Errands"));

    // The app's own switch, a click on it the choice.
    QQuickItem* assigned =
        widget.configurationItem(QStringLiteral("widget-configuration-assigned-only"));
    ASSERT_NE(assigned, nullptr);
    EXPECT_TRUE(assigned->inherits("QQuickSwitch"));
    WidgetWindowFixture::renderFrame(configuration);
    QTest::mouseClick(
        &configuration, Qt::LeftButton, {},
        assigned->mapToScene(QPointF(assigned->width() / 2, assigned->height() / 2)).toPoint());
    // The switch is stored by the click itself, with no step to confirm it, so the file is polled
    // until the value arrives.
    ASSERT_TRUE(runtime::runUntil([&] {
        return WidgetConfigurationStore(widget.configurationFile).read("desk").assignedToMeOnly;
    }));
    EXPECT_TRUE(assigned->property("checked").toBool());

    QTest::keyClick(&configuration, Qt::Key_Escape);
    EXPECT_TRUE(runtime::runUntil([&] { return !configuration.isVisible(); }));
}

TEST_F(TaskWidgetWindowTest, TheWindowIsPlacedWhereItWasLeftAndAMoveIsKeptOnceItStops) {
    const std::filesystem::path file = process.account.file("positions.ini");
    {
        // The block ends before the widget is built because QSettings writes its values out when
        // it is destroyed. The keys begin with "desk", the id the fixture gives its widget.
        QSettings placed(QString::fromStdString(file.string()), QSettings::IniFormat);
        placed.setValue(QStringLiteral("desk/x"), 40);
        placed.setValue(QStringLiteral("desk/y"), 60);
    }
    {
        WidgetWindowFixture widget(process);
        EXPECT_EQ(widget.window().position(), QPoint(40, 60));
        // The window reports each move it makes (the offscreen platform reports none).
        ui::WindowPlacement& placement = widget.widget->placement();

        // The second call, 300 ms after the first, has to start the quiet time anew. Had it kept
        // running from the first call, it would be over well before the check, and the old
        // position (40, 60) would no longer be stored. This needs a kQuietMilliseconds above 300.
        placement.keep(90, 110);
        process.monotonicClock->advanceBy(300);
        placement.keep(100, 120);
        process.monotonicClock->advanceBy(ui::WindowPlacement::kQuietMilliseconds - 1);
        EXPECT_EQ(ui::WindowPlacement::storedPosition(file, "desk"), QPoint(40, 60))
            << "still moving";
        process.monotonicClock->advanceBy(1);
        EXPECT_EQ(ui::WindowPlacement::storedPosition(file, "desk"), QPoint(100, 120));

        // The clock does not move after this call, so the quiet time never ends; the position can
        // only be stored as the widget is destroyed with the block.
        placement.keep(7, 9);
    }

    EXPECT_EQ(ui::WindowPlacement::storedPosition(file, "desk"), QPoint(7, 9))
        << "kept when it ends";
}

}  // namespace
}  // namespace quorla::widget
