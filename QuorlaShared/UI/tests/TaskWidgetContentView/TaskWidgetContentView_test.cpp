/*
 * Checks the widget's view in a rendered window: which rows fit, where their parts stand, what
 * they say and in which colour, and what a click opens or completes. WidgetWindow lays the view
 * out inside margins and passes it the snapshot, size and date as root properties; links and
 * completions are written back to root properties, where the tests read them. Expected colours
 * come from the view's own theme. The dues are offsets from one fixed date read in UTC, so the
 * texts do not depend on the clock of the machine.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QQuickItem>
#include <QRectF>
#include <QUrl>
#include <QVariantMap>

#include <string>
#include <vector>

#include "UI/Components/TintedImageProvider.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/tests/TaskWidgetContentView/WidgetSnapshotReading.h"

namespace quorla::ui {
namespace {

using app_logic::WidgetTaskSnapshot;
using testing::kWidgetDateSeconds;

// The widget's margins around the view, which its negative inset reaches into.
constexpr int kMargin = 12;

// Builds the identifier of a row or of one of its parts. The task's identifier is encoded but the
// part is appended as it stands, so rowPart("t1", "-due") is the prefix, then t1-due.
QString rowPart(const std::string& taskID, const char* part = "") {
    return QLatin1String(TaskWidgetContentModel::kRowIdentifierPrefix) +
           QString::fromStdString(encodeIdentifierComponent(taskID)) + QLatin1String(part);
}

// A widget of `size` whose view is `viewHeight` high inside its margins; a completion builder
// whose button records the task it completes in `completed` when `withControl`; every opened
// link lands in `opened`.
struct WidgetWindow {
    testing::DisplayScopeWindow scope;

    // width is that of the whole window, while viewHeight leaves the margins out. A call with 329
    // and 131 therefore makes a window 329 wide and 155 high, with a view of 305 by 131.
    WidgetWindow(const WidgetTaskSnapshot& snapshot, const QString& size, int width, int viewHeight,
                 bool withControl = true) {
        // The names after root. are the properties given in the list below, so the two have to
        // match. opened holds just the latest link, and both it and completed start empty, which
        // lets a test see that nothing was written.
        scope.show(
            QStringLiteral("Item { anchors.fill: parent; anchors.margins: %1\n"
                           "  TaskWidgetContentView { objectName: \"view\"; anchors.fill: parent\n"
                           "    snapshot: root.snapshot; size: root.size; date: root.date\n"
                           "    timeZone: \"UTC\"\n"
                           "    completion: root.withControl ? control : null\n"
                           "    onOpenURL: url => root.opened = url }\n"
                           "  Component { id: control\n"
                           "    Button { required property var task\n"
                           "      objectName: \"builder-button-\" + task.id\n"
                           "      contentItem: TaskWidgetCompletionLabel { size: root.size }\n"
                           "      onClicked: root.completed = task.id } } }")
                .arg(kMargin),
            {{QStringLiteral("snapshot"), taskWidgetSnapshotValue(snapshot)},
             {QStringLiteral("size"), size},
             {QStringLiteral("date"), testing::kWidgetDate},
             {QStringLiteral("withControl"), withControl},
             {QStringLiteral("opened"), QString()},
             {QStringLiteral("completed"), QString()}},
            width, viewHeight + 2 * kMargin);
        scope.window().renderFrame();
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope.item(identifier);
    }
    // Gives the model the view itself works with, so a test can compare the rows the model made
    // with the rows on screen. The view has to be in the window, since the lookup is not checked.
    [[nodiscard]] TaskWidgetContentModel* content() const {
        return item(QStringLiteral("view"))->property("content").value<TaskWidgetContentModel*>();
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope.window(), identifier);
    }
    // A missing item and an item with empty text both give an empty string, so absence is tested
    // with shown() instead.
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found != nullptr ? found->property("text").toString() : QString();
    }
    [[nodiscard]] QString rootText(const char* name) const {
        return scope.window().root()->property(name).toString();
    }
    void click(const QString& identifier) const {
        testing::clickIdentified(scope.window(), identifier);
    }
    // Returns the identifiers in the order of candidates, not in the order on screen, and keeps
    // only rows shown exactly once.
    [[nodiscard]] std::vector<QString> shownRows(const std::vector<std::string>& candidates) const {
        std::vector<QString> found;
        for (const std::string& id : candidates) {
            if (shown(rowPart(id)) == 1) {
                found.push_back(QString::fromStdString(id));
            }
        }
        return found;
    }
    // Reads the colour through the view's own environment, so the expected value belongs to the
    // same theme as the item it is compared with.
    [[nodiscard]] QColor color(const char* path) const {
        return Env::of(item(QStringLiteral("view")))->theme().color(QString::fromLatin1(path));
    }
};

// Five tasks are one more than the four rows a small widget shows at most, so the cap can be seen.
std::vector<domain::Task> tasksT1ToT5() {
    std::vector<domain::Task> tasks;
    for (const char* id : {"t1", "t2", "t3", "t4", "t5"}) {
        tasks.push_back(testing::widgetTaskOfL1(id));
    }
    return tasks;
}

const std::vector<std::string> kFiveIDs = {"t1", "t2", "t3", "t4", "t5"};

QString accessibleText(QQuickItem* item, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible != nullptr ? accessible->text(which) : QString();
}

TEST(TaskWidgetContentViewTest, AReadyTodayWithoutTasksShowsItsHeaderAboveAllDone) {
    // Without a list identifier the snapshot is for Today, and without tasks it is still ready: an
    // empty day is no error state.
    const WidgetTaskSnapshot snapshot = testing::readWidgetSnapshot(
        {}, {.workspaceID = "w1", .listID = std::nullopt, .assignedToMeOnly = false});
    ASSERT_EQ(snapshot.state, app_logic::WidgetTaskState::ready);
    WidgetWindow widget(snapshot, QStringLiteral("medium"), 329, 131);

    EXPECT_EQ(widget.text(QStringLiteral("widget-header-title")), QStringLiteral("Today"));
    EXPECT_EQ(widget.text(QStringLiteral("widget-header-count")), QStringLiteral("0"));
    EXPECT_EQ(widget.shown(QStringLiteral("widget-empty-icon")), 1);
    // The source is built from both symbol and colour, so this one comparison checks the icon and
    // its tint.
    EXPECT_EQ(widget.item(QStringLiteral("widget-empty-icon"))->property("source").toUrl(),
              TintedImageProvider::source(QStringLiteral("checkmark.circle"),
                                          widget.color("text.accent")));
    EXPECT_EQ(widget.text(QStringLiteral("widget-empty-text")), QStringLiteral("All done!"));
    EXPECT_EQ(widget.shown(QStringLiteral("widget-grid")), 0);
    EXPECT_TRUE(widget.content()->rows().isEmpty());
    // Centred in what the header leaves.
    QQuickItem* view = widget.item(QStringLiteral("view"));
    QQuickItem* icon = widget.item(QStringLiteral("widget-empty-icon"));
    // Only x is compared, so the point's height of 0 does not matter.
    const QPointF iconCentre = icon->mapToItem(view, QPointF(icon->width() / 2, 0));
    EXPECT_NEAR(iconCentre.x(), view->width() / 2, 1);

    widget.click(QStringLiteral("widget-header"));

    EXPECT_EQ(widget.rootText("opened"), QStringLiteral("quorla:///?view=today&workspaceId=w1"));
    widget.scope.snapshotEachLook(QStringLiteral("medium-empty"));
}

TEST(TaskWidgetContentViewTest, TheRowsThatFitTheMeasuredHeightFillTheGridRowByRow) {
    struct Case {
        const char* name;
        const char* size;
        int contentHeight;
        std::vector<QString> rows;
    };
    // The header takes 13 and each grid row 27, which is 24 and a gap of 3. Medium at 67 leaves
    // 54, two grid rows of two tasks; at 39 it leaves 26 and none; large at 40 leaves exactly one.
    // Small at 500 has room for far more, but stops at four.
    const std::vector<Case> cases = {
        {"medium, two grid rows", "medium", 67, {"t1", "t2", "t3", "t4"}},
        {"medium, only the header", "medium", 39, {}},
        {"small, capped at four", "small", 500, {"t1", "t2", "t3", "t4"}},
        {"large, one grid row", "large", 40, {"t1", "t2"}},
        {"rectangular, no header", "rectangular", 48, {"t1", "t2", "t3"}},
    };
    const WidgetTaskSnapshot snapshot =
        testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString size = QString::fromLatin1(row.size);
        // The inset adds 8 to the view's height in the system sizes, nothing in the others.
        const int inset = size == QStringLiteral("rectangular") ? 0 : 8;
        // The view is made smaller by what the inset gives back: for 67 in medium it is 59 high,
        // and the model has to report 67 again.
        WidgetWindow widget(snapshot, size, 329, row.contentHeight - inset);

        EXPECT_EQ(widget.content()->availableHeight(), row.contentHeight);
        EXPECT_EQ(widget.shownRows(kFiveIDs), row.rows);
        // The model's own list is compared as well, because rows built and then hidden or clipped
        // would look the same on screen.
        EXPECT_EQ(widget.content()->rows().size(), static_cast<qsizetype>(row.rows.size()))
            << "rows cut before the grid is built";
        // Having no room for a row is not the same as having no tasks, so the "all done" part must
        // stay away even when only the header fits.
        EXPECT_EQ(widget.shown(QStringLiteral("widget-empty")), 0);
        EXPECT_EQ(widget.shown(QStringLiteral("widget-header")), size == "rectangular" ? 0 : 1);
        if (widget.shown(QStringLiteral("widget-header")) == 1) {
            EXPECT_EQ(widget.text(QStringLiteral("widget-header-title")),
                      QStringLiteral("Errands"));
            // The header counts all five open tasks, not the rows that found room.
            EXPECT_EQ(widget.text(QStringLiteral("widget-header-count")), QStringLiteral("5"));
        }
    }
}

TEST(TaskWidgetContentViewTest, TheListsNameIsCutOnlyWhereTheCountWouldNotFitBesideIt) {
    struct Case {
        const char* name;
        const char* size;
        int width;
        std::string listName;
        bool cut;
    };
    const std::vector<Case> cases{
        {"a usual name in medium", "medium", 329, "Getting started", false},
        {"a usual name in small", "small", 146, "Getting started", false},
        {"a usual name in large", "large", 329, "Getting started", false},
        {"a long name in small", "small", 146, "Things to take care of before the holidays", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The snapshot is read in the usual way and then only its list name is replaced, so all
        // cases share the same five tasks and the same count.
        WidgetTaskSnapshot snapshot = testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1());
        snapshot.listName = row.listName;
        WidgetWindow widget(snapshot, QString::fromLatin1(row.size), row.width, 131);
        QQuickItem* title = widget.item(QStringLiteral("widget-header-title"));
        QQuickItem* count = widget.item(QStringLiteral("widget-header-count"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(count, nullptr);

        EXPECT_EQ(title->property("truncated").toBool(), row.cut) << title->width();
        // The areas are 1 high because only their left and right edges are compared.
        const QRectF titleArea = title->mapRectToScene(QRectF(0, 0, title->width(), 1));
        const QRectF countArea = count->mapRectToScene(QRectF(0, 0, count->width(), 1));
        EXPECT_LE(titleArea.right(), countArea.left()) << "the count stands beside the name";
        // The count may reach past the view's right edge, since the view's inset is negative, but
        // by no more than the margin, which ends at the window's edge.
        EXPECT_LE(
            countArea.right(),
            widget.item(QStringLiteral("view"))
                    ->mapRectToScene(QRectF(0, 0, widget.item(QStringLiteral("view"))->width(), 1))
                    .right() +
                kMargin)
            << "inside the widget";
        // Only the small size is pictured, with the name cut and with it whole. The looks with
        // German are used because the header's width is what is at stake here.
        if (row.cut) {
            widget.scope.snapshotEachLook(QStringLiteral("long-list-name"), {},
                                          testing::kSnapshotLooksWithGerman);
        } else if (std::string(row.size) == "small") {
            widget.scope.snapshotEachLook(QStringLiteral("list-name"), {},
                                          testing::kSnapshotLooksWithGerman);
        }
    }
}

TEST(TaskWidgetContentViewTest, AMediumGridPlacesTwoTasksSideBySideAndLinksEachPart) {
    // 59 and the inset of 8 make 67, enough for two grid rows, so t1 and t2 share the first and t3
    // starts the second.
    WidgetWindow widget(testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1()),
                        QStringLiteral("medium"), 329, 59);
    QQuickItem* view = widget.item(QStringLiteral("view"));
    // A missing row gives (-1, -1) instead of a null dereference, so the comparisons below can
    // still run.
    auto topLeft = [&](const char* id) {
        QQuickItem* row = widget.item(rowPart(id));
        return row != nullptr ? row->mapToItem(view, QPointF(0, 0)) : QPointF(-1, -1);
    };

    EXPECT_EQ(topLeft("t1").y(), topLeft("t2").y());
    EXPECT_GT(topLeft("t2").x(), topLeft("t1").x() + 10);
    EXPECT_EQ(topLeft("t3").x(), topLeft("t1").x());
    EXPECT_EQ(topLeft("t3").y() - topLeft("t1").y(), 24 + 3);
    // One pixel is allowed because the width left for two columns need not divide evenly.
    EXPECT_NEAR(widget.item(rowPart("t1"))->width(), widget.item(rowPart("t2"))->width(), 1);
    // The task t1 has no due, yet its row keeps the full 24, made of 13, 1 and 10. Rows are
    // equally high with or without a due, which is why the number that fits can be worked out from
    // the height alone.
    EXPECT_EQ(widget.item(rowPart("t1"))->height(), 24);
    EXPECT_EQ(widget.text(rowPart("t1", "-title")), QStringLiteral("Task t1"));
    EXPECT_EQ(widget.shown(rowPart("t1", "-due")), 0) << "no due";
    EXPECT_EQ(widget.shown(rowPart("t1", "-pin")), 0);

    widget.click(QStringLiteral("widget-header"));
    EXPECT_EQ(widget.rootText("opened"), QStringLiteral("quorla:///?listId=l1&workspaceId=w1"));
    widget.click(rowPart("t1", "-link"));
    // The header's link named the list and workspace; the row's link adds the task and keeps both,
    // so the app can open the task within its list.
    EXPECT_EQ(widget.rootText("opened"),
              QStringLiteral("quorla://task/t1?listId=l1&workspaceId=w1"));
    widget.scope.snapshotEachLook(QStringLiteral("medium-list"));
}

TEST(TaskWidgetContentViewTest, AClickedRingReachesTheBuildersButtonNamedForTheTask) {
    WidgetWindow widget(testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1()),
                        QStringLiteral("medium"), 329, 59);
    QQuickItem* button = widget.item(QStringLiteral("builder-button-t2"));
    ASSERT_NE(button, nullptr);
    QQuickItem* slot = widget.item(rowPart("t2", "-completion"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width(), 24);
    EXPECT_EQ(slot->height(), 24);
    // The name says what the button does and the description which task it is for, since the name
    // is the same in each row.
    EXPECT_EQ(accessibleText(button, QAccessible::Name), QStringLiteral("Complete task"));
    EXPECT_EQ(accessibleText(button, QAccessible::Description), QStringLiteral("Task t2"));

    // A corner of the square, outside the ring itself, still reaches the button.
    const QPointF corner = slot->mapToScene(QPointF(1, 1));
    // The click is sent to an exact point because its place within the square is what is tested.
    // The root property below then shows that the builder's own button got it, and the empty link
    // shows that the row's link did not.
    QTest::mouseClick(&widget.scope.window().window(), Qt::LeftButton, {}, corner.toPoint());

    EXPECT_EQ(widget.rootText("completed"), QStringLiteral("t2"));
    EXPECT_EQ(widget.rootText("opened"), QString()) << "the control is no link";
}

TEST(TaskWidgetContentViewTest, WithoutABuilderRowsHaveTheirTextOnly) {
    // The last argument leaves the completion builder null. With 131 and the inset of 8 the height
    // is 139, so floor((139 - 13) / 27) gives the four rows expected below.
    WidgetWindow widget(testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1()),
                        QStringLiteral("small"), 155, 131, false);

    EXPECT_EQ(widget.shownRows(kFiveIDs).size(), 4U);
    EXPECT_EQ(widget.shown(rowPart("t1", "-completion")), 0);
    EXPECT_EQ(widget.shown(QStringLiteral("builder-button-t1")), 0);
    QQuickItem* link = widget.item(rowPart("t1", "-link"));
    ASSERT_NE(link, nullptr);
    // Not only is the control gone, no gap is left for it either: the link starts at the row's
    // leading edge.
    EXPECT_NEAR(link->mapToItem(widget.item(rowPart("t1")), QPointF(0, 0)).x(), 0, 0.5)
        << "the text takes the control's place";
    widget.scope.snapshotEachLook(QStringLiteral("small"));
}

TEST(TaskWidgetContentViewTest, RectangularRowsCarryTheShortDueAfterTitleAndPin) {
    domain::Task today =
        testing::dueInUTC(testing::widgetTaskOfL1("t1"), kWidgetDateSeconds + 3 * 3600);
    today.pinnedAt = domain::Instant{kWidgetDateSeconds - 60, 0};
    // The fixed date is noon UTC on 1 February 2024. So t1 is due at 3 in the afternoon, t2 at 10
    // the next morning, t3 on 14 February, and t4 was due at 11 that morning. The expected times
    // contain a narrow no-break space before AM and PM.
    const std::vector<domain::Task> tasks = {
        today,
        testing::dueInUTC(testing::widgetTaskOfL1("t2"), kWidgetDateSeconds + 22 * 3600),
        testing::dueInUTC(testing::widgetTaskOfL1("t3"), 1'707'904'800),
        testing::dueInUTC(testing::widgetTaskOfL1("t4"), kWidgetDateSeconds - 3600),
    };
    WidgetWindow widget(testing::readWidgetSnapshot(tasks, testing::listL1()),
                        QStringLiteral("rectangular"), 172, 68);

    EXPECT_EQ(widget.shown(QStringLiteral("widget-header")), 0);
    EXPECT_EQ(widget.text(rowPart("t1", "-due")), QStringLiteral("3:00\u202FPM"));
    EXPECT_EQ(widget.text(rowPart("t2", "-due")), QStringLiteral("Tomorrow"));
    EXPECT_EQ(widget.text(rowPart("t3", "-due")), QStringLiteral("2/14"));
    EXPECT_EQ(widget.text(rowPart("t4", "-due")), QStringLiteral("11:00\u202FAM"));
    // Although t4 is due on the current day, its hour has passed, so its time has the warning
    // colour; the later t3 keeps the secondary one.
    EXPECT_EQ(widget.item(rowPart("t4", "-due"))->property("color").value<QColor>(),
              widget.color("status.warning"));
    EXPECT_EQ(widget.item(rowPart("t3", "-due"))->property("color").value<QColor>(),
              widget.color("text.secondary"));
    // Title, pin, due from leading to trailing, on one line.
    QQuickItem* row = widget.item(rowPart("t1"));
    QQuickItem* title = widget.item(rowPart("t1", "-title"));
    QQuickItem* pin = widget.item(rowPart("t1", "-pin"));
    QQuickItem* due = widget.item(rowPart("t1", "-due"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(accessibleText(pin, QAccessible::Name), QStringLiteral("Pinned"));
    const double titleEnd = title->mapToItem(row, QPointF(title->width(), 0)).x();
    const double pinStart = pin->mapToItem(row, QPointF(0, 0)).x();
    EXPECT_LE(titleEnd, pinStart);
    EXPECT_LT(pinStart, due->mapToItem(row, QPointF(0, 0)).x());
    // The vertical centres are compared and not the tops, so title and due may differ in height
    // and still stand on one line.
    EXPECT_NEAR(title->mapToItem(row, QPointF(0, title->height() / 2)).y(),
                due->mapToItem(row, QPointF(0, due->height() / 2)).y(), 0.5);
    EXPECT_EQ(widget.shown(rowPart("t2", "-pin")), 0);
    EXPECT_EQ(row->height(), 14);
    QQuickItem* slot = widget.item(rowPart("t1", "-completion"));
    EXPECT_EQ(slot->width(), 14);
    QQuickItem* ring = nullptr;
    // The ring has no identifier of its own to look up within one row, so it is searched for by
    // object name two levels below this task's button, inside the label that is the button's
    // content.
    for (QQuickItem* child : widget.item(QStringLiteral("builder-button-t1"))->childItems()) {
        for (QQuickItem* inner : child->childItems()) {
            if (inner->objectName() == QStringLiteral("widget-completion-ring")) {
                ring = inner;
            }
        }
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width(), 11);
    // The ring is drawn 11 wide in a label of 14, the same width as the slot, so the area to click
    // is larger than what is drawn.
    EXPECT_EQ(ring->parentItem()->width(), 14);
    widget.scope.snapshotEachLook(QStringLiteral("rectangular"));
}

TEST(TaskWidgetContentViewTest, SystemSizesPutTheFullDueOnItsOwnLineInItsColour) {
    const std::vector<domain::Task> tasks = {
        testing::dueInUTC(testing::widgetTaskOfL1("t1"), kWidgetDateSeconds - 3600),
        testing::dueInUTC(testing::widgetTaskOfL1("t2"), 1'707'904'800),
    };
    WidgetWindow widget(testing::readWidgetSnapshot(tasks, testing::listL1()),
                        QStringLiteral("small"), 155, 131);
    QQuickItem* title = widget.item(rowPart("t1", "-title"));
    QQuickItem* due = widget.item(rowPart("t1", "-due"));
    ASSERT_NE(due, nullptr);

    // An hour before noon is still the current day, but the full due gives the word and the date,
    // where the rectangular size shows the bare time.
    EXPECT_EQ(due->property("text").toString(), QStringLiteral("Overdue 2/1"));
    EXPECT_EQ(due->property("color").value<QColor>(), widget.color("status.warning"));
    EXPECT_EQ(widget.item(rowPart("t2", "-due"))->property("color").value<QColor>(),
              widget.color("text.secondary"));
    // The due has to start at or below the title's bottom edge, which is what sets these sizes
    // apart from the rectangular one.
    EXPECT_GE(due->mapToScene(QPointF(0, 0)).y(),
              title->mapToScene(QPointF(0, title->height())).y());
    widget.scope.snapshotEachLook(QStringLiteral("small-dues"));
}

// The full due says what the application's row says of the task: today's time after "Today",
// another day's date with its weekday.
TEST(TaskWidgetContentViewTest, TheFullDueReadsAsTheListsRowForTodayAndTomorrow) {
    // Counted from noon, 10 hours later is 10 in the evening of the same day, and 21 hours later
    // is 9 the next morning. The second reads "Fri, 2/2" here, while the rectangular size says
    // "Tomorrow".
    const std::vector<domain::Task> tasks = {
        testing::dueInUTC(testing::widgetTaskOfL1("t1"), kWidgetDateSeconds + 10 * 3600),
        testing::dueInUTC(testing::widgetTaskOfL1("t2"), kWidgetDateSeconds + 21 * 3600),
    };
    WidgetWindow widget(testing::readWidgetSnapshot(tasks, testing::listL1()),
                        QStringLiteral("medium"), 329, 131);

    EXPECT_EQ(widget.text(rowPart("t1", "-due")), QStringLiteral("Today 10:00\u202FPM"));
    EXPECT_EQ(widget.text(rowPart("t2", "-due")), QStringLiteral("Fri, 2/2"));
    EXPECT_EQ(widget.item(rowPart("t2", "-due"))->property("color").value<QColor>(),
              widget.color("text.secondary"));
    widget.scope.snapshotEachLook(QStringLiteral("medium-dues"), {},
                                  testing::kSnapshotLooksWithGerman);
}

TEST(TaskWidgetContentViewTest, ACircularReadyWidgetShowsOnlyTheCount) {
    WidgetWindow widget(testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1()),
                        QStringLiteral("circular"), 76, 76);
    QQuickItem* count = widget.item(QStringLiteral("widget-count"));
    ASSERT_NE(count, nullptr);

    EXPECT_EQ(count->property("text").toString(), QStringLiteral("5"));
    // The number alone would say little when read aloud, so the accessible name adds what it
    // counts.
    EXPECT_EQ(accessibleText(count, QAccessible::Name), QStringLiteral("5 to go"));
    EXPECT_EQ(widget.shown(QStringLiteral("widget-header")), 0);
    EXPECT_TRUE(widget.shownRows(kFiveIDs).empty());
    QQuickItem* view = widget.item(QStringLiteral("view"));
    // Both centres are taken in the view's coordinates. The view is 52 by 76 here, since the
    // margins come off the width but not off the given height.
    const QPointF centre = count->mapToItem(view, QPointF(count->width() / 2, count->height() / 2));
    EXPECT_NEAR(centre.x(), view->width() / 2, 1);
    EXPECT_NEAR(centre.y(), view->height() / 2, 1);
    widget.scope.snapshotEachLook(QStringLiteral("circular-count"));
}

TEST(TaskWidgetContentViewTest, EachStateShowsItsMessageAndLinksToTodayOfTheWorkspace) {
    struct Case {
        const char* name;
        WidgetTaskSnapshot snapshot;
        const char* size;
        QString message;
        QString checkIn;
        QString link;
    };
    // With no data at all the app has to be opened first, and the link can name no workspace. The
    // list l9 and the workspace w9 are not in the data, which gives the other two states; their
    // links still carry the workspace that was configured.
    const std::vector<Case> cases = {
        {"app required",
         app_logic::WidgetTaskLogic::snapshot(std::nullopt, testing::listL1(), testing::kWidgetDate,
                                              "UTC"),
         "medium", QStringLiteral("Open the app to see your tasks"), QString(),
         QStringLiteral("quorla:///?view=today")},
        {"list deleted",
         testing::readWidgetSnapshot(
             {}, {.workspaceID = "w1", .listID = "l9", .assignedToMeOnly = false}),
         "medium", QStringLiteral("This list was deleted"), QStringLiteral("Check in the app"),
         QStringLiteral("quorla:///?view=today&workspaceId=w1")},
        {"workspace left",
         testing::readWidgetSnapshot(
             {}, {.workspaceID = "w9", .listID = std::nullopt, .assignedToMeOnly = false}),
         "circular", QStringLiteral("You’re no longer in this workspace"),
         QStringLiteral("Check in the app"),
         QStringLiteral("quorla:///?view=today&workspaceId=w9")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The circular widget is the narrowest, so the longest message is tried there.
        const bool circular = QLatin1String(row.size) == QLatin1String("circular");
        WidgetWindow widget(row.snapshot, QString::fromLatin1(row.size), circular ? 76 : 329,
                            circular ? 76 : 131);

        EXPECT_EQ(widget.text(QStringLiteral("widget-state-message")), row.message);
        EXPECT_EQ(widget.shown(QStringLiteral("widget-state-check-in")),
                  row.checkIn.isEmpty() ? 0 : 1);
        if (!row.checkIn.isEmpty()) {
            EXPECT_EQ(widget.text(QStringLiteral("widget-state-check-in")), row.checkIn);
        }
        EXPECT_EQ(widget.shown(QStringLiteral("widget-header")), 0);
        QQuickItem* message = widget.item(QStringLiteral("widget-state-message"));
        if (circular) {
            // The message has to wrap onto at most two lines of 13 and still be complete, so both
            // its height and its truncated flag are checked.
            EXPECT_LE(message->height(), 2 * 13) << "two lines of the title font";
            EXPECT_TRUE(message->property("truncated").toBool() == false);
            EXPECT_EQ(message->property("horizontalAlignment").toInt(), Qt::AlignHCenter);
        }

        // The whole state is one link, so the click goes to the part that contains the message and
        // not to the message itself.
        widget.click(QStringLiteral("widget-state"));

        EXPECT_EQ(widget.rootText("opened"), row.link);
        if (circular) {
            widget.scope.snapshotEachLook(QStringLiteral("circular-state"));
        }
    }
}

TEST(TaskWidgetContentViewTest, LargerLineHeightsGrowTheRowsSoFewerFit) {
    WidgetWindow widget(testing::readWidgetSnapshot(tasksT1ToT5(), testing::listL1()),
                        QStringLiteral("small"), 155, 112);
    // The 120 is the view's 112 and the inset of 8. 107 / 27 is just under four, so three rows
    // fit.
    ASSERT_EQ(widget.shownRows(kFiveIDs).size(), 3U) << "floor((120 - 13) / 27)";
    QQuickItem* view = widget.item(QStringLiteral("view"));

    // The line height is changed on a view already on screen, so rows and header have to be laid
    // out anew rather than keep their first sizes.
    view->setProperty("titleLineHeight", 20);
    widget.scope.window().renderFrame();

    EXPECT_EQ(widget.item(rowPart("t1"))->height(), 31) << "20 + 1 + 10";
    // A row of 31 and its gap of 3 make 34, and the header grows to 20 as well. Both changes cost
    // room: 100 / 34 is just under three, so two rows are left.
    EXPECT_EQ(widget.shownRows(kFiveIDs).size(), 2U) << "floor((120 - 20) / 34)";
    EXPECT_EQ(widget.item(QStringLiteral("widget-header"))->height(), 20);
}

}  // namespace
}  // namespace quorla::ui
