#include "AppLogic/LocalMCP/Tools/LocalMCPTaskListPosition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/List/OrderKey.h"

namespace quorla::app_logic {
namespace {

// Integers a JSON number holds exactly.
constexpr double kExactIntegerBound = 9007199254740992.0;
constexpr double kNanosecondsPerSecond = 1e9;

LocalMCPTaskKey keyOf(const domain::Task& task) {
    return {.orderKey = task.orderKey, .id = task.id, .pinnedAt = task.pinnedAt};
}

// A task holding only the keys, for the display order's comparison.
domain::Task keyTask(const LocalMCPTaskKey& key) {
    domain::Task task;
    task.orderKey = key.orderKey;
    task.id = key.id;
    task.pinnedAt = key.pinnedAt;
    return task;
}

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
    if (json->isNull()) {
        return true;
    }
    const LocalMCPJSONArray* members = json->array();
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

std::vector<LocalMCPTaskListStep> taskListSteps(const std::vector<domain::Task>& tasks,
                                                const LocalMCPTaskListPosition& position,
                                                std::size_t count) {
    std::vector<const domain::Task*> places;
    std::vector<const domain::Task*> open;
    places.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        places.push_back(&task);
        if (task.status == domain::TaskStatus::open) {
            open.push_back(&task);
        }
    }
    const auto byPlace = [](const domain::Task* a, const domain::Task* b) {
        return domain::precedesInSiblingOrder(*a, *b);
    };
    const auto byDisplay = [](const domain::Task* a, const domain::Task* b) {
        return TaskListReorderLogic::displayPrecedes(*a, *b);
    };
    std::ranges::sort(places, byPlace);
    std::ranges::sort(open, byDisplay);

    auto place = places.begin();
    if (position.place) {
        const domain::Task placeKey = keyTask(*position.place);
        place = std::upper_bound(places.begin(), places.end(), &placeKey, byPlace);
    }
    auto next = open.begin();
    if (position.open) {
        const domain::Task openKey = keyTask(*position.open);
        next = std::upper_bound(open.begin(), open.end(), &openKey, byDisplay);
    }

    std::vector<LocalMCPTaskListStep> steps;
    LocalMCPTaskListPosition after = position;
    while (steps.size() < count && (place != places.end() || next != open.end())) {
        const domain::Task* task = nullptr;
        if (place == places.end() || (*place)->status == domain::TaskStatus::open) {
            if (next != open.end()) {
                task = *next++;
                after.open = keyOf(*task);
            }
        } else {
            task = *place;
        }
        if (place != places.end()) {
            after.place = keyOf(**place);
            after.place->pinnedAt = std::nullopt;
            ++place;
        }
        if (task != nullptr) {
            steps.push_back({.task = task, .after = after});
        }
    }
    return steps;
}

LocalMCPJSON encodedPosition(const LocalMCPTaskListPosition& position) {
    return LocalMCPJSONObject{{"place", encodedKey(position.place, false)},
                              {"open", encodedKey(position.open, true)}};
}

std::optional<LocalMCPTaskListPosition> decodedPosition(const LocalMCPJSON& json) {
    const LocalMCPJSONObject* object = json.object();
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
