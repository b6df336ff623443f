// The task detail screen's decisions: where its scrolls go, and how it moves a subtask within its
// group (the list's reordering, one-step moves and a subtask dropped onto another). Open and
// completed subtasks are two groups; a move never crosses from one to the other, and the other
// group keeps its places in the full list.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailViewData.h"

namespace quorla::ui {

// The new order of every subtask ID of the task, and the one that moved.
struct SubtaskReorder {
    std::vector<std::string> orderedIDs;
    std::string movedID;

    bool operator==(const SubtaskReorder&) const = default;
};

// Whether a drop was taken, and the reorder it asks for (none when the order stays).
struct SubtaskDrop {
    bool accepted = false;
    std::optional<SubtaskReorder> reorder;

    bool operator==(const SubtaskDrop&) const = default;
};

// What a scroll brings into view: a row or input by its text identifier, or a comment row by its
// identity (the comment identifier's UTF-8 bytes). The two kinds never equal each other.
struct TaskDetailScrollIdentity {
    enum class Kind { input, comment };

    Kind kind = Kind::input;
    std::vector<std::uint8_t> bytes;

    bool operator==(const TaskDetailScrollIdentity&) const = default;
};

// Top puts the row's top at the top of the visible area; none moves as little as shows it.
enum class TaskDetailScrollAnchor { none, top };

struct TaskDetailScrollTarget {
    TaskDetailScrollIdentity identity;
    TaskDetailScrollAnchor anchor = TaskDetailScrollAnchor::none;

    bool operator==(const TaskDetailScrollTarget&) const = default;
};

namespace TaskDetailScreenLogic {

using Bytes = std::vector<std::uint8_t>;

// The UTF-8 of "<focused input>:<last added subtask>:<subtasks>:<comments>", none as empty.
[[nodiscard]] Bytes focusScrollKey(const std::optional<std::string>& focusedInputID,
                                   const std::optional<std::string>& lastAddedSubtaskID,
                                   std::size_t subtaskCount, std::size_t commentCount);

// The focus request's bytes (empty for none), then each comment's identity in order.
[[nodiscard]] std::vector<Bytes> commentScrollKey(
    const std::optional<std::string>& focusCommentID,
    const std::vector<app_logic::TaskDetailComment>& comments);

// Nothing without a focused input. The new-subtask input brings the open subtask added last (the
// first open one with that identity) to view, else itself to the top; any other input shows
// itself.
[[nodiscard]] std::optional<TaskDetailScrollTarget> focusScrollTarget(
    const std::optional<std::string>& focusedInputID,
    const std::optional<std::string>& lastAddedSubtaskID,
    const std::vector<app_logic::TaskDetailSubtask>& subtasks);

// The first comment whose identity is the request's, to the top; nothing without a request, for a
// request no comment answers, or for the comment scrolled to last.
[[nodiscard]] std::optional<TaskDetailScrollTarget> commentScrollTarget(
    const std::optional<std::string>& focusCommentID,
    const std::vector<app_logic::TaskDetailComment>& comments,
    const std::optional<Bytes>& lastScrolledCommentIdentity);

// Where the visible area's top goes to show a row of `rowHeight` at `rowTop` (both in the
// content): for the top anchor the row's top; for none the least move that shows the row (its top
// when it is taller than the area). Always within the content, 0 when it fits.
[[nodiscard]] double scrollDestination(double rowTop, double rowHeight, double viewportTop,
                                       double viewportHeight, double contentHeight,
                                       TaskDetailScrollAnchor anchor);

// Moves the one subtask at `sourceOffsets` of the group whose `completed` flag is `completed` to
// the insertion point `destination` (0 to the group's size, counted before the subtask is taken
// out; the size is the end). None while `childSaving`, for other than one offset, offsets out of
// range, or when the order does not change.
[[nodiscard]] std::optional<SubtaskReorder> reorderSubtasks(
    const std::vector<app_logic::TaskDetailSubtask>& subtasks, bool completed,
    const std::set<std::int64_t>& sourceOffsets, std::int64_t destination, bool childSaving);

// A subtask (the first payload names it) dropped on `targetID`: refused while `childSaving`,
// without payloads, when either is not a subtask of the task or both are the same. Otherwise
// accepted: on a subtask of its own group it takes that subtask's place, on the other group it goes
// to the nearest end of its own (the end of the open ones, the start of the completed ones).
[[nodiscard]] SubtaskDrop dropSubtask(const std::vector<app_logic::TaskDetailSubtask>& subtasks,
                                      const std::vector<std::string>& payloads,
                                      std::string_view targetID, bool childSaving);

// The destination of moving the subtask at `index` of a group of `count` one step earlier
// (`delta` -1: index - 1) or later (+1: index + 2). None while `childSaving`, for another delta,
// or when the step leaves the group.
[[nodiscard]] std::optional<std::int64_t> oneStepDestination(std::int64_t index, std::int64_t count,
                                                             int delta, bool childSaving);

}  // namespace TaskDetailScreenLogic
}  // namespace quorla::ui
