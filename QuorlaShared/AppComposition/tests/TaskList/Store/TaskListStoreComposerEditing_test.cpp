/*
 * Drives the composer's public editing calls on a started store and checks the draft, the notice
 * and the change signal that result. Tests seed awkward states by writing the draft directly, then
 * edit through the store and read back through its getters. Expected dues come from
 * TaskListComposerLogic, so the store is compared with the shared rules and not with fixed dates.
 * A due can sit in the draft as an applied phrase, a selected due or an open schedule form, and
 * the tests follow how one gives way to another.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"

namespace quorla::app_composition {
namespace {

using app_logic::ComposerQuickDueDay;
using app_logic::TaskListComposerDraft;
using app_logic::TaskScheduleFormFields;
namespace TaskListComposerLogic = app_logic::TaskListComposerLogic;
using app_logic::testing::listOf;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

// Nothing is checked here, so an impossible time such as "25:00" goes through as typed and gives
// the tests a form that yields no due. The designated initialisers must stay in the order in which
// the struct declares its members, or the code does not compile.
TaskScheduleFormFields fieldsAt(std::string date, std::string time,
                                std::string zone = "Asia/Tokyo") {
    return {.date = std::move(date),
            .enabled = true,
            .reminderOffsetsSeconds = {},
            .time = std::move(time),
            .timeZone = std::move(zone)};
}

// A started store over w1, whose members are u2 and u.
class TaskListStoreComposerEditingTest : public ::testing::Test {
protected:
    void SetUp() override { store_ = harness_.makeStore(); }
    // Ends sleeps still pending on the test clock while the store and the harness both exist,
    // because TearDown runs before the fixture's members are destroyed.
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // Zone and time are read at the moment of the call, so expected values share the store's zone
    // and the harness clock's current time.
    [[nodiscard]] app_logic::TaskListDueEnvironment environment() const {
        return {.deviceTimeZone = store_->deviceTimeZone(),
                .locale = "en",
                .nowMilliseconds = harness_.clock.nowMilliseconds()};
    }
    // Edits a copy and writes the whole draft back, so fields the callback leaves alone keep their
    // values. This is how a test can set creating or an error code without a real submission.
    void setDraft(const std::function<void(TaskListComposerDraft&)>& change) {
        auto draft = store_->composerDraft();
        change(draft);
        Testing::setComposerDraft(*store_, std::move(draft));
    }

    TaskListStoreHarness harness_{memberAccount("w1", {listOf("L1", "a")}, {"u2", "u"})};
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(TaskListStoreComposerEditingTest, EveryEditIsIgnoredWhileASubmissionRuns) {
    // The seeded draft gives the calls below something to alter: an assignee to clear, an open
    // form and an error. With creating false, typing "Bread" would already replace the text and
    // drop the error.
    setDraft([](TaskListComposerDraft& draft) {
        draft.state.text = "Milk tomorrow";
        draft.state.assigneeUserIds = {domain::UserId{"u"}};
        draft.scheduleDraft = fieldsAt("2025-01-16", "25:00");
        draft.errorCode = "TASK_TITLE_TOO_LONG";
        draft.creating = true;
    });
    const TaskListComposerDraft submitted = store_->composerDraft();
    // The spy is attached after the draft is seeded, so the count of 0 covers just the nine
    // editing calls.
    QSignalSpy changes(store_.get(), &TaskListStore::composerDraftChanged);

    store_->changeComposerText("Bread");
    store_->changeComposerFocus(true);
    store_->toggleComposerDue();
    store_->selectComposerDue(ComposerQuickDueDay::today);
    store_->clearComposerDue();
    store_->selectComposerDay({.year = 2025, .month = 1, .day = 20});
    store_->selectComposerSchedule(fieldsAt("2025-01-20", "09:00"));
    store_->toggleComposerAssignee("u2");
    store_->clearComposerAssignees();

    EXPECT_EQ(store_->composerDraft(), submitted);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, TypingKeepsTheDueAndAssigneesAndClearsTheErrorFocusNot) {
    const auto chosen = TaskListComposerLogic::quickDue(ComposerQuickDueDay::tomorrow,
                                                        domain::Due{}, environment());
    ASSERT_TRUE(chosen);
    setDraft([&](TaskListComposerDraft& draft) {
        draft.state.selectedDue = *chosen;
        draft.state.assigneeUserIds = {domain::UserId{"u2"}};
        draft.errorCode = "TASK_TITLE_REQUIRED";
    });

    // Focus is tested before typing because typing removes the error; in the other order, the
    // check that focus keeps it would prove nothing.
    store_->changeComposerFocus(true);
    EXPECT_TRUE(store_->composer().isFocused);
    EXPECT_EQ(store_->composerErrorCode(), "TASK_TITLE_REQUIRED");

    store_->changeComposerText("Milk");
    EXPECT_EQ(store_->composer().text, "Milk");
    EXPECT_EQ(store_->composer().selectedDue, *chosen);
    EXPECT_EQ(store_->composer().assigneeUserIds, std::vector<domain::UserId>{{"u2"}});
    EXPECT_TRUE(store_->composer().isFocused);
    EXPECT_EQ(store_->composerErrorCode(), std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, TheChipAppliesThePhraseAndASecondToggleRemovesIt) {
    store_->changeComposerText("Milk tomorrow");
    // The form and the error are seeded after the typing, since changeComposerText clears an error
    // code and would wipe the seed.
    setDraft([](TaskListComposerDraft& draft) {
        draft.scheduleDraft = fieldsAt("2025-01-16", "25:00");
        draft.errorCode = "TASK_TITLE_TOO_LONG";
    });
    const auto recognised = TaskListComposerLogic::suggestion("Milk tomorrow", environment());
    ASSERT_TRUE(recognised);

    // Applying shortens the text to the recognised title, and the applied due takes the place of
    // the half-filled form.
    store_->toggleComposerDue();
    ASSERT_TRUE(store_->composer().applied);
    EXPECT_EQ(store_->composer().applied->due, recognised->due);
    EXPECT_EQ(store_->composer().text, recognised->title);
    EXPECT_EQ(store_->composerDraft().scheduleDraft, std::nullopt);
    EXPECT_EQ(store_->composerErrorCode(), std::nullopt);

    // Undoing needs the original wording, because the shortened title no longer contains the
    // phrase.
    store_->toggleComposerDue();
    EXPECT_EQ(store_->composer().applied, std::nullopt);
    EXPECT_EQ(store_->composer().text, "Milk tomorrow");
    EXPECT_EQ(store_->composer().due(), std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, AQuickDueReplacesTheAppliedPhraseAndKeepsItOutOfTheText) {
    store_->changeComposerText("Milk tomorrow");
    store_->toggleComposerDue();
    ASSERT_TRUE(store_->composer().applied);
    const std::string withoutPhrase = store_->composer().text;
    // Worked out before the selection, because the applied due is an input to quickDue and
    // selecting a day empties applied.
    const auto expected = TaskListComposerLogic::quickDue(
        ComposerQuickDueDay::nextMonday, store_->composer().applied->due, environment());
    ASSERT_TRUE(expected);

    store_->selectComposerDue(ComposerQuickDueDay::nextMonday);

    EXPECT_EQ(store_->composer().applied, std::nullopt);
    EXPECT_EQ(store_->composer().selectedDue, *expected);
    EXPECT_EQ(store_->composer().text, withoutPhrase);
    EXPECT_EQ(store_->notice(), std::nullopt);

    store_->clearComposerDue();
    // Clearing leaves a selected due that is empty, not a missing one: a missing value means no
    // choice was made, an empty Due records the choice of none.
    EXPECT_EQ(store_->composer().selectedDue, domain::Due{});
    EXPECT_EQ(store_->composer().text, withoutPhrase);
}

TEST_F(TaskListStoreComposerEditingTest, FieldsThatMakeNoDueYetKeepTheFormWithoutANotice) {
    // 25:00 is not a time of day, so the fields give no due. They stay in scheduleDraft to be
    // corrected, and unfinished input is not reported as a failure.
    store_->selectComposerSchedule(fieldsAt("2025-01-16", "25:00"));
    EXPECT_EQ(store_->composerDraft().scheduleDraft, fieldsAt("2025-01-16", "25:00"));
    EXPECT_EQ(store_->composer().selectedDue, std::nullopt);
    EXPECT_EQ(store_->notice(), std::nullopt);

    // A day picked while the form is open goes into its fields.
    store_->selectComposerDay({.year = 2025, .month = 1, .day = 20});
    EXPECT_EQ(store_->composerDraft().scheduleDraft, fieldsAt("2025-01-20", "25:00"));

    // With 09:00 the same date makes a due, which is stored as selectedDue and closes the form.
    store_->selectComposerSchedule(fieldsAt("2025-01-20", "09:00"));
    const auto expected = TaskListComposerLogic::due(fieldsAt("2025-01-20", "09:00"));
    ASSERT_TRUE(expected);
    EXPECT_EQ(store_->composer().selectedDue, *expected);
    EXPECT_EQ(store_->composerDraft().scheduleDraft, std::nullopt);
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, ADayKeepsTheChosenTimeAndAMissingLocalTimeOpensTheForm) {
    harness_.zoneSource->set("America/New_York");
    // The zone source is set first, so that this refresh can bring the new zone into the store
    // before a schedule is chosen.
    store_->refreshClock();
    store_->selectComposerSchedule(fieldsAt("2025-03-08", "02:30", "America/New_York"));
    // Without a chosen 02:30 there would be no time for the next picked day to inherit.
    ASSERT_NE(store_->composer().selectedDue, std::nullopt);

    store_->selectComposerDay({.year = 2025, .month = 3, .day = 10});
    EXPECT_EQ(store_->composer().selectedDue,
              TaskListComposerLogic::due(fieldsAt("2025-03-10", "02:30", "America/New_York")));

    // 02:30 does not exist on 9 March there: the form opens on that day.
    store_->selectComposerDay({.year = 2025, .month = 3, .day = 9});
    // Clocks in New York go from 02:00 straight to 03:00 that night, so no due can be made. The
    // time is kept in the form instead of being shifted.
    EXPECT_EQ(store_->composerDraft().scheduleDraft,
              fieldsAt("2025-03-09", "02:30", "America/New_York"));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, APastDayIsANotice) {
    store_->selectComposerDay({.year = 2025, .month = 1, .day = 10});

    // Unlike unfinished fields, a past day is refused with a notice. The assertion stops the test
    // before the empty optional could be dereferenced.
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.dueFailedMessage");
    EXPECT_EQ(store_->composer().selectedDue, std::nullopt);
}

TEST_F(TaskListStoreComposerEditingTest, OnlyMembersOfTheReadyWorkspaceAreToggled) {
    store_->toggleComposerAssignee("x");
    EXPECT_TRUE(store_->composer().assigneeUserIds.empty());

    store_->toggleComposerAssignee("u");
    store_->toggleComposerAssignee("u2");
    // The ids stay in the order they were toggled, u then u2, although the membership order is u2,
    // u. The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(store_->composer().assigneeUserIds, (std::vector<domain::UserId>{{"u"}, {"u2"}}));
    store_->toggleComposerAssignee("u");
    EXPECT_EQ(store_->composer().assigneeUserIds, std::vector<domain::UserId>{{"u2"}});

    store_->clearComposerAssignees();
    EXPECT_TRUE(store_->composer().assigneeUserIds.empty());
}

}  // namespace
}  // namespace quorla::app_composition
