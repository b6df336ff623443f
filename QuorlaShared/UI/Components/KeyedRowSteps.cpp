/*
 * Works out the steps from one keyed list to another by applying them to a working copy, `rows`,
 * as it records them. The order is fixed: removals leave only kept rows, moves put these in the
 * new order, and insertions fill the gaps. From a, b, c, d to d, a, x, c: remove row 1, move row 2
 * to 0, insert one row at 2.
 */
#include "UI/Components/KeyedRowSteps.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorla::ui {
namespace {

using Places = std::unordered_map<std::string, std::size_t>;

// Each key's place, or none when a key repeats.
std::optional<Places> placesOf(const std::vector<std::string>& keys) {
    Places places;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (!places.emplace(keys[at], at).second) {
            return std::nullopt;
        }
    }
    return places;
}

// Searched afresh each time because moves shift the rows. `key` must be in `rows`: a missing one
// would give `rows.size()`.
std::size_t indexOf(const std::vector<std::string>& rows, const std::string& key) {
    return static_cast<std::size_t>(std::ranges::find(rows, key) - rows.begin());
}

std::ptrdiff_t offset(std::size_t index) {
    return static_cast<std::ptrdiff_t>(index);
}

void removeMissing(std::vector<std::string>& rows, const Places& next,
                   std::vector<KeyedRowStep>& steps) {
    // Going from the end, a removal leaves the numbers of the rows still to be looked at
    // unchanged. For a, x, y, b with x and y gone, one step results: first 1, count 2.
    for (std::size_t end = rows.size(); end > 0;) {
        if (next.contains(rows[end - 1])) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && !next.contains(rows[first - 1])) {
            --first;
        }
        steps.push_back({.kind = KeyedRowStep::Kind::remove, .first = first, .count = end - first});
        rows.erase(rows.begin() + offset(first), rows.begin() + offset(end));
        end = first;
    }
}

// False, with nothing moved, when more than `mostMoves` rows would move.
bool moveKept(std::vector<std::string>& rows, const std::vector<std::string>& next,
              const Places& nextPlaces, std::size_t mostMoves, std::vector<KeyedRowStep>& steps) {
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    for (const std::string& row : rows) {
        // `at` throws for a key missing from the new list, so removeMissing must have run first.
        order.push_back(nextPlaces.at(row));
    }
    const std::vector<bool> stays = longestIncreasingRun(order);
    if (static_cast<std::size_t>(std::ranges::count(stays, false)) > mostMoves) {
        return false;
    }
    std::unordered_set<std::string> settled;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (stays[at]) {
            settled.insert(rows[at]);
        }
    }
    const std::unordered_set<std::string> kept(rows.begin(), rows.end());
    // In the new order, each moving row goes just after the settled row before it; the settled
    // rows are then in the new order among themselves.
    const std::string* before = nullptr;
    for (const std::string& key : next) {
        if (!kept.contains(key)) {
            continue;
        }
        if (!settled.contains(key)) {
            const std::size_t from = indexOf(rows, key);
            const std::size_t destination = before == nullptr ? 0 : indexOf(rows, *before) + 1;
            // `destination` is never `from + 1`, as the row before it is another one. With
            // equality skipped too, no step is a move that changes nothing, which `beginMoveRows`
            // refuses.
            if (from != destination) {
                steps.push_back({.kind = KeyedRowStep::Kind::move,
                                 .first = from,
                                 .count = 1,
                                 .destination = destination});
                rows.erase(rows.begin() + offset(from));
                // `destination` was numbered before the erase: moving row 0 to 3 in a, b, c
                // inserts at 2 and gives b, c, a.
                rows.insert(
                    rows.begin() + offset(from < destination ? destination - 1 : destination), key);
            }
            settled.insert(key);
        }
        before = &key;
    }
    return true;
}

void insertNew(std::vector<std::string>& rows, const std::vector<std::string>& next,
               const Places& shownPlaces, std::vector<KeyedRowStep>& steps) {
    // The kept rows are in the new order: a row that differs from the new list's starts a run of
    // new ones.
    for (std::size_t at = 0; at < next.size();) {
        if (at < rows.size() && rows[at] == next[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        // With the kept rows in the new order, `next[at]` is a new key here, so `end` moves on by
        // at least one. A kept row out of order would leave `end` at `at`, and the loop would
        // never finish.
        while (end < next.size() && !shownPlaces.contains(next[end])) {
            ++end;
        }
        steps.push_back(
            {.kind = KeyedRowStep::Kind::insert, .first = at, .count = end - at, .from = at});
        rows.insert(rows.begin() + offset(at), next.begin() + offset(at),
                    next.begin() + offset(end));
        at = end;
    }
}

}  // namespace

std::optional<std::vector<KeyedRowStep>> keyedRowSteps(const std::vector<std::string>& shown,
                                                       const std::vector<std::string>& next,
                                                       std::size_t mostMoves) {
    const auto shownPlaces = placesOf(shown);
    const auto nextPlaces = placesOf(next);
    if (!shownPlaces || !nextPlaces) {
        return std::nullopt;
    }
    std::vector<KeyedRowStep> steps;
    std::vector<std::string> rows = shown;
    removeMissing(rows, *nextPlaces, steps);
    // The removals already recorded are dropped with the rest: a caller gets a whole list of steps
    // or none.
    if (!moveKept(rows, next, *nextPlaces, mostMoves, steps)) {
        return std::nullopt;
    }
    insertNew(rows, next, *shownPlaces, steps);
    return steps;
}

std::vector<bool> longestIncreasingRun(const std::vector<std::size_t>& order) {
    // Patience sorting: `tails[length - 1]` is the index ending the increasing run of that length
    // whose last value is smallest.
    std::vector<std::size_t> tails;
    std::vector<std::ptrdiff_t> previous(order.size(), -1);
    for (std::size_t at = 0; at < order.size(); ++at) {
        // `tails` is sorted by the values it points to. An equal value replaces its match rather
        // than extending the run, which keeps runs strictly increasing.
        const auto place = std::ranges::lower_bound(
            tails, order[at], {}, [&](std::size_t index) { return order[index]; });
        if (place != tails.begin()) {
            previous[at] = offset(*(place - 1));
        }
        if (place == tails.end()) {
            tails.push_back(at);
        } else {
            *place = at;
        }
    }
    std::vector<bool> chosen(order.size(), false);
    // Follows the links back from the end of the longest run. For 2, 0, 1, `tails` ends as 1, 2
    // and `previous[2]` is 1, so the last two are chosen.
    for (std::ptrdiff_t at = tails.empty() ? -1 : offset(tails.back()); at >= 0;
         at = previous[static_cast<std::size_t>(at)]) {
        chosen[static_cast<std::size_t>(at)] = true;
    }
    return chosen;
}

}  // namespace quorla::ui
