#include "UI/TaskDetail/TaskDetailScreenLogic.h"

#include <algorithm>
#include <iterator>

#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui::TaskDetailScreenLogic {
namespace {

using app_logic::TaskDetailSubtask;

std::vector<const TaskDetailSubtask*> groupOf(const std::vector<TaskDetailSubtask>& subtasks,
                                              bool completed) {
    std::vector<const TaskDetailSubtask*> group;
    for (const TaskDetailSubtask& subtask : subtasks) {
        if (subtask.completed == completed) {
            group.push_back(&subtask);
        }
    }
    return group;
}

// Identities are the IDs' UTF-8 bytes, so byte equality of the texts matches them.
std::vector<TaskDetailSubtask>::const_iterator findSubtask(
    const std::vector<TaskDetailSubtask>& subtasks, std::string_view id) {
    return std::ranges::find(subtasks, id, &TaskDetailSubtask::id);
}

Bytes identityBytes(std::string_view text) {
    return app_logic::taskDetailRowIdentity(text);
}

TaskDetailScrollTarget inputTarget(std::string_view identifier, TaskDetailScrollAnchor anchor) {
    return {.identity = {.kind = TaskDetailScrollIdentity::Kind::input,
                         .bytes = identityBytes(identifier)},
            .anchor = anchor};
}

}  // namespace

Bytes focusScrollKey(const std::optional<std::string>& focusedInputID,
                     const std::optional<std::string>& lastAddedSubtaskID, std::size_t subtaskCount,
                     std::size_t commentCount) {
    return identityBytes(focusedInputID.value_or("") + ":" + lastAddedSubtaskID.value_or("") + ":" +
                         std::to_string(subtaskCount) + ":" + std::to_string(commentCount));
}

std::vector<Bytes> commentScrollKey(const std::optional<std::string>& focusCommentID,
                                    const std::vector<app_logic::TaskDetailComment>& comments) {
    std::vector<Bytes> key{identityBytes(focusCommentID.value_or(""))};
    for (const app_logic::TaskDetailComment& comment : comments) {
        key.push_back(comment.identity());
    }
    return key;
}

std::optional<TaskDetailScrollTarget> focusScrollTarget(
    const std::optional<std::string>& focusedInputID,
    const std::optional<std::string>& lastAddedSubtaskID,
    const std::vector<TaskDetailSubtask>& subtasks) {
    if (!focusedInputID) {
        return std::nullopt;
    }
    const std::string_view composer = AppShellIdentifiers::taskDetailSubtask;
    if (*focusedInputID != composer) {
        return inputTarget(*focusedInputID, TaskDetailScrollAnchor::none);
    }
    if (lastAddedSubtaskID) {
        const Bytes added = identityBytes(*lastAddedSubtaskID);
        const auto found =
            std::ranges::find_if(subtasks, [&added](const TaskDetailSubtask& subtask) {
                return !subtask.completed && subtask.identity() == added;
            });
        if (found != subtasks.end()) {
            return inputTarget(AppShellIdentifiers::taskDetailSubtaskEdit(found->id),
                               TaskDetailScrollAnchor::none);
        }
    }
    return inputTarget(composer, TaskDetailScrollAnchor::top);
}

std::optional<TaskDetailScrollTarget> commentScrollTarget(
    const std::optional<std::string>& focusCommentID,
    const std::vector<app_logic::TaskDetailComment>& comments,
    const std::optional<Bytes>& lastScrolledCommentIdentity) {
    if (!focusCommentID) {
        return std::nullopt;
    }
    const Bytes requested = identityBytes(*focusCommentID);
    const auto found = std::ranges::find_if(
        comments, [&requested](const auto& comment) { return comment.identity() == requested; });
    if (found == comments.end() || lastScrolledCommentIdentity == requested) {
        return std::nullopt;
    }
    return TaskDetailScrollTarget{
        .identity = {.kind = TaskDetailScrollIdentity::Kind::comment, .bytes = requested},
        .anchor = TaskDetailScrollAnchor::top};
}

