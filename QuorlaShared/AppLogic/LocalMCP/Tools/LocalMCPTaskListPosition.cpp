/*
 * Merges two reads of one list, the places and the open tasks, into a single run of steps, and
 * turns the point reached into JSON and back. A place whose task is not open yields that task; a
 * place whose task is open yields the next task of the open read instead. Each read has its own
 * key in the position, so a later walk can continue both. The encoder and decoder must agree on
 * the form of these keys.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPTaskListPosition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "Domain/List/OrderKey.h"

namespace quorla::app_logic {
namespace {

// Integers a JSON number holds exactly.
constexpr double kExactIntegerBound = 9007199254740992.0;
constexpr double kNanosecondsPerSecond = 1e9;

// The pin is cleared because places are encoded without one; a position thus equals what decoding
// its JSON gives back.
LocalMCPTaskKey placeOf(const domain::Task& task) {
    LocalMCPTaskKey key = local_db::listTaskKey(task);
    key.pinnedAt = std::nullopt;
    return key;
}

// Gives null for no key, two members without a pin and four with one: key "a1", id "t7" and a pin
// at 50 s and 3 ns become `["a1","t7",50,3]`.
LocalMCPJSON encodedKey(const std::optional<LocalMCPTaskKey>& key, bool withPin) {
    if (!key) {
        return nullptr;
    }
    LocalMCPJSONArray members{key->orderKey.value, key->id.value};
    if (withPin && key->pinnedAt) {
        members.emplace_back(static_cast<double>(key->pinnedAt->seconds));
        members.emplace_back(static_cast<double>(key->pinnedAt->nanoseconds));
    }
    return members;
}

// `low` is included and `high` is not: for 0 to 1e9, 999999999 passes, while 1e9 and 1.5 are
// refused. The range is checked before the cast, which is undefined for values that do not fit.
std::optional<std::int64_t> integer(const LocalMCPJSON& json, double low, double high) {
    const std::optional<double> number = json.number();
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number < low ||
        *number >= high) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

// Whether `json` reads as a key (the pin only when `withPin`), stored in `key`.
bool decodedKey(const LocalMCPJSON* json, bool withPin, std::optional<LocalMCPTaskKey>& key) {
    if (json == nullptr) {
        return false;
    }
    // Null is a valid "no key yet" and leaves `key` untouched, whereas a missing member is an
    // error.
    if (json->isNull()) {
        return true;
    }
    const LocalMCPJSONArray* members = json->array();
    // The size is tested first so that indexing the members stays in bounds. Three members are
    // refused in either mode.
    if (members == nullptr || (members->size() != 2 && (!withPin || members->size() != 4)) ||
        (*members)[0].string() == nullptr || (*members)[1].string() == nullptr) {
        return false;
    }
    key = LocalMCPTaskKey{.orderKey = {*(*members)[0].string()},
                          .id = {*(*members)[1].string()},
                          .pinnedAt = std::nullopt};
    if (members->size() == 4) {
        const auto seconds = integer((*members)[2], -kExactIntegerBound, kExactIntegerBound);
        const auto nanoseconds = integer((*members)[3], 0, kNanosecondsPerSecond);
        if (!seconds || !nanoseconds) {
            return false;
        }
        key->pinnedAt = domain::Instant{.seconds = *seconds, .nanoseconds = *nanoseconds};
    }
    return true;
}

}  // namespace

// With places A (open), B (completed), C (open) and open tasks C, A, the steps are C, B, A.
// `resume` is set only when a read ran out of rows before its end; after a full count, the last
// step's `after` tells where to go on.
LocalMCPTaskListWalk taskListSteps(local_db::ListTaskPage page,
                                   const LocalMCPTaskListPosition& position, std::size_t count) {
    std::vector<domain::Task>& places = page.places.tasks;
    std::vector<domain::Task>& open = page.open.tasks;
    std::size_t place = 0;
    std::size_t next = 0;
    LocalMCPTaskListWalk walk;
    LocalMCPTaskListPosition after = position;
    while (walk.steps.size() < count) {
        const bool placeLeft = place < places.size();
        // Once the places are used up, the remaining open tasks follow one by one.
        const bool takesOpen = !placeLeft || places[place].status == domain::TaskStatus::open;
        const bool openLeft = next < open.size();
        // A read that ran out of rows goes on after the last row it read, passing over those that
        // did not read.
        if (!placeLeft && !page.places.ended) {
            if (page.places.last) {
                after.place = page.places.last;
                after.place->pinnedAt = std::nullopt;
            }
            walk.resume = after;
            break;
        }
        // Missing open rows matter only when this step needs one; a completed place can still be
        // taken.
        if (takesOpen && !openLeft && !page.open.ended) {
            if (page.open.last) {
                after.open = page.open.last;
            }
            walk.resume = after;
            break;
        }
        if (!placeLeft && !openLeft) {
            break;
        }
        std::optional<domain::Task> task;
        // Must run before the task is moved out of `places` below, as it reads that task's key.
        if (placeLeft) {
            after.place = placeOf(places[place]);
        }
        if (!takesOpen) {
            task = std::move(places[place]);
        } else if (openLeft) {
            task = std::move(open[next++]);
            after.open = local_db::listTaskKey(*task);
        }
        // The place counts as passed even when no open task was left to fill it, which keeps the
        // loop moving.
        if (placeLeft) {
            ++place;
        }
        if (task) {
            walk.steps.push_back({.task = std::move(*task), .after = after});
        }
    }
    return walk;
}

LocalMCPJSON encodedPosition(const LocalMCPTaskListPosition& position) {
    return LocalMCPJSONObject{{"place", encodedKey(position.place, false)},
                              {"open", encodedKey(position.open, true)}};
}

std::optional<LocalMCPTaskListPosition> decodedPosition(const LocalMCPJSON& json) {
    const LocalMCPJSONObject* object = json.object();
    // Exactly two members are allowed, so together with the lookups below any additional member is
    // refused.
    if (object == nullptr || object->size() != 2) {
        return std::nullopt;
    }
    LocalMCPTaskListPosition position;
    if (!decodedKey(json["place"], false, position.place) ||
        !decodedKey(json["open"], true, position.open)) {
        return std::nullopt;
    }
    return position;
}

}  // namespace quorla::app_logic
