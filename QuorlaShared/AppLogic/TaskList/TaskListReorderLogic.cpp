/*
 * Sorts tasks for display and works out what dragging one of them gives: the new order, the moved
 * task and its neighbours. `reorder` checks a proposed identifier order against the one `ordered`
 * produces, while `move` trusts the list as passed and works on its indices; the offset form of
 * `move` translates a drop gap and hands over to the index form. `position` finds neighbours from
 * identifiers alone. An empty result means the change is refused, and a pinned task cannot be the
 * one moved.
 */
#include "AppLogic/TaskList/TaskListReorderLogic.h"

#include "Domain/List/OrderKey.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <utility>

namespace quorla::app_logic::TaskListReorderLogic {
namespace {

// Both ends of an index move must pass this, since a pinned row's place comes from its pin time,
// not from dragging.
bool isOpenAndUnpinned(const domain::Task& task) {
    return task.status == domain::TaskStatus::open && !task.pinnedAt;
}

// True when no identifier appears twice.
bool distinct(const std::vector<std::string>& ids) {
    return std::set<std::string>(ids.begin(), ids.end()).size() == ids.size();
}

// Keeps order and duplicates, so an index into the result is also the task's index in `tasks`.
std::vector<std::string> taskIds(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    ids.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// Takes the vector by value, so the caller's list stays intact unless it is moved in. `index` must
// be below the size.
template <class Item>
std::vector<Item> erasingIndex(std::vector<Item> items, std::size_t index) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return items;
}

// Rows mostly come in order already (a list's query reads them so): checked in one pass, they are
// sorted only when they are not, which a stable sort would leave as they are anyway.
template <class Precedes>
void stableSortUnlessSorted(std::vector<const domain::Task*>& tasks, Precedes precedes) {
    const auto compare = [&](const domain::Task* a, const domain::Task* b) {
        return precedes(*a, *b);
    };
    if (!std::ranges::is_sorted(tasks, compare)) {
        std::ranges::stable_sort(tasks, compare);
    }
}

}  // namespace

// Three answers: true, false, or none when the pins do not decide and another order must. A pinned
// task precedes an unpinned one, and the later pin comes first: a pin at 200 seconds precedes one
// at 100.
std::optional<bool> pinnedPrecedes(const domain::Task& a, const domain::Task& b) {
    if (a.pinnedAt.has_value() != b.pinnedAt.has_value()) {
        return a.pinnedAt.has_value();
    }
    // Both are pinned or both unpinned by now, so testing `a` alone is enough before reading `b`.
    if (!a.pinnedAt || *a.pinnedAt == *b.pinnedAt) {
        return std::nullopt;
    }
    if (a.pinnedAt->seconds != b.pinnedAt->seconds) {
        return a.pinnedAt->seconds > b.pinnedAt->seconds;
    }
    return a.pinnedAt->nanoseconds > b.pinnedAt->nanoseconds;
}

bool displayPrecedes(const domain::Task& a, const domain::Task& b) {
    return pinnedPrecedes(a, b).value_or(domain::precedesInSiblingOrder(a, b));
}

// Sorts everything in sibling order, then rearranges only the open tasks among the slots open
// tasks hold; the others keep theirs. Open A, completed B and open pinned C become C, B, A. The
// pointers must not be null.
std::vector<const domain::Task*> ordered(std::vector<const domain::Task*> tasks) {
    stableSortUnlessSorted(tasks, domain::precedesInSiblingOrder<domain::Task>);
    std::vector<const domain::Task*> open;
    open.reserve(tasks.size());
    std::ranges::copy_if(tasks, std::back_inserter(open), [](const domain::Task* task) {
        return task->status == domain::TaskStatus::open;
    });
    stableSortUnlessSorted(open, displayPrecedes);
    std::size_t nextOpen = 0;
    for (const domain::Task*& task : tasks) {
        if (task->status == domain::TaskStatus::open) {
            // `task` refers to the slot, so this replaces the pointer and not the task. An open
            // task replaces an open one, so `nextOpen` stays within `open`.
            task = open[nextOpen++];
        }
    }
    return tasks;
}

// Ordered as pointers and then moved once into place: sorting the tasks themselves moved each
// large task many times.
std::vector<domain::Task> ordered(std::vector<domain::Task> tasks) {
    std::vector<const domain::Task*> pointers;
    pointers.reserve(tasks.size());
    for (const domain::Task& task : tasks) {
        pointers.push_back(&task);
    }
    pointers = ordered(std::move(pointers));
    std::vector<domain::Task> result;
    result.reserve(tasks.size());
    for (const domain::Task* task : pointers) {
        // The pointer's distance from the start is the task's index. `tasks` must not be resized
        // before this loop ends, or the pointers would dangle. Each pointer occurs once, so no
        // task is moved twice.
        result.push_back(std::move(tasks[static_cast<std::size_t>(task - tasks.data())]));
    }
    return result;
}

// The result holds the open tasks only. For shown P (pinned), A, B, C and the proposal P, B, C, A
// with A moved, the source is 1, the target 3, the previous task C and the next none. An unchanged
// order is accepted.
std::optional<TaskListReorderChange> reorder(const std::vector<domain::Task>& tasks,
                                             const std::vector<std::string>& orderedTaskIDs,
                                             const std::string& movedTaskID) {
    std::vector<domain::Task> shown;
    std::ranges::copy_if(tasks, std::back_inserter(shown), [](const domain::Task& task) {
        return task.status == domain::TaskStatus::open;
    });
    shown = ordered(std::move(shown));
    const std::vector<std::string> shownIds = taskIds(shown);
    // Equal sizes as well as equal sets: two shown tasks with one identifier are inconsistent.
    if (!distinct(orderedTaskIDs) || orderedTaskIDs.size() != shown.size() ||
        std::set<std::string>(orderedTaskIDs.begin(), orderedTaskIDs.end()) !=
            std::set<std::string>(shownIds.begin(), shownIds.end())) {
        return std::nullopt;
    }
    const auto source =
        static_cast<std::size_t>(std::ranges::find(shownIds, movedTaskID) - shownIds.begin());
    // An unknown identifier gives an index equal to the size, so that test must come before the
    // element is read.
    if (source == shown.size() || shown[source].pinnedAt) {
        return std::nullopt;
    }
    // Found, since both lists hold the same identifiers.
    const auto target = static_cast<std::size_t>(std::ranges::find(orderedTaskIDs, movedTaskID) -
                                                 orderedTaskIDs.begin());
    // Without the moved task both lists must agree, so exactly one task changes place. Turning A,
    // B, C into C, B, A by moving A is refused: C, B differs from B, C.
    if (erasingIndex(orderedTaskIDs, target) != erasingIndex(shownIds, source)) {
        return std::nullopt;
    }
    domain::Task task = shown[source];
    std::vector<domain::Task> newOrder = erasingIndex(std::move(shown), source);
    newOrder.insert(newOrder.begin() + static_cast<std::ptrdiff_t>(target), task);
    // Refuses a drop above a pinned row, which display order would put back on top. It also means
    // the next task below needs no pin check.
    if (std::any_of(newOrder.begin() + static_cast<std::ptrdiff_t>(target) + 1, newOrder.end(),
                    [](const domain::Task& each) { return each.pinnedAt.has_value(); })) {
        return std::nullopt;
    }
    std::optional<domain::Task> previousTask;
    if (target > 0 && !newOrder[target - 1].pinnedAt) {
        previousTask = newOrder[target - 1];
    }
    std::optional<domain::Task> nextTask;
    if (target + 1 < newOrder.size()) {
        nextTask = newOrder[target + 1];
    }
    return TaskListReorderChange{.orderedTasks = std::move(newOrder),
                                 .task = std::move(task),
                                 .previousTask = std::move(previousTask),
                                 .nextTask = std::move(nextTask)};
}

// `to` is the row's index after the move. Moving 0 to 2 in A, B, C, D gives B, C, A, D, with
// neighbours C and D. Unlike `reorder`, the result keeps tasks of every status, and staying in
// place is refused.
std::optional<TaskListReorderChange> move(const std::vector<domain::Task>& tasks, std::int64_t from,
                                          std::int64_t to) {
    const auto count = static_cast<std::int64_t>(tasks.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return std::nullopt;
    }
    const auto fromIndex = static_cast<std::size_t>(from);
    const auto toIndex = static_cast<std::size_t>(to);
    if (!isOpenAndUnpinned(tasks[fromIndex]) || !isOpenAndUnpinned(tasks[toIndex])) {
        return std::nullopt;
    }
    domain::Task task = tasks[fromIndex];
    std::vector<domain::Task> newOrder = tasks;
    newOrder.erase(newOrder.begin() + from);
    newOrder.insert(newOrder.begin() + to, task);
    std::optional<domain::Task> previousTask;
    if (toIndex > 0 && !newOrder[toIndex - 1].pinnedAt) {
        previousTask = newOrder[toIndex - 1];
    }
    std::optional<domain::Task> nextTask;
    // Open rows may be followed by others, which do not count as a next neighbour.
    if (toIndex + 1 < newOrder.size() && newOrder[toIndex + 1].status == domain::TaskStatus::open) {
        nextTask = newOrder[toIndex + 1];
    }
    return TaskListReorderChange{.orderedTasks = std::move(newOrder),
                                 .task = std::move(task),
                                 .previousTask = std::move(previousTask),
                                 .nextTask = std::move(nextTask)};
}

// `toOffset` names a gap, from 0 before the first row to the size after the last. Dragging row 0
// to gap 2 lands it at index 1; gaps 0 and 1 both mean index 0, which `move` refuses as no change.
std::optional<TaskListReorderChange> move(const std::vector<domain::Task>& tasks,
                                          const std::set<std::int64_t>& fromOffsets,
                                          std::int64_t toOffset) {
    if (fromOffsets.size() != 1 || toOffset < 0 ||
        toOffset > static_cast<std::int64_t>(tasks.size())) {
        return std::nullopt;
    }
    const std::int64_t from = *fromOffsets.begin();
    // The gap after the dragged row is one index further than where the row lands.
    return move(tasks, from, from < toOffset ? toOffset - 1 : toOffset);
}

// Sees no pins or statuses, so a neighbour here may be a pinned task that `reorder` would leave
// out. Duplicates are refused, and a first or last task leaves that side unset.
std::optional<TaskListReorderPosition> position(const std::vector<std::string>& orderedTaskIDs,
                                                const std::string& movedTaskID) {
    const auto moved = std::ranges::find(orderedTaskIDs, movedTaskID);
    if (moved == orderedTaskIDs.end() || !distinct(orderedTaskIDs)) {
        return std::nullopt;
    }
    TaskListReorderPosition result;
    if (moved != orderedTaskIDs.begin()) {
        result.previousTaskID = *std::prev(moved);
    }
    if (std::next(moved) != orderedTaskIDs.end()) {
        result.nextTaskID = *std::next(moved);
    }
    return result;
}

}  // namespace quorla::app_logic::TaskListReorderLogic
