/*
 * Exercises a state machine for renaming and deleting lists. transition takes the state, an event,
 * the current lists and an optional task count, and returns the next state plus at most one effect
 * for the caller to carry out. Because state goes in and comes out by value, a table can compare
 * complete results, and an unexpected change to any compared field fails its row. The remaining
 * tests cover what is derived from a stage: the menu to show and whether deleting or moving is
 * possible.
 */
#include "AppLogic/ListManager/ListManagerFlowLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

using Event = ListManagerFlowEvent;
using Stage = ListManagerFlowStage;
using Effect = ListManagerFlowEffect;
using ListManagerFlowLogic::transition;

const domain::ListId kA{"a"};
const domain::ListId kB{"b"};
const std::vector<ListManagerFlowList> kTwoLists{{.id = kA, .name = "Inbox"},
                                                 {.id = kB, .name = "Work"}};
// Holds the same Inbox as kTwoLists, so a test can make it the last remaining list by swapping
// this argument alone.
const std::vector<ListManagerFlowList> kOneList{{.id = kA, .name = "Inbox"}};
const ListManagerMenuLabels kLabels{
    .rename = "Rename", .remove = "Delete", .destinationTitle = "Move to"};

// Starts from a counter of 5 and a rename text of "kept" instead of the initial values, so a
// transition that resets or overwrites them by mistake shows up in the comparison.
ListManagerFlowState at(Stage stage) {
    ListManagerFlowState state = ListManagerFlowState::initial();
    state.menuRequestId = 5;
    state.rename = {.initialValue = "kept", .error = std::nullopt};
    state.stage = std::move(stage);
    return state;
}

// Closing changes the stage alone: counters and rename text stay, so the next opening still gets a
// higher number.
ListManagerFlowState idleAfter(const ListManagerFlowState& state) {
    ListManagerFlowState idle = state;
    idle.stage = {Stage::Idle{}};
    return idle;
}

