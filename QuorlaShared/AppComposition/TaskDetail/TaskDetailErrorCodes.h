// The codes and notice keys of the task detail store.
#pragma once

namespace quorla::app_composition {

// A write found no task to write (it vanished, or was never read).
inline constexpr char kTaskNotAvailable[] = "TASK_NOT_AVAILABLE";

// Notice keys of the task detail screen's catalog.
inline constexpr char kAssigneeFailedMessage[] = "assigneeFailedMessage";
inline constexpr char kAutoSaveFailedMessage[] = "autoSaveFailedMessage";
inline constexpr char kChildFailedMessage[] = "childFailedMessage";
inline constexpr char kDeleteFailedMessage[] = "deleteFailedMessage";
inline constexpr char kLinkOpenFailedMessage[] = "linkOpenFailedMessage";
inline constexpr char kPinFailedMessage[] = "pinFailedMessage";
inline constexpr char kReadFailedMessage[] = "readFailedMessage";
inline constexpr char kScheduleFailedMessage[] = "scheduleFailedMessage";
inline constexpr char kScheduleInvalidMessage[] = "scheduleInvalidMessage";
inline constexpr char kStatusFailedMessage[] = "statusFailedMessage";
inline constexpr char kTitleRevertedMessage[] = "titleRevertedMessage";

}  // namespace quorla::app_composition
