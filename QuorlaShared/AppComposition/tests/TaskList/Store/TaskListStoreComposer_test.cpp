/*
 * Checks what the composer derives from its draft, the selected tab and the account: the due
 * shown, the suggestion, the list a task would go to, whether submission is allowed and who can be
 * assigned. Tests put a draft and a selection straight into the store through Testing and then
 * read the getters, so no typing is involved. A list's page has to arrive through the event loop
 * before the composer is available there, which openOnList arranges. Tests about the chosen list
 * also call syncComposerTab, the step in which a choice is kept or dropped.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListComposerDraft;
namespace TaskListComposerLogic = app_logic::TaskListComposerLogic;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using testing::listSelection;
using testing::TaskListStoreHarness;
using Testing = testing::TaskListStoreTesting;

// "w1" with lists L1 and L2, members u2, u (the signed-in user) and u3 in that order.
local_db::LocalInitialTaskListState composerAccount() {
    auto state = app_logic::testing::readyState("u", "w1", {listOf("L1", "a"), listOf("L2", "b")});
    // Held by reference so that the memberships are added to the state that is returned; std::get
    // throws if the state holds any other alternative.
    auto& ready = std::get<local_db::LocalReadyTaskListState>(state.value);
    // The push order is what the candidates test expects. "u3" is given no name, which turns up
    // there as a missing displayName.
    for (const char* member : {"u2", "u", "u3"}) {
        ready.workspace.memberships.push_back(domain::testing::membershipOf(
            member, domain::MembershipRole::member, "w1",
            std::string(member) == "u3" ? std::nullopt : std::optional<std::string>(member)));
    }
    return state;
}

// An omitted selectedDue is nullopt, meaning nothing was chosen; domain::Due{} is a present but
// empty value, meaning the due was cleared. On Today the first falls back to today's due and the
// second does not. Write domain::Due{} in full, because a bare {} gives nullopt.
TaskListComposerDraft draftWith(std::string text, std::optional<domain::Due> selectedDue = {}) {
    TaskListComposerDraft draft;
    draft.state.text = std::move(text);
    draft.state.selectedDue = std::move(selectedDue);
    return draft;
}

class TaskListStoreComposerTest : public ::testing::Test {
protected:
    void SetUp() override { store_ = harness_.makeStore(); }

    // The zone is fixed here and not read from the store, so the comparisons hold as long as the
    // store runs in Asia/Tokyo too.
    [[nodiscard]] app_logic::TaskListDueEnvironment environment() const {
        return {.deviceTimeZone = "Asia/Tokyo",
                .locale = "en",
                .nowMilliseconds = harness_.clock.nowMilliseconds()};
    }
    // The composer on list L1 of the requested ready workspace, its page delivered.
    void openOnList() {
        Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"w1"});
        Testing::setSelection(*store_, listSelection("L1"));
        Testing::reconcileListPages(*store_);
        // at() throws when L1 has no entry, so one must exist by the first check. A failed
        // ASSERT_TRUE leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(runtime::runUntil([&] {
            return store_->listPageStates().at(domain::ListId{"L1"}) ==
                   TaskListPageState{TaskListPageState::Ready{}};
        }));
    }

    TaskListStoreHarness harness_{composerAccount()};
    std::unique_ptr<TaskListStore> store_;
};

TEST_F(TaskListStoreComposerTest, TodayGivesTodaysDueUnlessADueWasChosenAndTheOptionsIgnoreIt) {
    Testing::setSelection(*store_, TaskListRoute::Today{});
    const auto today = TaskListComposerLogic::quickDue(app_logic::ComposerQuickDueDay::today,
                                                       domain::Due{}, environment());
    ASSERT_TRUE(today);

    EXPECT_EQ(store_->composerDue(), *today);
    // The options are built from an empty due, not from the default shown above, because nothing
    // has been chosen yet.
    EXPECT_EQ(store_->composerDueOptions(),
              TaskListComposerLogic::quickDueOptions(domain::Due{}, environment()));
    EXPECT_EQ(store_->composerDueAccessibilityLabel(),
              TaskListComposerLogic::dueAccessibilityLabel(*today, environment()));

    // The default belongs to the Today tab: the same untouched draft on a list has no due and
    // therefore no label.
    Testing::setSelection(*store_, listSelection("L1"));
    EXPECT_EQ(store_->composerDue(), std::nullopt);
    EXPECT_EQ(store_->composerDueLabel(
                  [](std::string_view key, const auto&) { return std::string(key); }),
              std::nullopt);
}

TEST_F(TaskListStoreComposerTest, AClearedDueStaysClearedAndStillReadsThePhraseAScheduledOneNot) {
    Testing::setSelection(*store_, TaskListRoute::Today{});
    const std::string text = "Milk tomorrow";
    const auto read = TaskListComposerLogic::suggestion(text, environment());
    ASSERT_TRUE(read);

    // An empty but present due blocks Today's default, yet the phrase in the text is still offered
    // because no date has been scheduled.
    Testing::setComposerDraft(*store_, draftWith(text, domain::Due{}));
    EXPECT_EQ(store_->composerDue(), domain::Due{});
    EXPECT_EQ(store_->dueSuggestion(), read);

    // With the same text, a scheduled due silences the suggestion, and the options and calendar
    // fields now start from that due.
    Testing::setComposerDraft(*store_, draftWith(text, read->due));
    EXPECT_EQ(store_->dueSuggestion(), std::nullopt);
    EXPECT_EQ(store_->composerDue(), read->due);
    EXPECT_EQ(store_->composerDueOptions(),
              TaskListComposerLogic::quickDueOptions(read->due, environment()));
    EXPECT_EQ(store_->composerScheduleFields(),
              TaskListComposerLogic::calendarFields(read->due, environment()));
    EXPECT_TRUE(store_->composerScheduleToday());
}

TEST_F(TaskListStoreComposerTest, AnAppliedSuggestionIsOfferedWithTheCurrentText) {
    const auto read = TaskListComposerLogic::suggestion("Milk tomorrow", environment());
    ASSERT_TRUE(read);
    // The text "Milk" holds no date phrase, and "spoken" and "chip" are marker strings. Finding
    // them in the suggestion shows that it is assembled from the applied record, with the draft's
    // text as its title, and not read from the text again.
    TaskListComposerDraft draft = draftWith("Milk");
    draft.state.applied = app_logic::ComposerAppliedDue{.accessibilityWhen = "spoken",
                                                        .appliedText = "Milk",
                                                        .due = read->due,
                                                        .originalText = "Milk tomorrow",
                                                        .when = "chip"};
    Testing::setComposerDraft(*store_, draft);

    EXPECT_EQ(
        store_->dueSuggestion(),
        (app_logic::ComposerDueSuggestion{
            .accessibilityWhen = "spoken", .due = read->due, .title = "Milk", .when = "chip"}));
    EXPECT_EQ(store_->composerDue(), read->due);
}

TEST_F(TaskListStoreComposerTest,
       TheComposerIsAvailableOnlyOnAShownReadyTabOfTheRequestedWorkspace) {
    // The text is there so that canSubmit can turn true once the composer becomes available; a
    // blank draft would hold it back.
    Testing::setComposerDraft(*store_, draftWith("Milk"));
    Testing::setSelection(*store_, listSelection("L1"));
    EXPECT_FALSE(store_->composerAvailable());
    // The loaded workspace is w1, so a request for w2 is a mismatch.
    Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"w2"});
    EXPECT_FALSE(store_->composerAvailable());

    // Matching the workspace is not enough, because the L1 page has not been delivered yet.
    Testing::setRequestedWorkspaceID(*store_, domain::WorkspaceId{"w1"});
    EXPECT_FALSE(store_->composerAvailable());
    openOnList();
    EXPECT_TRUE(store_->composerAvailable());
    EXPECT_TRUE(store_->canSubmit());

    // Today depends on its own query state, so the ready L1 page does not count for it.
    Testing::setSelection(*store_, TaskListRoute::Today{});
    EXPECT_FALSE(store_->composerAvailable());
    Testing::setTodayQueryState(*store_, AccountTaskQueryState{AccountTaskQueryState::Ready{}});
    EXPECT_TRUE(store_->composerAvailable());

    // The account has just L1 and L2, so this selection points at no list.
    Testing::setSelection(*store_, listSelection("missing"));
    EXPECT_FALSE(store_->composerAvailable());
}

TEST_F(TaskListStoreComposerTest, NothingIsSubmittedWhileBatchSelectingCreatingOrWithoutText) {
    openOnList();
    struct Case {
        const char* name;
        std::string text;
        bool selecting;
        bool creating;
        bool expected;
    };
    // The first row is the passing baseline and each of the others changes one thing about it, so
    // a failure points at one rule. The blank text is a space, a newline and a tab, which shows
    // that whitespace does not count as text.
    for (const Case& test : std::vector<Case>{{"text", "Milk", false, false, true},
                                              {"batch selection", "Milk", true, false, false},
                                              {"creating", "Milk", false, true, false},
                                              {"blank", " \n\t", false, false, false}}) {
        SCOPED_TRACE(test.name);
        TaskListComposerDraft draft = draftWith(test.text);
        draft.creating = test.creating;
        // The draft and the selecting flag are both written on each pass, so nothing carries over
        // from the row before.
        Testing::setComposerDraft(*store_, draft);
        Testing::setBatchSelecting(*store_, test.selecting);
        EXPECT_EQ(store_->canSubmit(), test.expected);
    }
}

TEST_F(TaskListStoreComposerTest, AListIsChosenOnlyWhenAvailableAndNotWhileCreating) {
    openOnList();
    Testing::syncComposerTab(*store_);
    // No list has been picked, so the destination is the list being shown.
    EXPECT_EQ(store_->composerList()->id, domain::ListId{"L1"});

    TaskListComposerDraft creating = draftWith("Milk");
    creating.creating = true;
    Testing::setComposerDraft(*store_, creating);
    store_->selectComposerList("L2");
    // A refused choice is read from selectedListID, because composerList would fall back to the
    // shown list.
    EXPECT_EQ(store_->composerDestination().selectedListID, std::nullopt);

    Testing::setComposerDraft(*store_, draftWith("Milk"));
    store_->selectComposerList("gone");
    EXPECT_EQ(store_->composerDestination().selectedListID, std::nullopt);
    store_->selectComposerList("L2");
    EXPECT_EQ(store_->composerList()->id, domain::ListId{"L2"});
    // Only a choice on Today is remembered for the workspace.
    EXPECT_EQ(harness_.composerLists.rememberedListID(domain::WorkspaceId{"w1"}), std::nullopt);

    Testing::setSelection(*store_, TaskListRoute::Today{});
    Testing::syncComposerTab(*store_);
    // The same L2 is picked again, this time on Today. The earlier pick on a list left nothing
    // remembered, so the value found below comes from this call.
    store_->selectComposerList("L2");
    EXPECT_EQ(harness_.composerLists.rememberedListID(domain::WorkspaceId{"w1"}),
              domain::ListId{"L2"});
}

TEST_F(TaskListStoreComposerTest, AnotherListClearsTheChosenListAndTheSameTabKeepsIt) {
    openOnList();
    Testing::syncComposerTab(*store_);
    store_->selectComposerList("L2");

    // Nothing has moved since the last sync, so the choice of L2 has to survive it.
    Testing::syncComposerTab(*store_);
    EXPECT_EQ(store_->composerDestination().selectedListID, domain::ListId{"L2"});

    // The new tab shows the very list that was chosen, and the choice is still reset: the change
    // of tab clears it, whichever list was picked.
    Testing::setSelection(*store_, listSelection("L2"));
    Testing::syncComposerTab(*store_);
    EXPECT_EQ(store_->composerDestination(),
              (app_logic::TaskListComposerListState{.tab = listSelection("L2"),
                                                    .selectedListID = std::nullopt}));
}

TEST_F(TaskListStoreComposerTest, AssigneeCandidatesFollowTheMembershipOrder) {
    TaskListComposerDraft draft = draftWith("Milk");
    // The selected member is the last one, so an order that put selected people first would fail
    // the comparison. The same goes for "u", the current user, who stays second.
    draft.state.assigneeUserIds = {domain::UserId{"u3"}};
    Testing::setComposerDraft(*store_, draft);

    const std::vector<app_logic::TaskRowAssigneeCandidate> expected = {
        {.displayName = "u2", .id = {"u2"}, .isCurrentUser = false, .selected = false},
        {.displayName = "u", .id = {"u"}, .isCurrentUser = true, .selected = false},
        {.displayName = std::nullopt, .id = {"u3"}, .isCurrentUser = false, .selected = true},
    };
    EXPECT_EQ(store_->composerAssigneeCandidates(), expected);
    EXPECT_EQ(store_->availableLists().size(), 2U);
}

}  // namespace
}  // namespace quorla::app_composition
