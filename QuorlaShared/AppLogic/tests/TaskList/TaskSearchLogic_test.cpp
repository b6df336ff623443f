/*
 * Checks the task search as a pure state machine: transition takes a state and an event and
 * returns the next state with at most one effect for the caller to carry out. An Observe effect
 * carries the query and a generation, and a result is accepted only while the search is active and
 * its generation is still the current one. Starting, stopping or replacing an observation raises
 * the generation, which is how late results of an earlier one are told apart. The tables compare
 * whole states, so a field changed by accident fails too.
 */
#include "AppLogic/TaskList/TaskSearchLogic.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace task_search_logic_test {

using Event = TaskSearchEvent;
using Effect = TaskSearchEffect;
using TaskSearchLogic::transition;

const TaskSearchResultState kLoading{TaskSearchResultState::Loading{}};
const TaskSearchResultState kError{TaskSearchResultState::Error{}};
const TaskSearchResultState kFound{
    TaskSearchResultState::Ready{{{"t-1", "l-1", "Buy milk", "", false}}}};

// Leaves the page count at its default, which stands for one page. Tests about paging set it
// afterwards.
TaskSearchState searchState(std::string query, TaskSearchResultState result,
                            std::uint64_t generation, bool active) {
    return {.query = std::move(query),
            .result = std::move(result),
            .generation = generation,
            .active = active};
}

// The expected effect of a fresh observation, again with the page count left at its default.
std::optional<Effect> observe(std::string query, std::uint64_t generation) {
    return Effect{Effect::Observe{std::move(query), generation}};
}

// One step of the machine. An effect of nullopt means that the caller must do nothing, which is
// checked as strictly as the state.
struct TransitionCase {
    const char* name;
    TaskSearchState state;
    Event event;
    TaskSearchState expected;
    std::optional<Effect> effect;
};

void expectTransitions(const std::vector<TransitionCase>& cases) {
    for (const TransitionCase& row : cases) {
        SCOPED_TRACE(row.name);

        const auto result = transition(row.state, row.event);

        EXPECT_EQ(result.state, row.expected);
        EXPECT_EQ(result.effect, row.effect);
    }
}

TEST(TaskSearchLogicTest, TransitionTable) {
    // Both base states are at generation 4, so a 5 in an expected state means that the step
    // replaced or ended an observation.
    const auto activeReady = searchState("mi", kFound, 4, true);
    const auto inactiveReady = searchState("mi", kFound, 4, false);
    // While inactive, a new query is stored with a loading result but starts nothing, so the
    // generation stays 4 until Start. Stop raises it as well, although it observes nothing new, so
    // that an answer already on its way no longer matches. Retry acts only on an error in an
    // active search. At the largest 64-bit value the unsigned counter goes on at 0.
    const std::vector<TransitionCase> cases{
        {"same query while active",
         activeReady,
         {Event::SetQuery{"mi"}},
         activeReady,
         std::nullopt},
        {"new query while active",
         activeReady,
         {Event::SetQuery{"mil"}},
         searchState("mil", kLoading, 5, true),
         observe("mil", 5)},
        {"new query while inactive",
         inactiveReady,
         {Event::SetQuery{"mil"}},
         searchState("mil", kLoading, 4, false),
         std::nullopt},
        {"same query while inactive",
         inactiveReady,
         {Event::SetQuery{"mi"}},
         inactiveReady,
         std::nullopt},
        {"query compared byte for byte",
         activeReady,
         {Event::SetQuery{"Mi"}},
         searchState("Mi", kLoading, 5, true),
         observe("Mi", 5)},
        {"received at the generation",
         searchState("mi", kLoading, 4, true),
         {Event::Received{4, kFound}},
         activeReady,
         std::nullopt},
        {"received from an older generation",
         searchState("mi", kLoading, 4, true),
         {Event::Received{3, kFound}},
         searchState("mi", kLoading, 4, true),
         std::nullopt},
        {"received while inactive",
         searchState("mi", kLoading, 4, false),
         {Event::Received{4, kFound}},
         searchState("mi", kLoading, 4, false),
         std::nullopt},
        {"start",
         inactiveReady,
         {Event::Start{}},
         searchState("mi", kLoading, 5, true),
         observe("mi", 5)},
        {"start while active", activeReady, {Event::Start{}}, activeReady, std::nullopt},
        {"stop keeps the result",
         activeReady,
         {Event::Stop{}},
         searchState("mi", kFound, 5, false),
         Effect{Effect::Unsubscribe{}}},
        {"stop while inactive", inactiveReady, {Event::Stop{}}, inactiveReady, std::nullopt},
        {"context changed",
         activeReady,
         {Event::ContextChanged{}},
         searchState("mi", kLoading, 5, true),
         observe("mi", 5)},
        {"context changed while inactive",
         inactiveReady,
         {Event::ContextChanged{}},
         inactiveReady,
         std::nullopt},
        {"retry after an error",
         searchState("mi", kError, 4, true),
         {Event::Retry{}},
         searchState("mi", kLoading, 5, true),
         observe("mi", 5)},
        {"retry while loading",
         searchState("mi", kLoading, 4, true),
         {Event::Retry{}},
         searchState("mi", kLoading, 4, true),
         std::nullopt},
        {"retry while ready", activeReady, {Event::Retry{}}, activeReady, std::nullopt},
        {"retry while inactive after an error",
         searchState("mi", kError, 4, false),
         {Event::Retry{}},
         searchState("mi", kError, 4, false),
         std::nullopt},
        {"the generation wraps",
         searchState("", kLoading, std::numeric_limits<std::uint64_t>::max(), false),
         {Event::Start{}},
         searchState("", kLoading, 0, true),
         observe("", 0)},
        {"stop wraps too",
         searchState("", kFound, std::numeric_limits<std::uint64_t>::max(), true),
         {Event::Stop{}},
         searchState("", kFound, 0, false),
         Effect{Effect::Unsubscribe{}}},
    };
    expectTransitions(cases);
}

