/*
 * Turns a drag, a pair of named neighbours or a new subtask into the two subtasks it goes between.
 * Both placement overloads look up the moved subtask first, then check the request against the
 * task's current subtasks and refuse it when the two do not fit. Neighbours are searched in
 * display order with the moved subtask taken out, so they are the ones it will have after the
 * move. additionPlacement has no moved subtask to look up and always gives an answer.
 */
#include "AppLogic/TaskDetail/TaskDetailChildActionLogic.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic::TaskDetailChildActionLogic {
namespace {

using domain::Subtask;
using Subtasks = std::vector<Subtask>;

// The unexpected value converts to the result type of either placement overload.
std::unexpected<TaskDetailChildActionError> refused(TaskDetailChildActionError error) {
    return std::unexpected(error);
}

// The first subtask with the identifier; none for an identifier the domain refuses.
std::optional<Subtask> storedSubtask(const domain::Task& task, const std::string& itemID) {
    if (!domain::Identifiers::createSubtaskId(itemID)) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(task.subtasks, itemID,
                                         [](const Subtask& subtask) { return subtask.id.value; });
    if (found == task.subtasks.end()) {
        return std::nullopt;
    }
    return *found;
}

// The position of the subtask with the identifier.
std::optional<std::size_t> positionOf(const Subtasks& subtasks, const std::string& id) {
    const auto found =
        std::ranges::find(subtasks, id, [](const Subtask& subtask) { return subtask.id.value; });
    if (found == subtasks.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::distance(subtasks.begin(), found));
}

// A position past the end gives none, which callers use as "no subtask after this one".
std::optional<Subtask> at(const Subtasks& subtasks, std::size_t position) {
    if (position >= subtasks.size()) {
        return std::nullopt;
    }
    return subtasks[position];
}

// Every subtask in display order but the moved one.
Subtasks othersInDisplayOrder(const domain::Task& task, const Subtask& moved) {
    Subtasks others = SubtaskActionLogic::displayOrdered(task.subtasks);
    const auto found = std::ranges::find(others, moved);
    if (found != others.end()) {
        others.erase(found);
    }
    return others;
}

bool isPermutationOfSubtasks(const domain::Task& task, const std::vector<std::string>& orderedIDs) {
    if (orderedIDs.size() != task.subtasks.size()) {
        return false;
    }
    // The set drops duplicates, so its size exposes them: "a", "a", "b" against stored "a", "b",
    // "c" passes the count above but leaves two identifiers.
    const std::set<std::string> requested(orderedIDs.begin(), orderedIDs.end());
    std::set<std::string> stored;
    for (const Subtask& subtask : task.subtasks) {
        stored.insert(subtask.id.value);
    }
    return requested.size() == orderedIDs.size() && requested == stored;
}

// Takes the list by value, so the caller's own list stays whole for later comparisons.
std::vector<std::string> without(std::vector<std::string> ids, const std::string& id) {
    std::erase(ids, id);
    return ids;
}

}  // namespace

std::expected<std::optional<SubtaskPlacement>, TaskDetailChildActionError> placement(
    const domain::Task& task, const std::string& itemID,
    const std::vector<std::string>& orderedIDs) {
    const auto moved = storedSubtask(task, itemID);
    if (!moved) {
        return refused(TaskDetailChildActionError::notAvailable);
    }
    if (!isPermutationOfSubtasks(task, orderedIDs)) {
        return refused(TaskDetailChildActionError::moveUnavailable);
    }
    // The moved subtask's completion group, first as displayed and then as dragged. Where the drag
    // put members of the other group is ignored from here on.
    std::vector<std::string> groupShown;
    std::set<std::string> groupIDs;
    for (const Subtask& subtask : SubtaskActionLogic::displayOrdered(task.subtasks)) {
        if (subtask.completed == moved->completed) {
            groupShown.push_back(subtask.id.value);
            groupIDs.insert(subtask.id.value);
        }
    }
    std::vector<std::string> groupDragged;
    std::ranges::copy_if(orderedIDs, std::back_inserter(groupDragged),
                         [&](const std::string& id) { return groupIDs.contains(id); });
    // Without the moved subtask both orders must agree. From "a", "b", "c" to "c", "a", "b" is a
    // valid move of "c"; for "a" it leaves "b", "c" against "c", "b" and is refused.
    if (without(groupShown, itemID) != without(groupDragged, itemID)) {
        return refused(TaskDetailChildActionError::moveUnavailable);
    }
    // An unchanged place is a success without a placement, not an error. This return also ensures
    // that the group has at least two members below.
    if (groupShown == groupDragged) {
        return std::optional<SubtaskPlacement>();
    }
    const Subtasks rest = othersInDisplayOrder(task, *moved);
    const auto k = static_cast<std::size_t>(
        std::distance(groupDragged.begin(), std::ranges::find(groupDragged, itemID)));
    // The group member dragged in front of it is the anchor, and whatever follows that in display
    // order comes next, even from the other group. With "a", "b", "c" open and "x" completed after
    // them, moving "a" behind "c" gives "c" and "x".
    if (k > 0) {
        const auto p = positionOf(rest, groupDragged[k - 1]);
        if (!p) {
            return refused(TaskDetailChildActionError::moveUnavailable);
        }
        return SubtaskPlacement{.nextItem = at(rest, *p + 1), .previousItem = rest[*p]};
    }
    // Moved to the top of its group, so the anchor is the member after it. Index 1 exists because
    // a group of one has already returned as unchanged.
    const auto q = positionOf(rest, groupDragged[1]);
    if (!q) {
        return refused(TaskDetailChildActionError::moveUnavailable);
    }
    // The test for 0 comes before the subtraction, which would wrap around for an unsigned
    // position.
    return SubtaskPlacement{.nextItem = rest[*q],
                            .previousItem = *q == 0 ? std::nullopt : at(rest, *q - 1)};
}

