// The task search as a state machine: each event gives the next state and at most one effect
// (observe a query, or stop observing); generations make a replaced observation's late states
// harmless.
#pragma once

#include "AppLogic/TaskList/TaskSearch.h"

namespace quorla::app_logic {

// Defined with the live task queries (AccountData); only read here.
struct AccountTaskQueryState;

}  // namespace quorla::app_logic

namespace quorla::app_logic::TaskSearchLogic {

// The next state. No event is refused: one that does not apply leaves the state unchanged with no
// effect. While active, a changed query, `contextChanged` and `retry` after an error observe anew
// (generation + 1, `loading`); `received` counts only at the current generation, a `loading` one
// keeping ready results shown; `stop` advances
// the generation and keeps the last result. While inactive a changed query is remembered (showing
// `loading`) for the next `start`. Queries compare byte for byte. A new query or context starts
// again at one page; `showMore`, when `moreToShow`, observes one page more and keeps the results
// shown until the longer ones arrive.
[[nodiscard]] TaskSearchTransition transition(const TaskSearchState& state,
                                              const TaskSearchEvent& event);

// Whether the results shown fill every page observed of a query that reads in pages, so that a
// next page may hold more.
[[nodiscard]] bool moreToShow(const TaskSearchState& state);

// The query state as search rows, tasks in the same order.
[[nodiscard]] TaskSearchResultState result(const AccountTaskQueryState& state);

}  // namespace quorla::app_logic::TaskSearchLogic