// Results that fill every page observed of a short query ask for one page more, keeping the rows
// shown meanwhile; a new query or context starts again at one page.
TEST(TaskSearchLogicTest, ShowMoreObservesAPageMoreOnlyWhenThePagesAreFull) {
    // Builds a ready result with the given number of rows. The ids differ, the other fields do not
    // matter to paging.
    const auto rows = [](std::size_t count) {
        TaskSearchResultState::Ready ready;
        for (std::size_t index = 0; index < count; ++index) {
            ready.results.push_back({"t-" + std::to_string(index), "l-1", "Milk", "", false});
        }
        return TaskSearchResultState{ready};
    };
    const auto paged = [](std::string query, TaskSearchResultState result, std::uint64_t generation,
                          bool active, std::int64_t pages) {
        auto state = searchState(std::move(query), std::move(result), generation, active);
        state.pages = pages;
        return state;
    };
    // A page holds 100 rows, and more are observed only when the rows number 100 times the pages.
    // 199 rows on two pages fall short, so there is nothing more to fetch. After one ShowMore
    // there are two pages but still 100 rows, so asking again does nothing until the longer read
    // has answered. The padded full-width query counts as two letters but is passed on as typed. A
    // loading result for the longer read leaves the rows in place, whereas Retry shows loading and
    // keeps its three pages.
    const std::vector<TransitionCase> cases{
        {"one full page",
         paged("m", rows(100), 4, true, 1),
         {Event::ShowMore{}},
         paged("m", rows(100), 5, true, 2),
         Effect{Effect::Observe{"m", 5, 2}}},
        {"two full pages of a folded two-letter query",
         paged(" ＭＩ ", rows(200), 4, true, 2),
         {Event::ShowMore{}},
         paged(" ＭＩ ", rows(200), 5, true, 3),
         Effect{Effect::Observe{" ＭＩ ", 5, 3}}},
        {"the last page is short",
         paged("m", rows(199), 4, true, 2),
         {Event::ShowMore{}},
         paged("m", rows(199), 4, true, 2),
         std::nullopt},
        {"asked again before the next page answers",
         paged("m", rows(100), 5, true, 2),
         {Event::ShowMore{}},
         paged("m", rows(100), 5, true, 2),
         std::nullopt},
        {"a query of three letters has every match",
         paged("mil", rows(100), 4, true, 1),
         {Event::ShowMore{}},
         paged("mil", rows(100), 4, true, 1),
         std::nullopt},
        {"while loading",
         paged("m", kLoading, 4, true, 1),
         {Event::ShowMore{}},
         paged("m", kLoading, 4, true, 1),
         std::nullopt},
        {"while inactive",
         paged("m", rows(100), 4, false, 1),
         {Event::ShowMore{}},
         paged("m", rows(100), 4, false, 1),
         std::nullopt},
        {"a new query starts at one page",
         paged("m", rows(300), 4, true, 3),
         {Event::SetQuery{"n"}},
         paged("n", kLoading, 5, true, 1),
         observe("n", 5)},
        {"a new context starts at one page",
         paged("m", rows(300), 4, true, 3),
         {Event::ContextChanged{}},
         paged("m", kLoading, 5, true, 1),
         observe("m", 5)},
        {"the longer read's loading keeps the rows shown",
         paged("m", rows(100), 5, true, 2),
         {Event::Received{5, kLoading}},
         paged("m", rows(100), 5, true, 2),
         std::nullopt},
        {"a retry keeps the pages",
         paged("m", kError, 4, true, 3),
         {Event::Retry{}},
         paged("m", kLoading, 5, true, 3),
         Effect{Effect::Observe{"m", 5, 3}}},
    };
    expectTransitions(cases);
}

