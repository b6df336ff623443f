// The transient messages of the list manager.
#pragma once

namespace quorla::app_logic {

// listLimit: a create at 100 lists or refused with "LIST_LIMIT_EXCEEDED"; deleteTaskLimit: a
// delete that moves tasks refused with "LIST_TASK_MOVE_LIMIT_EXCEEDED"; deleteWithTasksLimit: a
// delete with the tasks refused with "LIST_TASK_DELETE_LIMIT_EXCEEDED"; lastListDeleteForbidden:
// no other list to keep; operationFailed: any other failure.
enum class ListManagerNotice {
    listLimit,
    deleteTaskLimit,
    deleteWithTasksLimit,
    lastListDeleteForbidden,
    operationFailed,
};

// One notice to show, identified by `id`: every notice gets a new one, so two equal notices in a
// row are two requests.
struct ListManagerNoticeRequest {
    int id = 0;
    ListManagerNotice value = ListManagerNotice::operationFailed;

    bool operator==(const ListManagerNoticeRequest&) const = default;
};

}  // namespace quorla::app_logic
