// The row removals, moves and insertions that turn a list model's rows into new ones, matched by
// key, so that a view keeps the rows (and the place) that stay.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quorla::ui {

// One step, applied to the rows as the steps before it left them, in a list model's terms:
// `remove` takes out rows [first, first + count); `move` takes row `first` to just before row
// `destination` (numbered before the move, as `beginMoveRows` numbers it); `insert` puts the
// `count` new rows from `from` in the new list at row `first`.
struct KeyedRowStep {
    enum class Kind { remove, move, insert };

    Kind kind = Kind::remove;
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t destination = 0;
    std::size_t from = 0;

    bool operator==(const KeyedRowStep&) const = default;
};

// The steps from `shown` to `next`: the rows missing from `next` removed in runs from the end, the
// longest run of kept rows already in order left in place and every other kept row moved once,
// then each run of new rows inserted at its place. Empty when the keys are the same; none when
// either list repeats a key (the rows cannot be told apart) or more than `mostMoves` rows would
// move, which is told before any move is worked out (each costs a pass over the rows).
[[nodiscard]] std::optional<std::vector<KeyedRowStep>> keyedRowSteps(
    const std::vector<std::string>& shown, const std::vector<std::string>& next,
    std::size_t mostMoves = std::numeric_limits<std::size_t>::max());

// Which of `order` belong to one of its longest strictly increasing runs (not necessarily
// adjacent): the kept rows that need not move, given their places in the new list.
[[nodiscard]] std::vector<bool> longestIncreasingRun(const std::vector<std::size_t>& order);

}  // namespace quorla::ui
