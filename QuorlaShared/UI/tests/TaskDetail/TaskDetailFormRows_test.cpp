/*
 * Builds the task detail form's rows and values from QML snippets in a test window, then checks
 * their texts, geometry, colours, clicks and accessibility. Inputs are bound to properties of the
 * window's root, so a test can change one on a live row and read the result. Positions are
 * compared in scene coordinates, after a rendered frame where a layout has to settle first. Parts
 * are found by the objectName given in the snippet plus a suffix, which ties these tests to the
 * names the components give their children.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QVariantMap>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/QtQuickAttached.h"
#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::themeColor;

// The attached object is looked up by its class name, as Qt keeps that class private. An item
// without one counts as not ignored, so a missing annotation fails the tests that expect true.
bool accessibleIgnored(QQuickItem* item) {
    QObject* accessible = qtQuickAttachedObject(item, "QQuickAccessibleAttached*");
    return accessible != nullptr && accessible->property("ignored").toBool();
}

// Scene coordinates let items with different parents be compared directly.
double sceneLeft(QQuickItem* item) {
    return item->mapToScene(QPointF(0, 0)).x();
}

// Maps the right edge itself instead of adding the width to the left edge, so a scale on an
// ancestor would be counted.
double sceneRight(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width(), 0)).x();
}

// An unset value and an empty string are different inputs: the first shows the catalog's "None",
// the second shows nothing at all.
TEST(TaskDetailValueTextTest, AnAbsentValueReadsAsTheCatalogsUnsetTextAnEmptyOneStaysEmpty) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("Column { TaskDetailValueText { objectName: \"unset\" } "
                       "TaskDetailValueText { objectName: \"empty\"; value: \"\" } "
                       "TaskDetailValueText { objectName: \"set\"; value: \"Weekly\" } }"));
    // Finds the item anew at each call, so the read after the look changes doesn't rest on an
    // earlier pointer.
    const auto shown = [&scope](const char* name) {
        return scope.item(QString::fromLatin1(name))->property("text").toString();
    };
    EXPECT_EQ(shown("unset"), QStringLiteral("None"));
    EXPECT_EQ(shown("empty"), QString());
    EXPECT_EQ(shown("set"), QStringLiteral("Weekly"));
    EXPECT_EQ(scope.item(QStringLiteral("set"))->property("color").value<QColor>(),
              themeColor(scope.item(QStringLiteral("set")), "text.secondary"));

    // Switching the locale must change the unset text too, so it can't be fixed when the item is
    // created.
    scope.setLook({"ja", l10n::AppLocale::ja, design_tokens::ThemeColorScheme::light});

    EXPECT_EQ(shown("unset").toStdString(),
              l10n::AppShell::TaskDetail::valueUnsetLabel(l10n::AppLocale::ja));
}

// A due row over the root's `label`, `valueText` and `wraps`.
class ValueRowFixture {
public:
    // Shows the row and collects its parts. The width and height are the window's, and the row
    // fills that width, so they decide how much room the name and value share.
    ValueRowFixture(const QString& label, const QString& value, bool wraps, int width = 320,
                    int height = 120) {
        scope.show(
            QStringLiteral("TaskDetailValueRow { objectName: \"row\"; width: parent.width; "
                           "label: root.label; symbol: \"calendar\"; "
                           "accessibilityValue: root.valueText; valueWrapsFirst: root.wraps; "
                           "value: Component { TaskDetailValueText { value: root.valueText } } }"),
            {{QStringLiteral("label"), label},
             {QStringLiteral("valueText"), value},
             {QStringLiteral("wraps"), wraps}},
            width, height);
        // These names are built on the objectName "row" in the snippet; renaming it there breaks
        // the lookups here.
        row = scope.item(QStringLiteral("row"));
        property = scope.item(QStringLiteral("row-property"));
        value_ = scope.item(QStringLiteral("row-value"));
        // Lets the layout settle, so tests can read positions and widths as soon as the fixture
        // exists.
        scope.window().renderFrame();
    }

    // The item made from the `value` component is the first child of the value slot. An empty slot
    // gives null, because QList::value returns a default for a missing index.
    [[nodiscard]] QQuickItem* valueText() const { return value_->childItems().value(0); }

    // Holds the window whose item tree the pointers below refer to; they own nothing and are of no
    // use once it is gone.
    testing::DisplayScopeWindow scope;
    QQuickItem* row = nullptr;
    QQuickItem* property = nullptr;
    QQuickItem* value_ = nullptr;
};

// The row is one element to a screen reader: its label is the name, its value the description, and
// none of its parts is exposed separately.
TEST(TaskDetailValueRowTest, IsOneButtonNamedByItsLabelWithTheValueAsDescription) {
    ValueRowFixture fixture(QStringLiteral("Due"), QStringLiteral("Jan 14, 2025"), false);
    ASSERT_NE(fixture.row, nullptr);
    // The spy has to be connected before the click, or the signal would go uncounted.
    QSignalSpy clicks(fixture.row, SIGNAL(clicked()));

    // The click lands on the text nested deep in the row, which shows that the value doesn't
    // swallow presses meant for the row.
    testing::clickItem(fixture.scope.window().window(), *fixture.valueText());

    EXPECT_EQ(clicks.count(), 1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(fixture.row);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Due"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Jan 14, 2025"));
    // No accessible children may remain, or a reader would stop at the label or value again after
    // the row itself. The chevron and icon are decoration and are marked ignored.
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_TRUE(accessibleIgnored(fixture.scope.item(QStringLiteral("row-chevron"))));
    EXPECT_TRUE(accessibleIgnored(fixture.scope.item(QStringLiteral("row-property-icon"))));
    EXPECT_EQ(
        fixture.row->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
        themeColor(fixture.row, "surface.default"));
    // Name and value keep at least 12 between them; a short pair leaves more, hence a lower bound
    // and not an equality.
    EXPECT_GE(sceneLeft(fixture.value_) - sceneRight(fixture.property), 12);
    fixture.scope.snapshotEachLook(QStringLiteral("one-line"));
}

TEST(TaskDetailValueRowTest, AValueThatWrapsFirstLeavesTheNameOnOneLine) {
    const QString value = QStringLiteral("2 days later 18:30・1 hour before due");
    // The row's content is 360 less the insets, the chevron and its gap; less the 12 between
    // them, a crowded name and value each get half.
    constexpr double kHalf = (360 - 2 * 16 - 8 - 13 - 12) / 2.0;
    // kHalf comes to 147.5: 360 - 32 - 8 - 13 - 12 leaves 295, shared by two. The same texts run
    // with the flag on and off, so a difference in layout can come from the flag alone.
    for (const bool wraps : {true, false}) {
        SCOPED_TRACE(wraps);
        ValueRowFixture fixture(QStringLiteral("Due time of each repeat"), value, wraps, 360, 160);
        QQuickItem* name = fixture.scope.item(QStringLiteral("row-property-label"));
        ASSERT_NE(name, nullptr);
        // A precondition of the test: the name's one-line width must exceed its half clearly, or
        // the row would not be crowded and the flag would change nothing.
        ASSERT_GT(fixture.property->implicitWidth(), kHalf + 20) << "a name that crowds the row";

        EXPECT_GT(fixture.valueText()->property("lineCount").toInt(), 1) << "the value wraps";
        if (wraps) {
            EXPECT_EQ(name->property("lineCount").toInt(), 1);
            // The name gets the full width it asks for, and the value wraps in what is left.
            EXPECT_EQ(fixture.property->width(), fixture.property->implicitWidth());
            fixture.scope.snapshotEachLook(QStringLiteral("wrapped"));
        } else {
            // Without the flag neither side gives way, so both wrap and the name is held to its
            // half of 147.5.
            EXPECT_GT(name->property("lineCount").toInt(), 1) << "the name wraps too";
            EXPECT_NEAR(fixture.property->width(), kHalf, 0.5);
            fixture.scope.snapshotEachLook(QStringLiteral("crowded"));
        }
        // Half a pixel of slack allows for fractional positions, which a half of 147.5 brings with
        // it.
        EXPECT_GE(sceneLeft(fixture.value_) - sceneRight(fixture.property), 12 - 0.5);
        // However the width is shared, the value must end before the chevron starts.
        EXPECT_LE(sceneRight(fixture.value_),
                  sceneLeft(fixture.scope.item(QStringLiteral("row-chevron"))));
    }
}

TEST(TaskDetailValueRowTest, AtAnAccessibilitySizeTheNameGoesAboveTheValue) {
    ValueRowFixture fixture(QStringLiteral("Due"), QStringLiteral("Jan 14, 2025"), false);
    // Set on the row, so the scope's own values (set again with each look) leave it.
    Env::of(fixture.row)->setDynamicTypeSize(DynamicTypeSize::accessibility1);
    // Geometry read before this frame could still be that of the side-by-side layout.
    fixture.scope.window().renderFrame();

    const double labelBottom =
        fixture.property->mapToScene(QPointF(0, fixture.property->height())).y();
    // Measured from the name's bottom edge to the value's top edge: a gap of 4 when stacked,
    // against 12 when side by side.
    EXPECT_NEAR(fixture.value_->mapToScene(QPointF(0, 0)).y() - labelBottom, 4, 0.5);
    EXPECT_NEAR(sceneLeft(fixture.value_), sceneLeft(fixture.property), 0.5) << "both leading";
    fixture.scope.snapshotEachLook(QStringLiteral("stacked"));

    // At xxxLarge the row returns to one line, which shows that the switch works in both
    // directions on a live row and that this size is still below the threshold.
    Env::of(fixture.row)->setDynamicTypeSize(DynamicTypeSize::xxxLarge);
    fixture.scope.window().renderFrame();
    EXPECT_GE(sceneLeft(fixture.value_) - sceneRight(fixture.property), 12);
}

// Busy changes the look and not the behaviour: the spinner replaces the icon and the colour turns
// secondary, while clicks still come through and the accessible name stays.
TEST(TaskDetailAddRowTest, ABusyRowSpinsInTheSecondaryColourAndStillTakesClicks) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("TaskDetailAddRow { objectName: \"add\"; width: parent.width; "
                              "label: \"Add subtasks\"; busy: root.busy }"),
               {{QStringLiteral("busy"), false}});
    QQuickItem* row = scope.item(QStringLiteral("add"));
    ASSERT_NE(row, nullptr);
    QQuickItem* label = scope.item(QStringLiteral("add-content-label"));
    QSignalSpy clicks(row, SIGNAL(clicked()));
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("add-content-icon")), 1);
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("add-content-spinner")), 0);
    EXPECT_EQ(label->property("color").value<QColor>(), themeColor(row, "accent.default"));
    scope.snapshotEachLook(QStringLiteral("idle"));

    // Set on the root, which the row's `busy` is bound to. No click came before, so the count of 1
    // below belongs to the busy state.
    scope.window().root()->setProperty("busy", true);
    testing::clickItem(scope.window().window(), *label);

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("add-content-icon")), 0);
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("add-content-spinner")), 1);
    EXPECT_EQ(label->property("color").value<QColor>(), themeColor(row, "text.secondary"));
    // The spinner draws in the content's tint, so the label's colour alone would not show that
    // both changed.
    EXPECT_EQ(scope.item(QStringLiteral("add-content"))->property("tint").value<QColor>(),
              themeColor(row, "text.secondary"))
        << "the spinner's colour";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Add subtasks"));
    scope.snapshotEachLook(QStringLiteral("busy"));
}

// The layout depends on the offered width: one joined line if it fits, otherwise a right-aligned
// line for the due and one for the reminder.
TEST(TaskDetailScheduleValueTest, OneLineWhenItFitsElseOneTrailingLinePerEntry) {
    // These values give the two texts below: 2 days after appearance at 18:30 reads "2 days later
    // 18:30", and an offset of 3600 seconds reads "1 hour before due".
    const TaskDetailScheduleSummaryValue schedule(TaskDetailScheduleSummary{
        .recurrenceKind = app_logic::TaskRecurrenceKind::scheduledDaily,
        .recurrenceDue = domain::RecurrenceRelativeDue{.daysAfterAppearance = 2,
                                                       .localTime = {.hour = 18, .minute = 30}},
        .reminders = {domain::Reminder{.id = domain::ReminderId{"r1"},
                                       .offsetSecondsBeforeDue = {3600}}},
        .deviceTimeZone = "UTC"});
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("TaskDetailScheduleValue { objectName: \"due\"; width: root.offered; "
                              "schedule: root.schedule }"),
               {{QStringLiteral("offered"), 400},
                {QStringLiteral("schedule"), QVariant::fromValue(schedule)}},
               420, 120);
    const QString oneLine = QStringLiteral("due-text");
    // The line's object name contains its text, so finding the item also checks what it says.
    const QString first = QStringLiteral("due-line-2 days later 18:30");
    const QString second = QStringLiteral("due-line-1 hour before due");
    EXPECT_EQ(testing::shownCount(scope.window(), oneLine), 1);
    EXPECT_EQ(scope.item(oneLine)->property("text").toString(),
              QStringLiteral("2 days later 18:30・1 hour before due"));
    EXPECT_EQ(testing::shownCount(scope.window(), first), 0);
    // The one-line width is taken from the component itself, so the test doesn't depend on the
    // metrics of the font in use.
    const double ideal = scope.item(QStringLiteral("due"))->implicitWidth();

    // One pixel less than the line needs is the nearest case that must split, so this checks the
    // boundary itself.
    scope.window().root()->setProperty("offered", ideal - 1);
    scope.window().renderFrame();

    EXPECT_EQ(testing::shownCount(scope.window(), oneLine), 0);
    QQuickItem* top = scope.item(first);
    QQuickItem* bottom = scope.item(second);
    ASSERT_NE(bottom, nullptr);
    // The second line starts exactly where the first ends; the lines stack without a gap.
    EXPECT_EQ(top->mapToScene(QPointF(0, top->height())).y(),
              bottom->mapToScene(QPointF(0, 0)).y());
    EXPECT_EQ(top->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
    // The implicit width must not shrink with the split. A parent that sizes by it could otherwise
    // never offer the room that brings the single line back.
    EXPECT_EQ(scope.item(QStringLiteral("due"))->implicitWidth(), ideal)
        << "still asks for one line";
}

// A default summary has no entries to split into, so the single text stays, reading "None", even
// at a width of 30.
TEST(TaskDetailScheduleValueTest, WithoutLinesShowsTheSummaryOrNone) {
    testing::DisplayScopeWindow scope;
    scope.show(
        QStringLiteral("TaskDetailScheduleValue { objectName: \"due\"; width: 30; "
                       "schedule: root.schedule }"),
        {{QStringLiteral("schedule"), QVariant::fromValue(TaskDetailScheduleSummaryValue())}});

    EXPECT_EQ(scope.item(QStringLiteral("due-text"))->property("text").toString(),
              QStringLiteral("None"));
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("due-text")), 1);
}

}  // namespace
}  // namespace quorla::ui
