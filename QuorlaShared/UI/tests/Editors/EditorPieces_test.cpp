/*
 * Drives the small editor controls through real QML windows: the time row, the stepper, the
 * calendar and the sheet that confirms drafts. Fixtures put a view in a DisplayScopeWindow, act as
 * its owner by recording what it reports, and in the time row's case feed that back as a binding
 * would. Tests then find items by identifier, click or type, and compare the recorded reports with
 * the state on show. Models and recorders are declared ahead of the window that uses them, so they
 * outlive it.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtTest/QTest>

#include <utility>
#include <vector>

#include "UI/Editors/Int64Stepper.h"
#include "UI/Editors/MacTaskDetailEditorDraft.h"
#include "UI/Editors/TaskScheduleCalendarModel.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Editors/DefaultLocaleScope.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui {
namespace {

using uikit_text::testing::QmlTestWindow;

const QString kRecurrenceTimeIdentifier = QStringLiteral("app-shell-task-detail-recurrence-time");

// Reads the name from the attached Accessible object, as it is not a property of the item itself.
// A null item is recorded as a failure and gives an empty string; ASSERT_NE can't be used here,
// because it returns without a value.
QString accessibleName(QQuickItem* item) {
    EXPECT_NE(item, nullptr);
    return item != nullptr ? qtQuickAttachedObject(item, "QQuickAccessibleAttached*")
                                 ->property("name")
                                 .toString()
                           : QString();
}

// A time row whose owner takes every written text back, as a binding to the draft would.
struct TimeRowFixture {
    explicit TimeRowFixture(const QString& time) {
        scope.showView(QStringLiteral("TaskRecurrenceTimeRow"),
                       {{QStringLiteral("time"), time},
                        {QStringLiteral("label"), QStringLiteral("Repeat time")},
                        {QStringLiteral("identifier"), kRecurrenceTimeIdentifier}});
        // The view's type exists only in QML, so the spy has to use the string form of the signal.
        // It can be made only once showView has created the view.
        written = std::make_unique<QSignalSpy>(scope.view(), SIGNAL(timeWritten(QString)));
    }

    // Steps as the spin field's arrows do: the value changes, then the field reports the edit.
    void step(const QString& field, int times) {
        QQuickItem* spin = scope.window().findByIdentifier(kRecurrenceTimeIdentifier + field);
        ASSERT_NE(spin, nullptr);
        for (int press = 0; press < times; ++press) {
            // Calling increase from code changes the value but does not emit valueModified, which
            // a SpinBox keeps for user edits. The signal is therefore invoked by hand, after the
            // value has changed, so that its handler reads the new one.
            QMetaObject::invokeMethod(spin, "increase");
            QMetaObject::invokeMethod(spin, "valueModified");
            // The spy's count runs ahead of the list only when this press caused a new write. A
            // press that writes nothing adds no duplicate and leaves the time as it was.
            if (written->count() > writes.size()) {
                writes.append(written->last().at(0).toString());
                // Setting the root's time lets the next press start from the text just written, so
                // repeated presses add up.
                scope.window().root()->setProperty("time", writes.back());
            }
        }
    }

    testing::DisplayScopeWindow scope;
    std::unique_ptr<QSignalSpy> written;
    QStringList writes;
};

TEST(TaskRecurrenceTimeRowTest, ShowsOnlyForAStrictTime) {
    // Each text breaks the strict HH:mm form in its own way: a one-digit hour, no text at all, and
    // an hour past 23.
    for (const QString& time : {QStringLiteral("9:05"), QString(), QStringLiteral("24:00")}) {
        SCOPED_TRACE(time.toStdString());
        TimeRowFixture fixture(time);

        EXPECT_FALSE(fixture.scope.view()->isVisible());
    }
    TimeRowFixture shown(QStringLiteral("09:05"));
    EXPECT_TRUE(shown.scope.view()->isVisible());
}

TEST(TaskRecurrenceTimeRowTest, PickingHoursAndMinutesWritesTheStrictText) {
    TimeRowFixture fixture(QStringLiteral("09:05"));

    // Nine presses take the hour from 09 to 18, and 25 presses take the minute from 05 to 30. The
    // first write, 10:05, shows that each field keeps the other's part and that a write follows
    // the first press rather than the last.
    fixture.step(QStringLiteral("-hour"), 9);
    fixture.step(QStringLiteral("-minute"), 25);

    ASSERT_FALSE(fixture.writes.isEmpty());
    EXPECT_EQ(fixture.writes.front(), QStringLiteral("10:05"));
    EXPECT_EQ(fixture.writes.back(), QStringLiteral("18:30"));
    EXPECT_EQ(fixture.scope.view()->property("time").toString(), QStringLiteral("18:30"));
    fixture.scope.snapshotEachLook(QStringLiteral("picked"));
}

TEST(TaskRecurrenceTimeRowTest, TheHourFollowsTheLocalesHourCycleAsTheRecentTimesDo) {
    TimeRowFixture fixture(QStringLiteral("11:05"));
    // Reads displayText, the formatted text of the field, since the plain value would look the
    // same in both hour cycles.
    const auto shown = [&fixture](const QString& field) {
        return fixture.scope.window()
            .findByIdentifier(kRecurrenceTimeIdentifier + field)
            ->property("displayText")
            .toString();
    };
    struct Case {
        testing::ScopeLook look;
        QString hour;
        QString minute;
    };
    // The English text puts a narrow no-break space, U+202F, between the hour and AM, so an
    // ordinary space would not match. The German look uses the 24-hour cycle and shows the bare
    // hour. The same fixture goes through both looks, so the text has to follow a change made
    // while the row is open.
    const std::vector<Case> cases{
        {testing::kSnapshotLooks[0], QStringLiteral("11\u202FAM"), QStringLiteral("05")},
        {testing::kGermanLook, QStringLiteral("11"), QStringLiteral("05")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.look.name);
        fixture.scope.setLook(row.look);
        EXPECT_EQ(shown(QStringLiteral("-hour")), row.hour);
        EXPECT_EQ(shown(QStringLiteral("-minute")), row.minute);
    }
    // Back to the 12-hour look, which the PM text and the typed "3 PM" below depend on.
    fixture.scope.setLook(testing::kSnapshotLooks[0]);

    // From 11:05 one step crosses noon: the written text stays in 24-hour form, 12:05, while the
    // field changes to PM.
    fixture.step(QStringLiteral("-hour"), 1);
    EXPECT_EQ(fixture.writes, QStringList{QStringLiteral("12:05")});
    EXPECT_EQ(shown(QStringLiteral("-hour")), QStringLiteral("12\u202FPM")) << "noon";

    // A typed hour in the field's own form, or as a plain 24-hour number.
    QQuickItem* hour = fixture.scope.window().findByIdentifier(kRecurrenceTimeIdentifier +
                                                               QStringLiteral("-hour"));
    QQuickItem* input = hour->property("contentItem").value<QQuickItem*>();
    // The cases build on each other. "3 PM" gives 15:05, "7" is then taken as 07:05 and not as an
    // evening hour, and "lunch" can't be read as an hour, so the 07:05 before it has to stand.
    for (const auto& [typed, time] :
         {std::pair{"3 PM", "15:05"}, std::pair{"7", "07:05"}, std::pair{"lunch", "07:05"}}) {
        SCOPED_TRACE(typed);
        input->forceActiveFocus();
        // Selects the whole text first, so that typing replaces it instead of adding to it.
        fixture.scope.window().pressKey(Qt::Key_A, Qt::ControlModifier);
        fixture.scope.window().typeText(QString::fromLatin1(typed));
        fixture.scope.window().pressKey(Qt::Key_Return);
        // Return may end without a write, so only a new one is recorded and handed back to the
        // row.
        if (fixture.written->count() > fixture.writes.size()) {
            fixture.writes.append(fixture.written->last().at(0).toString());
            fixture.scope.window().root()->setProperty("time", fixture.writes.back());
        }
        EXPECT_EQ(fixture.scope.view()->property("time").toString(), QString::fromLatin1(time));
    }
    fixture.scope.snapshotEachLook(QStringLiteral("hour-cycle"), {},
                                   testing::kSnapshotLooksWithGerman);
}

TEST(UIStepperTest, StepsWithinTheBoundsAndShowsTheGroupedCount) {
    // The expected "1,000" depends on the default locale, so it is fixed for the whole test,
    // whatever the machine uses.
    const testing::DefaultLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    Int64Stepper stepper(1, 1000);
    stepper.setValue(999);
    // Acts as the owner by putting each reported value back. This runs inside the signal, so a
    // setValue that emitted valueWritten unconditionally would recurse.
    QObject::connect(&stepper, &Int64Stepper::valueWritten,
                     [&stepper](qint64 value) { stepper.setValue(value); });
    testing::DisplayScopeWindow scope;
    scope.showView(QStringLiteral("UIStepper"),
                   {{QStringLiteral("stepper"), QVariant::fromValue(&stepper)},
                    {QStringLiteral("title"), QStringLiteral("Repeat every")},
                    {QStringLiteral("identifier"),
                     QStringLiteral("app-shell-task-detail-recurrence-interval")}});
    QmlTestWindow& window = scope.window();
    QQuickItem* increment = window.findByIdentifier(
        QStringLiteral("app-shell-task-detail-recurrence-interval-increment"));
    ASSERT_NE(increment, nullptr);

    // The first click goes from 999 to the maximum of 1000. The second must change nothing, as the
    // button is disabled by then.
    testing::clickItem(window.window(), *increment);
    testing::clickItem(window.window(), *increment);

    EXPECT_EQ(stepper.value(), 1000);
    EXPECT_FALSE(increment->isEnabled());
    EXPECT_EQ(
        window.findByIdentifier(QStringLiteral("app-shell-task-detail-recurrence-interval-value"))
            ->property("text")
            .toString(),
        QStringLiteral("1,000"));
    // The accessible names join the title with the direction, which tells the two buttons apart
    // for a screen reader.
    EXPECT_EQ(accessibleName(window.findByIdentifier(
                  QStringLiteral("app-shell-task-detail-recurrence-interval-decrement"))),
              QStringLiteral("Repeat every, decrease"));
    EXPECT_EQ(accessibleName(increment), QStringLiteral("Repeat every, increase"));
    scope.snapshotEachLook(QStringLiteral("at-most"));
}

// A calendar over a model the test sets, recording the days handed on.
struct CalendarWindowFixture {
    CalendarWindowFixture(const std::optional<app_logic::TaskScheduleDay>& selected,
                          const std::optional<app_logic::TaskScheduleDay>& today) {
        // A fixed current date keeps the calendar independent of the machine's clock.
        model.currentDate = [] { return app_logic::TaskScheduleDay{2026, 12, 19}; };
        // The selected day is passed twice, so in these tests the selected day and the opened day
        // are the same.
        model.setDays(selected, selected, today);
        // The callback holds a pointer to this fixture, so the fixture must stay where it was
        // built.
        model.onSelect = [this](const app_logic::TaskScheduleDay& day) { picked.push_back(day); };
        scope.showView(QStringLiteral("TaskScheduleCalendar"),
                       QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&model)},
                                   {QStringLiteral("label"), QStringLiteral("Due date")},
                                   {QStringLiteral("identifier"),
                                    QStringLiteral("app-shell-task-detail-due-date")},
                                   {QStringLiteral("tint"), QColor(Qt::blue)}},
                       360, 420);
        window = &scope.window();
    }

    // The day is written without leading zeros, as in "2025-3-9", because that is how the cell
    // identifiers are built.
    void pick(const QString& day) const {
        QQuickItem* cell =
            window->findByIdentifier(QStringLiteral("app-shell-task-detail-due-date-day-") + day);
        ASSERT_NE(cell, nullptr);
        testing::clickItem(window->window(), *cell);
    }

    TaskScheduleCalendarModel model;
    std::vector<app_logic::TaskScheduleDay> picked;
    testing::DisplayScopeWindow scope;
    QmlTestWindow* window = nullptr;
};

TEST(TaskScheduleCalendarTest, PastDaysOtherThanTheOpenedOneAreRefused) {
    CalendarWindowFixture fixture(app_logic::TaskScheduleDay{2025, 3, 10},
                                  app_logic::TaskScheduleDay{2025, 3, 20});

    // Today is 20 March and the calendar was opened on the 10th. The 10th is past but still
    // accepted as the opened day, the 15th and the 9th are refused, and the 21st lies ahead and is
    // accepted.
    fixture.pick(QStringLiteral("2025-3-10"));
    fixture.pick(QStringLiteral("2025-3-15"));
    fixture.pick(QStringLiteral("2025-3-9"));
    fixture.pick(QStringLiteral("2025-3-21"));

    // Picking other days must not move the opened day, or the exception for it would move along.
    EXPECT_EQ(fixture.model.opened(), (app_logic::TaskScheduleDay{2025, 3, 10}));
    EXPECT_EQ(fixture.picked,
              (std::vector<app_logic::TaskScheduleDay>{{2025, 3, 10}, {2025, 3, 21}}));
    fixture.scope.snapshotEachLook(QStringLiteral("march"));
}

TEST(TaskScheduleCalendarTest, DaysSitInTheColumnsOfTheirWeekdays) {
    CalendarWindowFixture fixture(app_logic::TaskScheduleDay{2025, 3, 10}, std::nullopt);
    const auto cellX = [&fixture](const QString& day) {
        return fixture.window
            ->findByIdentifier(QStringLiteral("app-shell-task-detail-due-date-day-") + day)
            ->x();
    };

    // 2025-03-01 and 03-08 are Saturdays, 03-03 a Monday.
    EXPECT_EQ(cellX(QStringLiteral("2025-3-1")), cellX(QStringLiteral("2025-3-8")));
    // Saturday lies to the right of Monday whether the week starts on Sunday or on Monday, so the
    // check does not depend on the first weekday.
    EXPECT_GT(cellX(QStringLiteral("2025-3-1")), cellX(QStringLiteral("2025-3-3")));
}

TEST(TaskScheduleCalendarTest, WithoutTodayTheFirstOfYear100IsPicked) {
    // With no today there is no past to refuse, even though the model's current date is in 2026.
    // January of year 100 is also as far back as the previous-month button goes, so it is disabled
    // there.
    CalendarWindowFixture fixture(app_logic::TaskScheduleDay{100, 1, 1}, std::nullopt);

    fixture.pick(QStringLiteral("100-1-1"));

    EXPECT_EQ(fixture.picked, (std::vector<app_logic::TaskScheduleDay>{{100, 1, 1}}));
    EXPECT_FALSE(
        fixture.window
            ->findByIdentifier(QStringLiteral("app-shell-task-detail-due-date-previous-month"))
            ->isEnabled());
}

TEST(TaskDetailEditorSheetTest, DoneConfirmsEachDraftOnceAndCancelNone) {
    // Both buttons must close the sheet exactly once; only done may confirm the draft, and it does
    // so even though the value 7 was never edited.
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "done" : "cancel");
        testing::DisplayScopeWindow scope;
        scope.show(
            QStringLiteral("TaskDetailEditorSheet { objectName: \"sheet\"; anchors.fill: parent\n"
                           "  title: \"Sheet\"; doneIdentifier: \"sheet-done\"\n"
                           "  MacTaskDetailEditorDraft { objectName: \"draft\"; value: 7; width: "
                           "10; height: 10 }\n"
                           "}\n"));
        QmlTestWindow& window = scope.window();
        auto* draft = qobject_cast<MacTaskDetailEditorDraft*>(
            window.findByIdentifier(QStringLiteral("draft")));
        ASSERT_NE(draft, nullptr);
        QSignalSpy confirmations(draft, &MacTaskDetailEditorDraft::confirmed);
        QSignalSpy closes(scope.item(QStringLiteral("sheet")), SIGNAL(closeRequested()));
        // Both passes show the same sheet, so one set of snapshots is enough. They are taken
        // before the click that asks the sheet to close.
        if (done) {
            scope.snapshotEachLook(QStringLiteral("sheet"));
        }

        // The cancel button has no identifier of its own in the QML above; it is the done
        // identifier with "-cancel" added.
        testing::clickItem(window.window(),
                           *window.findByIdentifier(done ? QStringLiteral("sheet-done")
                                                         : QStringLiteral("sheet-done-cancel")));

        EXPECT_EQ(confirmations.count(), done ? 1 : 0);
        if (done) {
            EXPECT_EQ(confirmations.at(0).at(0), QVariant(7));
        }
        EXPECT_EQ(closes.count(), 1);
    }
}

}  // namespace
}  // namespace quorla::ui