// The generation starts at 0: Start makes it 1, "mi" observes at 2 and "mil" at 3.
TEST(TaskSearchLogicTest, ALateStateOfAReplacedObservationIsDropped) {
    const auto started = transition(TaskSearchState{}, {Event::Start{}}).state;
    const auto first = transition(started, {Event::SetQuery{"mi"}});
    const auto second = transition(first.state, {Event::SetQuery{"mil"}});

    // Generation 2 belongs to the replaced "mi" observation and is dropped. Generation 3 is the
    // current one, so its error is taken over.
    const auto late = transition(second.state, {Event::Received{2, kFound}});
    const auto current = transition(late.state, {Event::Received{3, kError}});

    EXPECT_EQ(first.effect, observe("mi", 2));
    EXPECT_EQ(second.effect, observe("mil", 3));
    EXPECT_EQ(late.state, second.state);
    EXPECT_EQ(current.state.result, kError);
}

TEST(TaskSearchLogicTest, StopThenStartShowsLoadingAndDropsTheStoppedObservation) {
    const auto ready = searchState("mi", kFound, 7, true);

    // Stop moves the generation from 7 to 8, so the error sent for 7 changes nothing, and Start
    // goes on to 9. The rows kept by Stop are replaced by loading on the restart.
    const auto stopped = transition(ready, {Event::Stop{}}).state;
    const auto lateAfterStop = transition(stopped, {Event::Received{7, kError}}).state;
    const auto restarted = transition(lateAfterStop, {Event::Start{}});

    EXPECT_EQ(lateAfterStop, stopped);
    EXPECT_EQ(restarted.state, searchState("mi", kLoading, 9, true));
    EXPECT_EQ(restarted.effect, observe("mi", 9));
}

TEST(TaskSearchLogicTest, ResultMapsTasksInOrder) {
    domain::Task withNote = domain::testing::fullTask();
    // The fixtures need different ids so that the expected order of the mapped rows is visible.
    withNote.id = domain::TaskId{"t-2"};
    domain::Task withoutNote = domain::testing::minimalTask();

    const auto mapped = TaskSearchLogic::result(
        AccountTaskQueryState{AccountTaskQueryState::Ready{{withNote, withoutNote}}});

    // The rows keep the order of the tasks, here "t-2" before "t-1". A task without a note gets an
    // empty text instead of a missing value.
    EXPECT_EQ(
        mapped,
        (TaskSearchResultState{TaskSearchResultState::Ready{
            {{"t-2", "l-1", "Buy milk", "note", true}, {"t-1", "l-1", "Buy milk", "", false}}}}));
    EXPECT_EQ(TaskSearchLogic::result(AccountTaskQueryState{AccountTaskQueryState::Loading{}}),
              kLoading);
    EXPECT_EQ(TaskSearchLogic::result(AccountTaskQueryState{AccountTaskQueryState::Error{}}),
              kError);
    // A query that found nothing is ready with no rows, which stays distinct from loading and
    // error.
    EXPECT_EQ(TaskSearchLogic::result(AccountTaskQueryState{AccountTaskQueryState::Ready{}}),
              (TaskSearchResultState{TaskSearchResultState::Ready{}}));
}

}  // namespace task_search_logic_test
}  // namespace quorla::app_logic
