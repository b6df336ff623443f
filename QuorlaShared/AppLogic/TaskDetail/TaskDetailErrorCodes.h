// The error codes of the task's schedule, reminder and recurrence forms, shared with the task
// list's due computations; sorted by code.
#pragma once

namespace quorla::app_logic {

inline constexpr char kInvalidDeviceTimeZone[] = "INVALID_DEVICE_TIME_ZONE";
inline constexpr char kInvalidPersistedDueTimeZone[] = "INVALID_PERSISTED_DUE_TIME_ZONE";
inline constexpr char kTaskRecurrenceDateInvalid[] = "TASK_RECURRENCE_DATE_INVALID";
inline constexpr char kTaskRecurrenceTimeInvalid[] = "TASK_RECURRENCE_TIME_INVALID";
inline constexpr char kTaskScheduleDateInvalid[] = "TASK_SCHEDULE_DATE_INVALID";
inline constexpr char kTaskScheduleLocalTimeInvalid[] = "TASK_SCHEDULE_LOCAL_TIME_INVALID";
inline constexpr char kTaskScheduleReminderDuplicated[] = "TASK_SCHEDULE_REMINDER_DUPLICATED";
inline constexpr char kTaskScheduleReminderInvalid[] = "TASK_SCHEDULE_REMINDER_INVALID";
inline constexpr char kTaskScheduleReminderLimitExceeded[] =
    "TASK_SCHEDULE_REMINDER_LIMIT_EXCEEDED";
inline constexpr char kTaskScheduleTimeInvalid[] = "TASK_SCHEDULE_TIME_INVALID";
inline constexpr char kTaskScheduleTimeZoneInvalid[] = "TASK_SCHEDULE_TIME_ZONE_INVALID";

}  // namespace quorla::app_logic
