/*
 * Drives the recurrence editor's model through its setters and checks the draft it keeps, the rows
 * and preview it derives from that draft, and the single write it makes. Edits go into the draft,
 * which input() returns, and confirm() sends that draft out through committedInputWritten. The
 * fixture records both the writes and the drafts handed to the preview function, so a test can
 * tell an edit from a commit. Most tests start from a weekly rule and change one thing at a time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QLocale>
#include <QVariantMap>

#include "UI/Editors/TaskRecurrenceEditorModel.h"
#include "UI/testing/Editors/DefaultLocaleScope.h"

namespace quorla::ui {
namespace {

using app_logic::TaskRecurrenceKind;
using Input = app_logic::TaskRecurrenceFormInput;
using Weekdays = std::vector<std::int64_t>;

// The braces fill the input by position: interval 1, then the weekdays, then month day 10, then
// the unit. Tests vary the weekdays and rely on the rest being a valid rule, so an invalid value
// here would upset the checks on invalidShown().
Input weekly(Weekdays weekdays) {
    return {"2025-03-10",
            TaskRecurrenceKind::scheduledWeekly,
            "09:00",
            "Asia/Tokyo",
            1,
            std::move(weekdays),
            10,
            domain::RecurrenceUnit::days};
}

// An editor whose writes, and the drafts its preview function was asked about, are recorded.
struct RecurrenceEditorFixture {
    // Picks one of two constructors. With a preview function the editor starts from one given row
    // and can ask for fresh ones; without it there are two given rows and nothing to ask. The
    // callbacks capture this, so a fixture has to stay where it was built.
    explicit RecurrenceEditorFixture(const Input& committed, bool withPreviewFunction = true)
        : editor(withPreviewFunction
                     ? std::make_unique<TaskRecurrenceEditorModel>(
                           committed, std::vector<std::string>{"given"},
                           [this](const Input& input) {
                               // The draft is recorded before the answer is built, and the answer
                               // carries the draft's time, so a preview row shows which draft it
                               // came from.
                               previewAskedFor.push_back(input);
                               return std::vector<std::string>{input.time + " first",
                                                               input.time + " second"};
                           })
                     : std::make_unique<TaskRecurrenceEditorModel>(
                           committed, std::vector<std::string>{"given one", "given two"})) {
        // Connected once the editor exists, so the record covers what is emitted after
        // construction.
        QObject::connect(editor.get(), &TaskRecurrenceEditorModel::committedInputWritten,
                         [this](const Input& input) { writes.push_back(input); });
    }

    std::vector<Input> writes;
    // Has to stay declared before editor: members are built in order and destroyed in reverse, so
    // the list is there whenever the editor calls the preview function.
    std::vector<Input> previewAskedFor;
    std::unique_ptr<TaskRecurrenceEditorModel> editor;
};

TEST(TaskRecurrenceEditorModelTest, ShowsTheRowsOfTheDraftsKind) {
    struct Row {
        TaskRecurrenceKind kind;
        bool rule;
        bool weekdays;
        bool monthDay;
        bool unit;
    };
    // Each kind shows its own extra row: weekly the weekdays, monthly the month day,
    // completion-based the unit. Daily needs the rule alone, and no repetition hides even that.
    const std::vector<Row> rows = {
        {TaskRecurrenceKind::none, false, false, false, false},
        {TaskRecurrenceKind::scheduledDaily, true, false, false, false},
        {TaskRecurrenceKind::scheduledWeekly, true, true, false, false},
        {TaskRecurrenceKind::scheduledMonthly, true, false, true, false},
        {TaskRecurrenceKind::completionBased, true, false, false, true},
    };
    // One editor passes through all the kinds, so each step also checks that the rows of the kind
    // before it are gone.
    RecurrenceEditorFixture fixture(weekly({1, 3}));
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));

        fixture.editor->setKind(row.kind);

        EXPECT_EQ(fixture.editor->ruleShown(), row.rule);
        EXPECT_EQ(fixture.editor->weekdaysShown(), row.weekdays);
        EXPECT_EQ(fixture.editor->monthDayShown(), row.monthDay);
        EXPECT_EQ(fixture.editor->unitShown(), row.unit);
        EXPECT_FALSE(fixture.editor->invalidShown());
        // Changing the kind hides the weekdays but must not drop them, so going back to weekly
        // finds the same choice.
        EXPECT_EQ(fixture.editor->input().isoWeekdays, (Weekdays{1, 3}));
    }
}

TEST(TaskRecurrenceEditorModelTest, OffersFiveKindsThirtyOneMonthDaysAndThreeUnitsInOrder) {
    RecurrenceEditorFixture fixture(weekly({1}));

    EXPECT_EQ(fixture.editor->kindNames(),
              QStringList({QStringLiteral("Do not repeat"), QStringLiteral("Daily"),
                           QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                           QStringLiteral("After completion")}));
    EXPECT_EQ(fixture.editor->monthDayNames().size(), 31);
    EXPECT_EQ(fixture.editor->monthDayNames().front(), QStringLiteral("1"));
    EXPECT_EQ(fixture.editor->monthDayNames().back(), QStringLiteral("31"));
    EXPECT_EQ(
        fixture.editor->unitNames(),
        QStringList({QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("months")}));

    // Index 2 is the third unit name, months. Month day 40 is past the end of the list and is held
    // at 31, not refused.
    fixture.editor->setUnitIndex(2);
    fixture.editor->setMonthDay(40);
    EXPECT_EQ(fixture.editor->input().unit, domain::RecurrenceUnit::months);
    EXPECT_EQ(fixture.editor->input().monthDay, 31);
}

TEST(TaskRecurrenceEditorModelTest, TheIntervalStaysWithinOneToAThousand) {
    // The expected "1,000" has a grouping comma, which depends on the default locale, so the
    // locale is pinned for the length of this test.
    const testing::DefaultLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    RecurrenceEditorFixture fixture(weekly({1}));

    // The interval is already 1, so stepping down leaves it there.
    fixture.editor->interval()->decrement();
    EXPECT_EQ(fixture.editor->input().every, 1);
    // 999 goes to 1000 on the first step and stays there on the second. Setting the value directly
    // is held to the same range, as the 0 below becomes 1.
    fixture.editor->setEvery(999);
    fixture.editor->interval()->increment();
    fixture.editor->interval()->increment();
    EXPECT_EQ(fixture.editor->input().every, 1000);
    EXPECT_EQ(fixture.editor->interval()->valueText(), QStringLiteral("1,000"));
    EXPECT_FALSE(fixture.editor->interval()->canIncrement());
    fixture.editor->setEvery(0);
    EXPECT_EQ(fixture.editor->input().every, 1);
}

TEST(TaskRecurrenceEditorModelTest, TogglingAWeekdayRemovesItInPlaceOrAddsAndSorts) {
    struct Row {
        Weekdays start;
        std::vector<int> toggles;
        Weekdays result;
    };
    // Removing keeps the order of what remains: {5, 3, 1} without 1 is {5, 3}. Adding sorts the
    // whole list: the same start without 1 and then with 2 gives {2, 3, 5}. A duplicated day goes
    // in one toggle, so {4, 4, 2} becomes {2}, and the last day can be removed too.
    const std::vector<Row> rows = {
        {{1, 3}, {7}, {1, 3, 7}}, {{5, 3, 1}, {1}, {5, 3}}, {{5, 3, 1}, {1, 2}, {2, 3, 5}},
        {{4, 4, 2}, {4}, {2}},    {{2}, {2}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.start));
        RecurrenceEditorFixture fixture(weekly(row.start));

        for (const int weekday : row.toggles) {
            fixture.editor->toggleWeekday(weekday);
        }

        EXPECT_EQ(fixture.editor->input().isoWeekdays, row.result);
    }
}

TEST(TaskRecurrenceEditorModelTest, WeekdayChipsRunFromMondayToSunday) {
    RecurrenceEditorFixture fixture(weekly({3}));

    const QVariantList chips = fixture.editor->weekdayChips();

    ASSERT_EQ(chips.size(), 7);
    // Identifiers count from 1 for Monday while the list counts from 0, so weekday 3 is the chip
    // at index 2.
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(chips[index].toMap().value(QStringLiteral("identifier")).toString(),
                  QStringLiteral("app-shell-task-detail-recurrence-weekday-%1").arg(index + 1));
        EXPECT_EQ(chips[index].toMap().value(QStringLiteral("selected")).toBool(), index == 2);
    }
    EXPECT_EQ(chips.front().toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("Monday"));
    EXPECT_EQ(chips.back().toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("Sunday"));
}

TEST(TaskRecurrenceEditorModelTest, AnInvalidDraftShowsTheMessageAboveThePreview) {
    RecurrenceEditorFixture fixture(weekly({1}));
    EXPECT_FALSE(fixture.editor->invalidShown());

    // Takes away the only weekday, and a weekly rule with none is invalid.
    fixture.editor->toggleWeekday(1);
    EXPECT_TRUE(fixture.editor->invalidShown());

    // A weekday is put back first, so the one-digit hour in "9:05" is what keeps the draft
    // invalid.
    fixture.editor->toggleWeekday(2);
    fixture.editor->setTime(QStringLiteral("9:05"));
    EXPECT_TRUE(fixture.editor->invalidShown());
    EXPECT_EQ(
        fixture.editor->titles().value(QStringLiteral("invalid")).toString().toStdString(),
        "Something in the date, time, time zone, or reminders isn’t valid. Please check them.");
}

TEST(TaskRecurrenceEditorModelTest, ThePreviewFollowsTheDraftThroughTheHostsFunction) {
    RecurrenceEditorFixture fixture(weekly({1}));

    fixture.editor->setTime(QStringLiteral("18:30"));

    // The function returns bare rows and the model puts the numbers in front.
    EXPECT_EQ(fixture.editor->previewRows(),
              (std::vector<std::string>{"1. 18:30 first", "2. 18:30 second"}));
    // back() on an empty vector is undefined, hence the assertion first. Only the last request is
    // compared, so the number of requests is left open.
    ASSERT_FALSE(fixture.previewAskedFor.empty());
    EXPECT_EQ(fixture.previewAskedFor.back(), fixture.editor->input());
    EXPECT_EQ(fixture.editor->input().time, "18:30");
}

TEST(TaskRecurrenceEditorModelTest, WithoutAPreviewFunctionTheGivenPreviewStays) {
    RecurrenceEditorFixture fixture(weekly({1}), false);

    fixture.editor->setTime(QStringLiteral("18:30"));

    // The time has changed, yet the given rows remain, numbered like computed ones.
    EXPECT_EQ(fixture.editor->previewRows(),
              (std::vector<std::string>{"1. given one", "2. given two"}));
}

TEST(TaskRecurrenceEditorModelTest, OnlyDoneWritesTheDraft) {
    RecurrenceEditorFixture fixture(weekly({1}));

    fixture.editor->setKind(TaskRecurrenceKind::scheduledMonthly);
    fixture.editor->setMonthDay(15);
    fixture.editor->setEvery(3);
    ASSERT_TRUE(fixture.writes.empty());

    fixture.editor->confirm();

    // Built from the same start as the draft, so the comparison also shows that the untouched
    // fields, such as the weekdays hidden by the monthly kind, are written unchanged. The
    // one-element vector demands exactly one write.
    Input expected = weekly({1});
    expected.kind = TaskRecurrenceKind::scheduledMonthly;
    expected.monthDay = 15;
    expected.every = 3;
    EXPECT_EQ(fixture.writes, std::vector<Input>{expected});
}

}  // namespace
}  // namespace quorla::ui
