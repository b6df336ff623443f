// "create_tasks" and the list tools "create_list", "rename_list" and "delete_list".
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/List/ListLogic.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskLogic.h"

namespace quorla::app_logic {

namespace {

// A task of "create_tasks" checked and ready to create, with the members its patch applies.
struct PlannedTask {
    // Left without due date and assignees; those travel in `patch` and are applied once the task
    // exists.
    domain::CreateTaskInput input;
    // Holds "due", "assignee_user_ids" and "pinned" just as the item gave them. A key the item
    // lacks is missing here too.
    LocalMCPJSONObject patch;
};

// The greatest of `items` in sibling order, or none.
template <class Item>
std::optional<Item> lastInOrder(const std::vector<Item>& items) {
    // On an empty vector `max_element` returns `end()`, which must not be dereferenced, hence the
    // check below. The greatest item is returned as a copy, so it does not depend on `items`
    // staying alive.
    const auto last = std::ranges::max_element(items, domain::precedesInSiblingOrder<Item>);
    return last == items.end() ? std::nullopt : std::optional(*last);
}

LocalMCPJSON listResult(const domain::List& list) {
    return LocalMCPJSONObject{
        {"list", LocalMCPJSONObject{{"id", list.id.value}, {"name", list.name.value}}}};
}

// The pointer leads into `lists`, so it holds only while that vector lives and is not changed.
// Null means that no list has the id.
const domain::List* listWithID(const std::vector<domain::List>& lists, const domain::ListId& id) {
    const auto found = std::ranges::find(lists, id, &domain::List::id);
    return found == lists.end() ? nullptr : &*found;
}

// Subtasks in the given order, each keyed after the one before.
std::vector<domain::Subtask> plannedSubtasks(const std::vector<std::string>& texts,
                                             const std::function<std::string()>& generateID) {
    std::vector<domain::Subtask> subtasks;
    // Empty for the first subtask, whose key therefore has no lower bound. With texts A, B and C,
    // A is keyed from no bounds, B from A's key and C from B's key, which keeps the order of the
    // argument.
    std::optional<domain::OrderKey> lower;
    for (const std::string& text : texts) {
        const domain::SubtaskId id{generateID()};
        lower = valueOrThrow(
            domain::ListLogic::createFractionalOrderKey(lower, std::nullopt, id.value));
        subtasks.push_back(
            valueOrThrow(domain::SubtaskLogic::createSubtask({.completed = false,
                                                              .id = id,
                                                              .orderKey = *lower,
                                                              .text = text,
                                                              .textReadingJa = {}})));
    }
    return subtasks;
}

}  // namespace

// Works in two passes: the first builds and checks a plan for each item without saving anything,
// the second creates the planned tasks one after another. An error in the second pass ends the
// call, and nothing here undoes the tasks created before it.
QCoro::Task<LocalMCPJSON> LocalMCPToolCall::createTasks(LocalMCPJSONObject arguments,
                                                        domain::WorkspaceId workspaceID) {
    const domain::ListId listID{valueOrThrow(requiredString("list_id", arguments))};
    // The list is read twice: this state serves the assignee check below, while the second read,
    // made with `true`, supplies the tasks that give the last order key.
    auto contextRead = workspaceState(workspaceID, listID, false);
    const local_db::LocalReadyTaskListState context = co_await std::move(contextRead);
    auto tasksRead = workspaceState(workspaceID, listID, true);
    const local_db::LocalReadyTaskListState withTasks = co_await std::move(tasksRead);

    // Every item is built and checked before the first is created, so a refused item leaves the
    // list as it was.
    std::optional<domain::OrderKey> lower;
    // The new tasks go after the last task of the list. In a list without tasks `lower` stays
    // empty and the first new key has no lower bound.
    if (const auto last = lastInOrder(withTasks.tasks)) {
        lower = last->orderKey;
    }
    // A missing "tasks", or one that is no array, gives an empty result and not an error. An entry
    // of the array that is no object is refused.
    const LocalMCPJSON* items = findMember(arguments, "tasks");
    if (items == nullptr || items->array() == nullptr) {
        co_return LocalMCPJSONObject{{"tasks", LocalMCPJSONArray{}}};
    }
    std::vector<PlannedTask> planned;
    for (const LocalMCPJSON& item : *items->array()) {
        const LocalMCPJSONObject* fields = item.object();
        if (fields == nullptr) {
            throw LocalMCPToolError::invalidArguments();
        }
        const domain::TaskId id{generateID()};
        // `lower` moves on with each item, so the tasks keep the order of the array: if the list
        // ends at key K, the first item is keyed from K and the second from the first item's key.
        lower = valueOrThrow(
            domain::ListLogic::createFractionalOrderKey(lower, std::nullopt, id.value));
        std::vector<domain::Subtask> subtasks =
            plannedSubtasks(stringList("subtasks", *fields), [this] { return generateID(); });
        // A "note" that is no text counts as absent, unlike "title", which has to pass
        // `requiredString`.
        const LocalMCPJSON* noteMember = findMember(*fields, "note");
        std::optional<std::string> note;
        if (noteMember != nullptr && noteMember->string() != nullptr) {
            note = *noteMember->string();
        }
        domain::CreateTaskInput input{.appearedAt = std::nullopt,
                                      .recurrenceDue = std::nullopt,
                                      .assigneeUserIds = std::nullopt,
                                      .attachments = std::nullopt,
                                      .subtasks = std::move(subtasks),
                                      .completedAt = std::nullopt,
                                      .pinnedAt = std::nullopt,
                                      .createdByUserId = userID(),
                                      .due = domain::NoDue{},
                                      .id = id,
                                      .listId = listID,
                                      .note = std::move(note),
                                      .onboardingGuide = std::nullopt,
                                      .orderKey = *lower,
                                      .recurrence = std::nullopt,
                                      .recurrenceEditedAt = std::nullopt,
                                      .reminders = std::nullopt,
                                      .scheduleGeneration = std::nullopt,
                                      .status = domain::TaskStatus::open,
                                      .title = valueOrThrow(requiredString("title", *fields)),
                                      .titleReadingJa = std::nullopt,
                                      .workspaceId = workspaceID};
        // A trial run on values in memory: `created` and `scheduled` are dropped at the end of the
        // iteration, and only their errors matter. `input` is passed without a move because the
        // plan still needs it.
        const domain::Task created = valueOrThrow(domain::TaskLogic::createTask(input));
        const domain::Task scheduled = valueOrThrow(domain::TaskLogic::updateTaskSchedule(
            created, domain::UpdateTaskScheduleInput(dueArgument(findMember(*fields, "due")),
                                                     std::nullopt, std::nullopt, {})));
        const auto assignees = identifierList<domain::UserId>("assignee_user_ids", *fields);
        // The returned task is not used; the call is made so that assignees the domain logic
        // refuses stop the whole request now and not after some tasks were created.
        valueOrThrow(domain::TaskLogic::setTaskAssignees(scheduled, assignees));
        requireCurrentAssignees(assignees, context);

        LocalMCPJSONObject patch;
        // Copies only members that are present, so the later patch touches nothing the item did
        // not mention.
        for (const char* key : {"due", "assignee_user_ids", "pinned"}) {
            if (const LocalMCPJSON* member = findMember(*fields, key)) {
                patch.emplace(key, *member);
            }
        }
        planned.push_back({.input = std::move(input), .patch = std::move(patch)});
    }

    LocalMCPJSONArray summaries;
    for (PlannedTask& item : planned) {
        // Repeated for each task because the awaits of the previous round suspended and the
        // workspace may have changed since. The state itself is not used; an exception from the
        // read stops the loop before the next create.
        auto access = workspaceState(workspaceID, listID, false);
        co_await std::move(access);
        auto pending =
            actions().task.create(std::move(item.input), sync::TaskCreationOrigin::manual);
        auto created = co_await std::move(pending);
        // The patch goes onto the task that the create action returned, not onto the planned
        // input. The summary is then made from the patched task.
        auto patching = applyTaskPatch(counted(std::move(created)), std::move(item.patch));
        summaries.push_back(taskSummary(co_await std::move(patching)));
    }
    co_return LocalMCPJSONObject{{"tasks", std::move(summaries)}};
}

// Serves three tools. `name` is compared with "create_list" and "rename_list" only; any other name
// takes the delete path at the end, so a new list tool needs its own branch before that.
QCoro::Task<LocalMCPJSON> LocalMCPToolCall::changeList(std::string name,
                                                       LocalMCPJSONObject arguments,
                                                       domain::WorkspaceId workspaceID) {
    auto reading = workspaceState(workspaceID, std::nullopt, false);
    const local_db::LocalReadyTaskListState state = co_await std::move(reading);

    if (name == "create_list") {
        // The check comes before the new list is added, hence `>=`: with one list fewer than the
        // limit the call passes and fills the workspace, at the limit it is refused.
        if (state.lists.size() >=
            static_cast<std::size_t>(domain::ListLogic::WORKSPACE_LIST_LIMIT)) {
            throw LocalMCPToolError::withCode(kListLimitExceeded);
        }
        const domain::ListId id{generateID()};
        std::string listName = valueOrThrow(requiredString("name", arguments));
        // With the last list as the previous one and no next one, the new list goes to the end. In
        // a workspace without lists both neighbours are empty.
        auto pending = actions().list.create({.id = id,
                                              .name = std::move(listName),
                                              .workspaceId = workspaceID,
                                              .nextList = std::nullopt,
                                              .previousList = lastInOrder(state.lists)});
        auto created = co_await std::move(pending);
        co_return listResult(counted(std::move(created)));
    }

    const domain::ListId listID{valueOrThrow(requiredString("list_id", arguments))};
    // Points into `state.lists`. `state` is a constant local of this coroutine, so the pointer
    // stays valid over the awaits below.
    const domain::List* list = listWithID(state.lists, listID);
    if (list == nullptr) {
        throw LocalMCPToolError::withCode(kListNotFound);
    }
    if (name == "rename_list") {
        auto access = workspaceState(workspaceID, listID, false);
        co_await std::move(access);
        auto pending =
            actions().list.rename(*list, valueOrThrow(requiredString("name", arguments)));
        auto renamed = co_await std::move(pending);
        co_return listResult(counted(std::move(renamed)));
    }

    // The deleted list needs another one to take over its tasks, so a workspace with a single list
    // is refused before "destination_list_id" is even looked at.
    if (state.lists.size() < 2) {
        throw LocalMCPToolError::withCode(kLastListDeleteForbidden);
    }
    const domain::ListId destinationID{
        valueOrThrow(requiredString("destination_list_id", arguments))};
    const domain::List* destination = listWithID(state.lists, destinationID);
    if (destination == nullptr) {
        throw LocalMCPToolError::withCode(kDestinationListNotFound);
    }
    // Reads the state for the destination list, not for the one to be deleted; its value is
    // dropped, but an exception ends the call before anything is deleted.
    auto access = workspaceState(workspaceID, destinationID, false);
    co_await std::move(access);
    auto pending = actions().list.deleteAndMove(*list, *destination, state.workspace);
    auto deleted = co_await std::move(pending);
    // The answer is built from the two ids alone, but the result still goes through `counted` like
    // those of the other actions.
    counted(std::move(deleted));
    co_return LocalMCPJSONObject{{"deleted_list_id", listID.value},
                                 {"destination_list_id", destinationID.value}};
}

}  // namespace quorla::app_logic
