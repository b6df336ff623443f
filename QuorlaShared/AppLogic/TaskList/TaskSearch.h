// The values of the task search: found rows, the search state, the events fed to its machine and
// the effects it asks its runner for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorla::app_logic {

// One found task; `note` is empty when the task has none.
struct TaskSearchResult {
    std::string id;
    std::string listId;
    std::string title;
    std::string note;
    bool completed = false;

    bool operator==(const TaskSearchResult&) const = default;
};

struct TaskSearchResultState {
    struct Ready {
        std::vector<TaskSearchResult> results;
        bool operator==(const Ready&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Error {
        bool operator==(const Error&) const = default;
    };

    std::variant<Ready, Loading, Error> value = Loading{};

    bool operator==(const TaskSearchResultState&) const = default;
};

// `generation` tags the current observation and wraps after its largest value; `active` while the
// search observes; `pages` of a query that reads in pages are observed. The initial state has an
// empty query, `loading`, generation 0, inactive, one page.
struct TaskSearchState {
    std::string query;
    TaskSearchResultState result;
    std::uint64_t generation = 0;
    bool active = false;
    std::int64_t pages = 1;

    bool operator==(const TaskSearchState&) const = default;
};

struct TaskSearchEvent {
    struct SetQuery {
        std::string query;
        bool operator==(const SetQuery&) const = default;
    };
    // A state reported by the observation tagged `generation`.
    struct Received {
        std::uint64_t generation = 0;
        TaskSearchResultState result;
        bool operator==(const Received&) const = default;
    };
    struct Start {
        bool operator==(const Start&) const = default;
    };
    struct Stop {
        bool operator==(const Stop&) const = default;
    };
    // The account data behind the search changed.
    struct ContextChanged {
        bool operator==(const ContextChanged&) const = default;
    };
    struct Retry {
        bool operator==(const Retry&) const = default;
    };
    // The screen shows nearly all the results and wants the next page.
    struct ShowMore {
        bool operator==(const ShowMore&) const = default;
    };

    std::variant<SetQuery, Received, Start, Stop, ContextChanged, Retry, ShowMore> value;

    bool operator==(const TaskSearchEvent&) const = default;
};

// What the runner does: every effect first ends the current observation; `Observe` then observes
// the first `pages` pages of `query` and tags its states with `generation`.
struct TaskSearchEffect {
    struct Observe {
        std::string query;
        std::uint64_t generation = 0;
        std::int64_t pages = 1;
        bool operator==(const Observe&) const = default;
    };
    struct Unsubscribe {
        bool operator==(const Unsubscribe&) const = default;
    };

    std::variant<Observe, Unsubscribe> value;

    bool operator==(const TaskSearchEffect&) const = default;
};

struct TaskSearchTransition {
    TaskSearchState state;
    std::optional<TaskSearchEffect> effect;

    bool operator==(const TaskSearchTransition&) const = default;
};

}  // namespace quorla::app_logic
