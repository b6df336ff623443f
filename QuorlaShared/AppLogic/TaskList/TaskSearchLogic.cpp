/*
 * Computes each step of the task search as a value: `transition` takes a state and an event and
 * returns the next state with, at most, one effect for a runner to carry out. Its cases return
 * through `unchanged`, which carries no effect, or `observe`, which asks for a new observation
 * under a new generation; only stopping builds its own effect. Reports come back as `Received`
 * events and count only while their tag equals the state's generation. `result` turns account
 * query states into the form those events carry. Nothing is kept between calls, so the caller must
 * pass each returned state into the next one.
 */
#include "AppLogic/TaskList/TaskSearchLogic.h"

#include <iterator>
#include <type_traits>
#include <utility>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "Domain/Task/TaskStatus.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"

namespace quorla::app_logic::TaskSearchLogic {
namespace {

using Event = TaskSearchEvent;

// Also wraps states that were just edited: what stays unchanged is the observation, which runs on
// because no effect is returned.
TaskSearchTransition unchanged(const TaskSearchState& state) {
    return {.state = state, .effect = std::nullopt};
}

// A new observation of the state's query: the next generation, loading until it reports unless
// the results shown are kept.
TaskSearchTransition observe(TaskSearchState state, bool keepsResults = false) {
    state.generation += 1;  // unsigned: wraps to 0 after the largest value
    if (!keepsResults) {
        state.result = {TaskSearchResultState::Loading{}};
    }
    // The effect repeats the generation just stored in the state, so reports of this observation
    // match it and reports with the former number do not.
    return {.state = state,
            .effect = TaskSearchEffect{
                TaskSearchEffect::Observe{state.query, state.generation, state.pages}}};
}

}  // namespace

TaskSearchTransition transition(const TaskSearchState& state, const TaskSearchEvent& event) {
    return std::visit(
        [&](const auto& payload) -> TaskSearchTransition {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, Event::SetQuery>) {
                // Setting the same text again does not restart the search, even after an error;
                // that takes `Retry`.
                if (payload.query == state.query) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.query = payload.query;
                next.pages = 1;
                if (state.active) {
                    return observe(std::move(next));
                }
                // The generation can stay as it is here: reports are ignored while inactive, and
                // the next `Start` advances it.
                next.result = {TaskSearchResultState::Loading{}};
                return unchanged(next);
            } else if constexpr (std::is_same_v<Case, Event::Received>) {
                // Example: `Start` at generation 0 observes with tag 1 and a changed query with
                // tag 2; a late report tagged 1 is then dropped.
                if (!state.active || payload.generation != state.generation) {
                    return unchanged(state);
                }
                // A query re-reading reports loading first; the results shown stay meanwhile.
                const bool loading =
                    std::holds_alternative<TaskSearchResultState::Loading>(payload.result.value);
                if (loading &&
                    std::holds_alternative<TaskSearchResultState::Ready>(state.result.value)) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.result = payload.result;
                return unchanged(next);
            } else if constexpr (std::is_same_v<Case, Event::Start>) {
                if (state.active) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.active = true;
                return observe(std::move(next));
            } else if constexpr (std::is_same_v<Case, Event::Stop>) {
                if (!state.active) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.active = false;
                // From generation 5, stopping gives 6 and starting again 7, so a late report
                // tagged 5 is refused after the restart too.
                next.generation += 1;
                return {.state = next, .effect = TaskSearchEffect{TaskSearchEffect::Unsubscribe{}}};
            } else if constexpr (std::is_same_v<Case, Event::ContextChanged>) {
                if (!state.active) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.pages = 1;
                return observe(std::move(next));
            } else if constexpr (std::is_same_v<Case, Event::ShowMore>) {
                // Asking repeatedly is harmless: once `pages` is 2, a single page of results no
                // longer passes this test, so further requests are ignored until the longer
                // results arrive.
                if (!moreToShow(state)) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.pages += 1;
                return observe(std::move(next), true);
            } else {
                // Only `Retry` is left for this branch; an event type added to the variant without
                // its own case would also be handled as a retry.
                const bool failed =
                    std::holds_alternative<TaskSearchResultState::Error>(state.result.value);
                return state.active && failed ? observe(state) : unchanged(state);
            }
        },
        event.value);
}

// The cheap tests come first, so the query is normalised only when the search is active and the
// results fill the observed pages.
bool moreToShow(const TaskSearchState& state) {
    const auto* ready = std::get_if<TaskSearchResultState::Ready>(&state.result.value);
    return state.active && ready != nullptr &&
           std::ssize(ready->results) >= state.pages * local_db::kLocalTaskSearchPageSize &&
           local_db::localTaskSearchReadsInPages(
               local_db::normalizeLocalTaskSearchText(state.query));
}

TaskSearchResultState result(const AccountTaskQueryState& state) {
    if (std::holds_alternative<AccountTaskQueryState::Loading>(state.value)) {
        return {TaskSearchResultState::Loading{}};
    }
    if (std::holds_alternative<AccountTaskQueryState::Error>(state.value)) {
        return {TaskSearchResultState::Error{}};
    }
    TaskSearchResultState::Ready ready;
    // Loading and error have returned by now; std::get would throw for any alternative other than
    // `Ready`.
    for (const domain::Task& task : std::get<AccountTaskQueryState::Ready>(state.value).tasks) {
        ready.results.push_back({.id = task.id.value,
                                 .listId = task.listId.value,
                                 .title = task.title.value,
                                 .note = task.note ? task.note->value : std::string(),
                                 .completed = task.status == domain::TaskStatus::completed});
    }
    return {std::move(ready)};
}

}  // namespace quorla::app_logic::TaskSearchLogic