double scrollDestination(double rowTop, double rowHeight, double viewportTop, double viewportHeight,
                         double contentHeight, TaskDetailScrollAnchor anchor) {
    double destination = viewportTop;
    if (anchor == TaskDetailScrollAnchor::top || rowTop < viewportTop) {
        destination = rowTop;
    } else if (rowTop + rowHeight > viewportTop + viewportHeight) {
        destination = std::min(rowTop, rowTop + rowHeight - viewportHeight);
    }
    const double last = std::max(0.0, contentHeight - viewportHeight);
    return std::clamp(destination, 0.0, last);
}

std::optional<SubtaskReorder> reorderSubtasks(const std::vector<TaskDetailSubtask>& subtasks,
                                              bool completed,
                                              const std::set<std::int64_t>& sourceOffsets,
                                              std::int64_t destination, bool childSaving) {
    if (childSaving || sourceOffsets.size() != 1) {
        return std::nullopt;
    }
    const std::vector<const TaskDetailSubtask*> group = groupOf(subtasks, completed);
    const auto size = static_cast<std::int64_t>(group.size());
    const std::int64_t source = *sourceOffsets.begin();
    if (source < 0 || source >= size || destination < 0 || destination > size) {
        return std::nullopt;
    }
    std::vector<std::string> groupIDs;
    for (const TaskDetailSubtask* subtask : group) {
        groupIDs.push_back(subtask->id);
    }
    const std::string movedID = groupIDs[static_cast<std::size_t>(source)];
    groupIDs.erase(groupIDs.begin() + source);
    // The destination counts positions before the removal.
    const std::int64_t insertion = destination > source ? destination - 1 : destination;
    groupIDs.insert(groupIDs.begin() + insertion, movedID);

    std::vector<std::string> before;
    std::ranges::transform(subtasks, std::back_inserter(before), &TaskDetailSubtask::id);
    std::vector<std::string> ordered = before;
    auto next = groupIDs.begin();
    for (std::size_t position = 0; position < subtasks.size() && next != groupIDs.end();
         ++position) {
        if (subtasks[position].completed == completed) {
            ordered[position] = *next++;
        }
    }
    if (ordered == before) {
        return std::nullopt;
    }
    return SubtaskReorder{.orderedIDs = std::move(ordered), .movedID = movedID};
}

SubtaskDrop dropSubtask(const std::vector<TaskDetailSubtask>& subtasks,
                        const std::vector<std::string>& payloads, std::string_view targetID,
                        bool childSaving) {
    if (payloads.empty() || childSaving) {
        return {};
    }
    const auto dragged = findSubtask(subtasks, payloads.front());
    const auto target = findSubtask(subtasks, targetID);
    if (dragged == subtasks.end() || target == subtasks.end() || dragged == target) {
        return {};
    }
    const std::vector<const TaskDetailSubtask*> group = groupOf(subtasks, dragged->completed);
    const auto indexIn = [&group](const TaskDetailSubtask& subtask) {
        return static_cast<std::int64_t>(std::ranges::find(group, &subtask) - group.begin());
    };
    const std::int64_t source = indexIn(*dragged);
    std::int64_t destination = 0;
    if (target->completed == dragged->completed) {
        const std::int64_t targetIndex = indexIn(*target);
        destination = source < targetIndex ? targetIndex + 1 : targetIndex;
    } else {
        destination = dragged->completed ? 0 : static_cast<std::int64_t>(group.size());
    }
    return {.accepted = true,
            .reorder =
                reorderSubtasks(subtasks, dragged->completed, {source}, destination, childSaving)};
}

std::optional<std::int64_t> oneStepDestination(std::int64_t index, std::int64_t count, int delta,
                                               bool childSaving) {
    // The index is checked first, so the step cannot overflow.
    if (childSaving || (delta != -1 && delta != 1) || index < 0 || index >= count ||
        index + delta < 0 || index + delta >= count) {
        return std::nullopt;
    }
    return delta < 0 ? index - 1 : index + 2;
}

}  // namespace quorla::ui::TaskDetailScreenLogic