TEST(ListManagerFlowLogicTest, TransitionTable) {
    struct Case {
        const char* name;
        ListManagerFlowState state;
        Event event;
        std::vector<ListManagerFlowList> lists;
        std::optional<int> taskCount;
        ListManagerFlowTransition expected;
    };
    // The stages carry the list they are about, which is why later events such as a confirmation
    // need no list id.
    const ListManagerFlowState idle = at({Stage::Idle{}});
    const ListManagerFlowState menuA = at({Stage::Menu{kA}});
    const ListManagerFlowState renameA = at({Stage::Rename{kA}});
    // The two confirmations differ in task count because it decides the outcome. With 0 the delete
    // requires the list to be empty and no destination can be chosen; with 3 it does not, and the
    // destination menu can open.
    const ListManagerFlowState confirm0 = at({Stage::ConfirmDelete{.listId = kA, .taskCount = 0}});
    const ListManagerFlowState confirm3 = at({Stage::ConfirmDelete{.listId = kA, .taskCount = 3}});
    const ListManagerFlowState destinationA = at({Stage::Destination{kA}});
    // Takes the state by value, so a row describes its expected result as a change to a copy and
    // the shared base states stay as they are.
    const auto with = [](ListManagerFlowState state, auto change) {
        change(state);
        return state;
    };
    // Events that do not fit the stage leave the state untouched, as when a menu is dismissed
    // during a rename. A missing list is treated in two ways: opening its menu changes nothing,
    // while running an action on it closes the flow. In the destination stage, picking the list
    // being deleted, or picking any once that list has gone, closes without an effect. Menu keys
    // match exactly, so "Delete" is unknown. A name of two spaces is passed on in the effect, not
    // checked here.
    const std::vector<Case> cases{
        {"open menu",
         renameA,
         {Event::OpenMenu{kB}},
         kTwoLists,
         std::nullopt,
         {with(renameA,
               [](auto& s) {
                   // 5 becomes 6, and the menu for B replaces the rename of A that was in
                   // progress.
                   s.menuRequestId = 6;
                   s.stage = {Stage::Menu{kB}};
               }),
          {}}},
        {"open menu of a missing list",
         menuA,
         {Event::OpenMenu{domain::ListId{"x"}}},
         kTwoLists,
         std::nullopt,
         {menuA, {}}},
        {"run rename",
         menuA,
         {Event::RunAction{.listId = kB, .action = ListManagerMenuAction::rename}},
         kTwoLists,
         std::nullopt,
         {with(menuA,
               [](auto& s) {
                   // The event's list wins over the one whose menu was open, and the dialog starts
                   // from that list's current name, "Work". The menu counter stays at 5, as
                   // dialogs count their own openings.
                   s.rename = {.initialValue = "Work", .error = std::nullopt};
                   s.renameDialogRequestId = 1;
                   s.stage = {Stage::Rename{kB}};
               }),
          {}}},
        {"run action of a missing list",
         menuA,
         {Event::RunAction{.listId = domain::ListId{"x"}, .action = ListManagerMenuAction::rename}},
         kTwoLists,
         std::nullopt,
         {idleAfter(menuA), {}}},
        {"delete the only list",
         idle,
         {Event::RunAction{.listId = kA, .action = ListManagerMenuAction::remove}},
         kOneList,
         3,
         {idle, {}}},
        {"delete without a count",
         idle,
         {Event::RunAction{.listId = kA, .action = ListManagerMenuAction::remove}},
         kTwoLists,
         std::nullopt,
         {idle, {}}},
        {"menu select delete",
         menuA,
         {Event::MenuSelect{"delete"}},
         kTwoLists,
         3,
         {with(menuA,
               [](auto& s) {
                   // The count of 3 is stored in the stage, which is why the later delete events
                   // can be run without a task count.
                   s.deleteDialogRequestId = 1;
                   s.stage = {Stage::ConfirmDelete{.listId = kA, .taskCount = 3}};
               }),
          {}}},
        {"menu select unknown key",
         menuA,
         {Event::MenuSelect{"Delete"}},
         kTwoLists,
         3,
         {idleAfter(menuA), {}}},
        {"menu select while renaming",
         renameA,
         {Event::MenuSelect{"rename"}},
         kTwoLists,
         std::nullopt,
         {renameA, {}}},
        {"choose destination",
         destinationA,
         {Event::MenuSelect{"b"}},
         kTwoLists,
         std::nullopt,
         {idleAfter(destinationA),
          Effect{Effect::DeleteAndMove{.listId = kA, .destinationListId = kB}}}},
        {"choose the deleted list",
         destinationA,
         {Event::MenuSelect{"a"}},
         kTwoLists,
         std::nullopt,
         {idleAfter(destinationA), {}}},
        {"deleted list has gone",
         destinationA,
         {Event::MenuSelect{"b"}},
         {{.id = kB, .name = "Work"}},
         std::nullopt,
         {idleAfter(destinationA), {}}},
        {"confirm spaces",
         renameA,
         {Event::RenameConfirm{"  "}},
         kTwoLists,
         std::nullopt,
         {idleAfter(renameA), Effect{Effect::Rename{.listId = kA, .name = "  "}}}},
        {"confirm while idle",
         idle,
         {Event::RenameConfirm{"x"}},
         kTwoLists,
         std::nullopt,
         {idle, {}}},
        {"rejected while idle",
         idle,
         {Event::RenameRejected{.error = "LIST_NAME_REQUIRED", .listId = kA, .value = ""}},
         kTwoLists,
         std::nullopt,
         {with(idle,
               [](auto& s) {
                   // The dialog reopens with the value that was turned down, here an empty one,
                   // instead of the list's name. This happens from idle; with a menu open the
                   // rejection is dropped, so it does not take over what the user is doing.
                   s.rename = {.initialValue = "", .error = "LIST_NAME_REQUIRED"};
                   s.renameDialogRequestId = 1;
                   s.stage = {Stage::Rename{kA}};
               }),
          {}}},
        {"rejected while the menu is open",
         menuA,
         {Event::RenameRejected{.error = "LIST_NAME_REQUIRED", .listId = kA, .value = ""}},
         kTwoLists,
         std::nullopt,
         {menuA, {}}},
        {"dismiss destination",
         destinationA,
         {Event::MenuDismiss{}},
         kTwoLists,
         std::nullopt,
         {idleAfter(destinationA), {}}},
        {"dismiss menu while renaming",
         renameA,
         {Event::MenuDismiss{}},
         kTwoLists,
         std::nullopt,
         {renameA, {}}},
        {"dismiss rename",
         renameA,
         {Event::RenameDismiss{}},
         kTwoLists,
         std::nullopt,
         {idleAfter(renameA), {}}},
        {"confirm empty delete",
         confirm0,
         {Event::DeleteConfirm{}},
         kTwoLists,
         std::nullopt,
         {idleAfter(confirm0),
          Effect{Effect::DeleteWithTasks{.listId = kA, .requireEmpty = true}}}},
        {"confirm delete of tasks",
         confirm3,
         {Event::DeleteConfirm{}},
         kTwoLists,
         std::nullopt,
         {idleAfter(confirm3),
          Effect{Effect::DeleteWithTasks{.listId = kA, .requireEmpty = false}}}},
        {"choose destination of an empty list",
         confirm0,
         {Event::DeleteChooseDestination{}},
         kTwoLists,
         std::nullopt,
         {confirm0, {}}},
        {"choose destination of tasks",
         confirm3,
         {Event::DeleteChooseDestination{}},
         kTwoLists,
         std::nullopt,
         {with(confirm3,
               [](auto& s) {
                   // The destination picker is a menu too and shares its counter, so 5 becomes 6
                   // and A stays recorded as the list to delete.
                   s.menuRequestId = 6;
                   s.stage = {Stage::Destination{kA}};
               }),
          {}}},
        {"cancel delete",
         confirm3,
         {Event::DeleteCancel{}},
         kTwoLists,
         std::nullopt,
         {idleAfter(confirm3), {}}},
        {"cancel while idle", idle, {Event::DeleteCancel{}}, kTwoLists, std::nullopt, {idle, {}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transition(row.state, row.event, row.lists, row.taskCount), row.expected);
    }
}

// Opening the same menu again leaves the stage equal to what it was, so the counter is the one
// sign of a second request: it goes from 1 to 2.
TEST(ListManagerFlowLogicTest, TwoMenuOpeningsRaiseTheCounterTwice) {
    const Event open{Event::OpenMenu{kA}};

    const auto once = transition(ListManagerFlowState::initial(), open, kTwoLists, std::nullopt);
    const auto twice = transition(once.state, open, kTwoLists, std::nullopt);

    EXPECT_EQ(twice.state.menuRequestId, 2);
    EXPECT_EQ(twice.state.stage, (Stage{Stage::Menu{kA}}));
}

// For a list's own menu the title is the list's name; for destinations it is the fixed label, and
// the items are the other lists keyed by id.
TEST(ListManagerFlowLogicTest, MenusFollowTheStage) {
    const ListManagerMenu actionMenu =
        ListManagerFlowLogic::menu({Stage::Menu{kA}}, kOneList, kLabels);
    const ListManagerMenu destinations =
        ListManagerFlowLogic::menu({Stage::Destination{kA}}, kTwoLists, kLabels);
    const ListManagerMenu emptyDestinations =
        ListManagerFlowLogic::menu({Stage::Destination{kA}}, kOneList, kLabels);

    // With a single list the delete item is still shown, but disabled.
    EXPECT_EQ(
        actionMenu,
        (ListManagerMenu{
            .items = {{.key = "rename", .label = "Rename", .destructive = false, .disabled = false},
                      {.key = "delete", .label = "Delete", .destructive = true, .disabled = true}},
            .title = "Inbox"}));
    EXPECT_EQ(destinations,
              (ListManagerMenu{
                  .items = {{.key = "b", .label = "Work", .destructive = false, .disabled = false}},
                  .title = "Move to"}));
    // With nowhere to move to, the title remains, so this result differs from the default menu
    // that stands for no menu.
    EXPECT_EQ(emptyDestinations, (ListManagerMenu{.items = {}, .title = "Move to"}));
    // The last stage names a list that is not among those given, and it yields the default menu
    // just like the stages that have none.
    for (const Stage& stage : {Stage{Stage::Idle{}}, Stage{Stage::Rename{kA}},
                               Stage{Stage::ConfirmDelete{.listId = kA, .taskCount = 2}},
                               Stage{Stage::Menu{domain::ListId{"x"}}}}) {
        EXPECT_EQ(ListManagerFlowLogic::menu(stage, kTwoLists, kLabels), ListManagerMenu{});
    }
}

// Deleting needs a list other than the one being deleted, so an empty collection fails as well.
// Moving the tasks first also needs the confirmation stage: with two lists but a plain menu open
// it is refused.
TEST(ListManagerFlowLogicTest, DeletionNeedsAnotherList) {
    EXPECT_FALSE(ListManagerFlowLogic::canDeleteList(kOneList[0], kOneList));
    EXPECT_FALSE(ListManagerFlowLogic::canDeleteList(kOneList[0], {}));
    EXPECT_TRUE(ListManagerFlowLogic::canDeleteList(kOneList[0], kTwoLists));
    EXPECT_EQ(ListManagerFlowLogic::destinations(kA, kTwoLists),
              std::vector<ListManagerFlowList>{kTwoLists[1]});
    EXPECT_FALSE(ListManagerFlowLogic::canMoveBeforeDeleting(
        {Stage::ConfirmDelete{.listId = kA, .taskCount = 3}}, kOneList));
    EXPECT_TRUE(ListManagerFlowLogic::canMoveBeforeDeleting(
        {Stage::ConfirmDelete{.listId = kA, .taskCount = 3}}, kTwoLists));
    EXPECT_FALSE(ListManagerFlowLogic::canMoveBeforeDeleting({Stage::Menu{kA}}, kTwoLists));
}

}  // namespace
}  // namespace quorla::app_logic