std::expected<SubtaskPlacement, TaskDetailChildActionError> placement(
    const domain::Task& task, const std::string& itemID,
    const std::optional<std::string>& previousItemID,
    const std::optional<std::string>& nextItemID) {
    const auto moved = storedSubtask(task, itemID);
    if (!moved) {
        return refused(TaskDetailChildActionError::notAvailable);
    }
    // Refuses a request without neighbours, one naming the moved subtask itself, and one with the
    // same subtask on both sides.
    if ((!previousItemID && !nextItemID) || previousItemID == itemID || nextItemID == itemID ||
        (previousItemID && previousItemID == nextItemID)) {
        return refused(TaskDetailChildActionError::moveUnavailable);
    }
    const Subtasks others = othersInDisplayOrder(task, *moved);
    std::optional<std::size_t> previous;
    if (previousItemID) {
        previous = positionOf(others, *previousItemID);
        if (!previous) {
            return refused(TaskDetailChildActionError::moveUnavailable);
        }
    }
    // The position right after the previous neighbour, where the next one must be.
    const std::size_t after = previous ? *previous + 1 : 0;
    if (nextItemID) {
        // An unknown next neighbour has no position, which never equals `after`, so it is refused
        // here too. With "b", "c", "d" left and "c" as previous, only "d" at position 2 fits.
        if (positionOf(others, *nextItemID) != after) {
            return refused(TaskDetailChildActionError::moveUnavailable);
        }
    } else if (others.size() != after) {
        // Without a next neighbour the previous one must be the last: its following position has
        // to equal the count.
        return refused(TaskDetailChildActionError::moveUnavailable);
    }
    return SubtaskPlacement{.nextItem = nextItemID ? at(others, after) : std::nullopt,
                            .previousItem = previous ? at(others, *previous) : std::nullopt};
}

SubtaskPlacement additionPlacement(const domain::Task& task,
                                   const std::optional<std::string>& lastAddedItemID) {
    const Subtasks shown = SubtaskActionLogic::displayOrdered(task.subtasks);
    if (lastAddedItemID) {
        // A last added subtask that has since been completed or removed is not found, and the
        // choice falls through to the first open one.
        const auto last = std::ranges::find_if(shown, [&](const Subtask& subtask) {
            return !subtask.completed && subtask.id.value == *lastAddedItemID;
        });
        if (last != shown.end()) {
            return SubtaskPlacement{
                .nextItem =
                    at(shown, static_cast<std::size_t>(std::distance(shown.begin(), last)) + 1),
                .previousItem = *last};
        }
    }
    const auto firstOpen = std::ranges::find(shown, false, &Subtask::completed);
    if (firstOpen != shown.end()) {
        return SubtaskPlacement{.nextItem = *firstOpen,
                                .previousItem = firstOpen == shown.begin()
                                                    ? std::nullopt
                                                    : std::optional(*std::prev(firstOpen))};
    }
    // Comes before back(), which needs a non-empty list. A first subtask has no neighbours.
    if (shown.empty()) {
        return SubtaskPlacement{};
    }
    // Only completed subtasks are left here, so the new one goes behind them all.
    return SubtaskPlacement{.nextItem = std::nullopt, .previousItem = shown.back()};
}

}  // namespace quorla::app_logic::TaskDetailChildActionLogic
