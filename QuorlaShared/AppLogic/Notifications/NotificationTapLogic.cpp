/*
 * Reads a tapped notification's payload into a target, then settles where that target leads
 * against the local workspaces. parse() comes first and accepts or refuses the payload as a whole.
 * decision() then chooses between waiting and navigating, and takes the destination from resolve()
 * for every target but home. resolve() cannot ask to wait: it falls back from comment to task,
 * from task to list and from there to home, so decision() must rule out waiting before calling it.
 */
#include "AppLogic/Notifications/NotificationTapLogic.h"

#include <algorithm>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic::NotificationTapLogic {
namespace {

using Payload = std::map<std::string, std::string>;

std::optional<std::string> payloadValue(const Payload& payload, const std::string& key) {
    const auto found = payload.find(key);
    if (found == payload.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The value of `key` when present and accepted by `create`, the domain's identifier rule.
template <class Create>
std::optional<std::string> payloadIdentifier(const Payload& payload, const std::string& key,
                                             Create create) {
    auto value = payloadValue(payload, key);
    // The result of `create` serves only as a check; the text is returned as it was received.
    if (!value || !create(*value)) {
        return std::nullopt;
    }
    return value;
}

bool containsText(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

// The pointer leads into state.workspaces, so it is valid only while `state` lives unchanged.
// Among duplicate ids the first match wins.
const NotificationTapWorkspace* findTapWorkspace(const NotificationTapLocalState& state,
                                                 const std::string& workspaceId) {
    const auto found =
        std::ranges::find(state.workspaces, workspaceId, &NotificationTapWorkspace::id);
    return found == state.workspaces.end() ? nullptr : &*found;
}

NotificationTapTarget::TaskEvent taskEventOf(const std::optional<std::string>& eventType) {
    using TaskEvent = NotificationTapTarget::TaskEvent;
    if (!eventType) {
        return TaskEvent::unknown;
    }
    return domain::fromRawValue<TaskEvent>(*eventType).value_or(TaskEvent::unknown);
}

}  // namespace

std::optional<NotificationTapTarget> parse(const std::optional<Payload>& data) {
    using Target = NotificationTapTarget;
    // A missing key gives none, which differs from "1" and is refused like another version. The
    // comparison is of text, so "01" is refused too.
    if (!data || payloadValue(*data, "routeVersion") != "1") {
        return std::nullopt;
    }
    const auto kind = payloadValue(*data, "routeKind");
    if (!kind) {
        return std::nullopt;
    }
    // Answered before any identifier is read, since home needs none.
    if (*kind == "HOME") {
        return Target{Target::Home{}};
    }
    // Identifiers are read from the outermost inwards, and each kind returns as soon as it has
    // enough. A LIST payload with an empty taskId is therefore still accepted, while a TASK
    // payload with an empty listId is refused.
    auto workspaceId =
        payloadIdentifier(*data, "workspaceId", domain::Identifiers::createWorkspaceId);
    if (!workspaceId) {
        return std::nullopt;
    }
    if (*kind == "WORKSPACE") {
        return Target{Target::Workspace{*workspaceId}};
    }
    auto listId = payloadIdentifier(*data, "listId", domain::Identifiers::createListId);
    if (!listId) {
        return std::nullopt;
    }
    if (*kind == "LIST") {
        return Target{Target::List{*workspaceId, *listId}};
    }
    auto taskId = payloadIdentifier(*data, "taskId", domain::Identifiers::createTaskId);
    if (!taskId) {
        return std::nullopt;
    }
    if (*kind == "TASK") {
        return Target{Target::Task{.workspaceId = *workspaceId,
                                   .listId = *listId,
                                   .taskId = *taskId,
                                   .eventType = taskEventOf(payloadValue(*data, "eventType"))}};
    }
    if (*kind == "COMMENT") {
        auto commentId =
            payloadIdentifier(*data, "commentId", domain::Identifiers::createCommentId);
        // Without a usable commentId the payload is refused; it is not reduced to its task.
        if (commentId) {
            return Target{Target::Comment{.workspaceId = *workspaceId,
                                          .listId = *listId,
                                          .taskId = *taskId,
                                          .commentId = *commentId}};
        }
    }
    return std::nullopt;
}

NotificationTapDestination resolve(const NotificationTapTarget& target,
                                   const NotificationTapLocalState& state) {
    using Destination = NotificationTapDestination;
    const auto workspaceId = target.workspaceId();
    if (!workspaceId) {
        return Destination{Destination::Home{}};
    }
    const auto* workspace = findTapWorkspace(state, *workspaceId);
    if (workspace == nullptr) {
        return Destination{Destination::Home{}};
    }
    // Must come before the list steps: a workspace target opens even without lists, and its
    // listId() is none, so the dereference below relies on this return.
    if (std::holds_alternative<NotificationTapTarget::Workspace>(target.value)) {
        return Destination{Destination::Workspace{*workspaceId}};
    }
    // front() below needs at least one list.
    if (workspace->lists.empty()) {
        return Destination{Destination::Home{}};
    }
    auto listId = *target.listId();
    // With local lists a and b, a target list b stays, while an unknown list c becomes a.
    if (!containsText(workspace->lists, listId)) {
        listId = workspace->lists.front();
    }
    if (std::holds_alternative<NotificationTapTarget::List>(target.value)) {
        return Destination{Destination::List{*workspaceId, listId}};
    }
    // Only task and comment targets get this far, so taskId() has a value.
    const auto taskId = *target.taskId();
    const auto task = std::ranges::find(workspace->tasks, taskId, &NotificationTapTask::id);
    if (task == workspace->tasks.end()) {
        return Destination{Destination::List{*workspaceId, listId}};
    }
    // The locally stored list wins over the payload's: with lists a and b, a payload naming a and
    // the task stored in b, the destination is b. If the task names a list missing from the
    // workspace, the list chosen above stays.
    if (containsText(workspace->lists, task->listId)) {
        listId = task->listId;
    }
    std::optional<std::string> commentId;
    // A comment the task does not list still opens the task, with commentId left unset.
    if (const auto* comment = std::get_if<NotificationTapTarget::Comment>(&target.value);
        comment != nullptr && containsText(task->commentIds, comment->commentId)) {
        commentId = comment->commentId;
    }
    return Destination{Destination::Task{
        .workspaceId = *workspaceId, .listId = listId, .taskId = taskId, .commentId = commentId}};
}

NotificationTapDecision decision(const NotificationTapTarget& target,
                                 const NotificationTapLocalState& state,
                                 const std::vector<std::string>& knownWorkspaceIds) {
    const auto workspaceId = target.workspaceId();
    if (!workspaceId) {
        return NotificationTapDecision::navigate({NotificationTapDestination::Home{}});
    }
    if (std::holds_alternative<NotificationTapTarget::Workspace>(target.value)) {
        // A workspace target waits only while both sources are empty. Once either has an entry,
        // resolve() answers, and a workspace that is not local leads home even if
        // knownWorkspaceIds lists it.
        if (knownWorkspaceIds.empty() && state.workspaces.empty()) {
            return NotificationTapDecision::pending(std::nullopt);
        }
        return NotificationTapDecision::navigate(resolve(target, state));
    }
    // Tested before the known ids, so a local workspace navigates even when knownWorkspaceIds does
    // not list it.
    if (findTapWorkspace(state, *workspaceId) != nullptr) {
        return NotificationTapDecision::navigate(resolve(target, state));
    }
    if (containsText(knownWorkspaceIds, *workspaceId)) {
        return NotificationTapDecision::pending(workspaceId);
    }
    if (!knownWorkspaceIds.empty()) {
        // The workspace is not local at this point, so resolve() gives home.
        return NotificationTapDecision::navigate(resolve(target, state));
    }
    // Other workspaces may be local here; for list, task and comment targets an empty
    // knownWorkspaceIds is enough to keep waiting.
    return NotificationTapDecision::pending(std::nullopt);
}

}  // namespace quorla::app_logic::NotificationTapLogic
