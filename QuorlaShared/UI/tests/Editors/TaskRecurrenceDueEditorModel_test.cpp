/*
 * Tests the model behind the due editor of a recurring task without any view. Edits change a draft
 * inside the model, and `confirm()` sends it out through two signals, one for the due fields and
 * one for the reminder offsets, which the fixture records apart. The mode is 0 for no due, 1 for
 * the day of appearance and 2 for some days later, and it is derived from the flag and the day
 * count in the draft. Reminders depend on the due: their row exists while one is set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UI/Editors/TaskRecurrenceDueEditorModel.h"

namespace quorla::ui {
namespace {

using DueFields = app_logic::TaskRecurrenceDueFields;
using Offsets = std::vector<std::int64_t>;

// A rule that parses; tests that need a bad or missing one copy it and change one field.
const app_logic::TaskRecurrenceFormInput kDaily{"2025-03-10",
                                                app_logic::TaskRecurrenceKind::scheduledDaily,
                                                "09:00",
                                                "Asia/Tokyo",
                                                1,
                                                {},
                                                1,
                                                domain::RecurrenceUnit::days};

// An editor over a host's fields and offsets; what done writes is recorded.
struct DueEditorFixture {
    // The recording starts after the editor is built, so the lists hold what a test causes. Fields
    // and offsets are kept apart because done may write the first without the second.
    explicit DueEditorFixture(const DueFields& fields, const Offsets& offsets = {600},
                              const app_logic::TaskRecurrenceFormInput& recurrence = kDaily)
        : editor(fields, offsets, recurrence, 3) {
        QObject::connect(&editor, &TaskRecurrenceDueEditorModel::committedFieldsWritten,
                         [this](const DueFields& written) { fieldWrites.push_back(written); });
        QObject::connect(&editor, &TaskRecurrenceDueEditorModel::committedOffsetsWritten,
                         [this](const Offsets& written) { offsetWrites.push_back(written); });
    }

    TaskRecurrenceDueEditorModel editor;
    std::vector<DueFields> fieldWrites;
    std::vector<Offsets> offsetWrites;
};

TEST(TaskRecurrenceDueEditorModelTest, ADisabledDueShowsOnlyTheModePicker) {
    // The fields are whether a due is set, the days after appearance and the time. With the flag
    // false the mode is 0, whatever the other two hold.
    DueEditorFixture fixture({false, 0, "09:00"});

    EXPECT_EQ(fixture.editor.mode(), 0);
    EXPECT_FALSE(fixture.editor.dueSet());
    EXPECT_FALSE(fixture.editor.daysShown());
    EXPECT_FALSE(fixture.editor.invalidShown());
    EXPECT_EQ(fixture.editor.reminderRow(), nullptr);
    EXPECT_EQ(fixture.editor.modeValueText(), QStringLiteral("No due date"));
}

TEST(TaskRecurrenceDueEditorModelTest, ChoosingAModeSetsTheDaysAsTheModeNeeds) {
    struct Row {
        std::string name;
        DueFields start;
        int mode;
        DueFields result;
        bool daysShown;
    };
    // Mode 2 needs at least one day, so 0 and -2 are raised to 1 while 4 stays. Mode 1 means zero
    // days and overwrites the 4. Mode 0 turns off the flag and leaves the count alone.
    const std::vector<Row> rows = {
        {"after days from 0", {true, 0, "09:00"}, 2, {true, 1, "09:00"}, true},
        {"after days from 4", {true, 4, "09:00"}, 2, {true, 4, "09:00"}, true},
        {"after days from none at -2", {false, -2, "09:00"}, 2, {true, 1, "09:00"}, true},
        {"same day", {true, 4, "09:00"}, 1, {true, 0, "09:00"}, false},
        {"none keeps the days", {true, 4, "09:00"}, 0, {false, 4, "09:00"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DueEditorFixture fixture(row.start);

        fixture.editor.setMode(row.mode);

        EXPECT_EQ(fixture.editor.draft().fields, row.result);
        EXPECT_EQ(fixture.editor.mode(), row.mode);
        EXPECT_EQ(fixture.editor.daysShown(), row.daysShown);
        // The counter follows the stored value in modes that hide it too, and so reads 0 after
        // "same day".
        EXPECT_EQ(fixture.editor.days()->value(), row.result.daysAfterAppearance);
    }
}

TEST(TaskRecurrenceDueEditorModelTest, TheDaysNeverGoBelowOne) {
    DueEditorFixture fixture({true, 2, "09:00"});

    // The first step goes from 2 to 1 and the second has no effect; setting -5 directly is held at
    // 1 as well, so both ways in keep the limit.
    fixture.editor.days()->decrement();
    fixture.editor.days()->decrement();
    fixture.editor.setDaysAfterAppearance(-5);

    EXPECT_EQ(fixture.editor.draft().fields.daysAfterAppearance, 1);
}

TEST(TaskRecurrenceDueEditorModelTest, TheMenuWordsAtLeastOneDayAndTheValueTheStoredCount) {
    // Zero days is mode 1, yet the third entry of the menu has to name what choosing it would
    // give, hence "1 day later" and not "0 days later".
    DueEditorFixture fixture({true, 0, "09:00"});
    EXPECT_EQ(fixture.editor.modeNames(),
              QStringList({QStringLiteral("No due date"), QStringLiteral("That day"),
                           QStringLiteral("1 day later")}));

    fixture.editor.setMode(2);
    fixture.editor.setDaysAfterAppearance(12);

    EXPECT_EQ(fixture.editor.modeValueText(), QStringLiteral("12 days later"));
    EXPECT_EQ(fixture.editor.modeNames().at(2), QStringLiteral("12 days later"));
}

TEST(TaskRecurrenceDueEditorModelTest, NoneEmptiesTheRemindersSoDoneAfterSameDayWritesNone) {
    DueEditorFixture fixture({true, 2, "09:00"}, {600, 3600});

    // Passing through mode 0 empties the offsets in the draft, and mode 1 does not bring them
    // back.
    fixture.editor.setMode(0);
    fixture.editor.setMode(1);
    fixture.editor.confirm();

    EXPECT_EQ(fixture.fieldWrites, (std::vector<DueFields>{{true, 0, "09:00"}}));
    // One write of an empty list, which tells the host to drop its offsets; that differs from no
    // write at all, as in the next test.
    EXPECT_EQ(fixture.offsetWrites, std::vector<Offsets>{Offsets{}});
    ASSERT_NE(fixture.editor.reminderRow(), nullptr);
    EXPECT_TRUE(fixture.editor.reminderRow()->offsets().empty());
}

TEST(TaskRecurrenceDueEditorModelTest, DoneWithNoDueLeavesTheHostsOffsets) {
    DueEditorFixture fixture({true, 2, "09:00"}, {600, 3600});

    fixture.editor.setMode(0);
    fixture.editor.confirm();

    // The flag goes out as false with the 2 days kept. The offsets are not written, although the
    // draft's were emptied, so the host still has 600 and 3600.
    EXPECT_EQ(fixture.fieldWrites, (std::vector<DueFields>{{false, 2, "09:00"}}));
    EXPECT_TRUE(fixture.offsetWrites.empty());
}

TEST(TaskRecurrenceDueEditorModelTest, ReminderEditsReachTheDraftAndDone) {
    DueEditorFixture fixture({true, 0, "09:00"}, {600});

    // The row edits a list of its own; the new offset must pass into the draft for done to write
    // it.
    fixture.editor.reminderRow()->toggle(86400);
    fixture.editor.confirm();

    EXPECT_EQ(fixture.offsetWrites, (std::vector<Offsets>{{600, 86400}}));
}

TEST(TaskRecurrenceDueEditorModelTest, ABadTimeShowsTheMessageOnlyUnderARule) {
    // The time broken here belongs to the rule, not to the due, whose own time is spoiled further
    // down.
    app_logic::TaskRecurrenceFormInput unparsable = kDaily;
    unparsable.time = "nine";
    app_logic::TaskRecurrenceFormInput none = kDaily;
    none.kind = app_logic::TaskRecurrenceKind::none;
    struct Row {
        std::string name;
        app_logic::TaskRecurrenceFormInput recurrence;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"a valid rule", kDaily, true},
        {"an unparsable rule", unparsable, false},
        {"no rule", none, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DueEditorFixture fixture({true, 0, "09:00"}, {}, row.recurrence);
        EXPECT_FALSE(fixture.editor.invalidShown());

        // Minutes need two digits, so "9:5" is a bad time. Its message appears under a rule that
        // parses; with a broken rule or none it stays hidden, and the typed text is kept in all
        // three cases.
        fixture.editor.setTime(QStringLiteral("9:5"));

        EXPECT_EQ(fixture.editor.invalidShown(), row.shown);
        EXPECT_EQ(fixture.editor.time(), QStringLiteral("9:5"));
    }
}

TEST(TaskRecurrenceDueEditorModelTest, DraftsDifferingInOffsetOrderAreUnequal) {
    const TaskRecurrenceDueDraft first{{true, 0, "09:00"}, {600, 3600}};
    const TaskRecurrenceDueDraft second{{true, 0, "09:00"}, {3600, 600}};

    EXPECT_NE(first, second);
    // The drafts must differ inside a QVariant as well, and the equal pair after it, made from a
    // copy, shows that the comparison goes by value and not by address.
    EXPECT_NE(QVariant::fromValue(first), QVariant::fromValue(second));
    EXPECT_EQ(QVariant::fromValue(first), QVariant::fromValue(TaskRecurrenceDueDraft(first)));
}

}  // namespace
}  // namespace quorla::ui
