#include "AppLogic/TaskList/TaskSearchLogic.h"

#include <type_traits>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "Domain/Task/TaskStatus.h"

namespace quorla::app_logic::TaskSearchLogic {
namespace {

using Event = TaskSearchEvent;

TaskSearchTransition unchanged(const TaskSearchState& state) {
    return {.state = state, .effect = std::nullopt};
}

// A new observation of the state's query: the next generation, loading until it reports.
TaskSearchTransition observe(TaskSearchState state) {
    state.generation += 1;  // unsigned: wraps to 0 after the largest value
    state.result = {TaskSearchResultState::Loading{}};
    return {.state = state,
            .effect = TaskSearchEffect{TaskSearchEffect::Observe{state.query, state.generation}}};
}

}  // namespace

TaskSearchTransition transition(const TaskSearchState& state, const TaskSearchEvent& event) {
    return std::visit(
        [&](const auto& payload) -> TaskSearchTransition {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, Event::SetQuery>) {
                if (payload.query == state.query) {
                    return unchanged(state);
                }
                TaskSearchState next = state;
                next.query = payload.query;
                if (state.active) {
                    return observe(std::move(next));
                }
                next.result = {TaskSearchResultState::Loading{}};
                return unchanged(next);
            } else if constexpr (std::is_same_v<Case, Event::Received>) {
                if (!state.active || payload.generation != state.generation) {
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
                next.generation += 1;
                return {.state = next, .effect = TaskSearchEffect{TaskSearchEffect::Unsubscribe{}}};
            } else if constexpr (std::is_same_v<Case, Event::ContextChanged>) {
                return state.active ? observe(state) : unchanged(state);
            } else {
                const bool failed =
                    std::holds_alternative<TaskSearchResultState::Error>(state.result.value);
                return state.active && failed ? observe(state) : unchanged(state);
            }
        },
        event.value);
}

TaskSearchResultState result(const AccountTaskQueryState& state) {
    if (std::holds_alternative<AccountTaskQueryState::Loading>(state.value)) {
        return {TaskSearchResultState::Loading{}};
    }
    if (std::holds_alternative<AccountTaskQueryState::Error>(state.value)) {
        return {TaskSearchResultState::Error{}};
    }
    TaskSearchResultState::Ready ready;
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
