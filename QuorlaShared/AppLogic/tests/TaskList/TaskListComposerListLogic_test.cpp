/*
 * Checks which list a new task goes into, given the open tab, a list picked by hand, the lists on
 * offer and a remembered list. The tab and the pick travel together in one state: selectTab and
 * selectList produce the next state, destination turns it into a list, and rememberedTodayListID
 * extracts the pick worth keeping for a later visit to Today. Lists are given out of display order
 * on purpose, so that a result taken from array order shows up as a failure.
 */
#include "AppLogic/TaskList/TaskListComposerListLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

using TaskListComposerListLogic::destination;

// The name repeats the id, while the order key is separate, so a row can set display order
// independently of both id and array position.
domain::List composerList(const std::string& id, const std::string& orderKey) {
    return {.id = domain::ListId{id},
            .name = domain::ListName{id},
            .orderKey = domain::OrderKey{orderKey},
            .workspaceId = domain::WorkspaceId{"w"}};
}

// Reduces a list to its id, so a failure prints a short text; no list stays nullopt and cannot be
// mistaken for an empty id.
std::optional<std::string> listIdOf(const std::optional<domain::List>& list) {
    if (!list) {
        return std::nullopt;
    }
    return list->id.value;
}

const TaskListRoute::Selection kTodayTab = TaskListRoute::Today{};
const TaskListRoute::Selection kFirstListTab = TaskListRoute::FirstList{};

TEST(TaskListComposerListLogicTest, Destination) {
    // Given as B, A, C; in display order A, B, C.
    const std::vector<domain::List> lists{composerList("B", "b"), composerList("A", "a"),
                                          composerList("C", "c")};
    // Stands for the lists on offer while the full set still holds C, which separates a list that
    // exists from one that can be chosen.
    const std::vector<domain::List> withoutC{composerList("B", "b"), composerList("A", "a")};
    struct Case {
        const char* name;
        TaskListComposerListState state;
        std::vector<domain::List> available;
        std::optional<domain::ListId> remembered;
        std::optional<std::string> expected;
    };
    // A remembered list or a pick that is not on offer falls back to the first list by order key,
    // here A with "a", although B comes first in the array. The tab of a deleted list has no such
    // fallback and gives no destination.
    const std::vector<Case> cases{
        {"Today, remembered list gone", {.tab = kTodayTab}, withoutC, domain::ListId{"C"}, "A"},
        {"Today, remembered list there", {.tab = kTodayTab}, lists, domain::ListId{"C"}, "C"},
        {"Today, nothing remembered", {.tab = kTodayTab}, lists, std::nullopt, "A"},
        {"Today, no lists", {.tab = kTodayTab}, {}, std::nullopt, std::nullopt},
        {"first list in display order", {.tab = kFirstListTab}, lists, std::nullopt, "A"},
        {"a list tab", {.tab = TaskListRoute::List{"C"}}, lists, std::nullopt, "C"},
        {"a deleted list's tab",
         {.tab = TaskListRoute::List{"X"}},
         lists,
         std::nullopt,
         std::nullopt},
        {"an available pick",
         {.tab = kFirstListTab, .selectedListID = domain::ListId{"B"}},
         lists,
         std::nullopt,
         "B"},
        {"a pick that is no longer available",
         {.tab = kFirstListTab, .selectedListID = domain::ListId{"C"}},
         withoutC,
         std::nullopt,
         "A"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(listIdOf(destination(row.state, lists, row.available, row.remembered)),
                  row.expected);
    }
}

TEST(TaskListComposerListLogicTest, TabsAndPicks) {
    const std::vector<domain::List> available{composerList("A", "a")};
    const TaskListComposerListState todayWithA{.tab = kTodayTab,
                                               .selectedListID = domain::ListId{"A"}};

    // Selecting the tab that is already open keeps the pick; moving to another tab drops it.
    EXPECT_EQ(TaskListComposerListLogic::selectTab(kTodayTab, todayWithA), todayWithA);
    EXPECT_EQ(TaskListComposerListLogic::selectTab(kFirstListTab, todayWithA),
              (TaskListComposerListState{.tab = kFirstListTab}));
    // Two list tabs with different ids count as different tabs, so the pick is dropped even though
    // it names the very list being opened.
    EXPECT_EQ(TaskListComposerListLogic::selectTab(
                  TaskListRoute::List{"A"},
                  {.tab = TaskListRoute::List{"B"}, .selectedListID = domain::ListId{"A"}}),
              (TaskListComposerListState{.tab = TaskListRoute::List{"A"}}));
    EXPECT_EQ(TaskListComposerListLogic::selectList(domain::ListId{"X"}, todayWithA, available),
              todayWithA);
    EXPECT_EQ(
        TaskListComposerListLogic::selectList(domain::ListId{"A"}, {.tab = kFirstListTab},
                                              available),
        (TaskListComposerListState{.tab = kFirstListTab, .selectedListID = domain::ListId{"A"}}));
    EXPECT_EQ(TaskListComposerListLogic::rememberedTodayListID(todayWithA), domain::ListId{"A"});
    // The same pick made outside Today is not remembered.
    EXPECT_EQ(TaskListComposerListLogic::rememberedTodayListID(
                  {.tab = kFirstListTab, .selectedListID = domain::ListId{"A"}}),
              std::nullopt);
}

TEST(TaskListComposerListLogicTest, SelectedListTakesTheFirstRememberedInArrayOrder) {
    const std::vector<domain::List> twice{composerList("R", "z"), composerList("A", "a"),
                                          composerList("R", "b")};

    // With R present twice, the remembered id takes the copy that comes first in the array, key
    // "z", not the one that sorts first, key "b". Without a remembered id the order key decides,
    // and A wins with "a".
    EXPECT_EQ(TaskListComposerListLogic::selectedList(twice, domain::ListId{"R"})->orderKey,
              domain::OrderKey{"z"});
    EXPECT_EQ(listIdOf(TaskListComposerListLogic::selectedList(twice, std::nullopt)), "A");
    EXPECT_EQ(TaskListComposerListLogic::selectedList({}, domain::ListId{"R"}), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
