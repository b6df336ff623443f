// The error codes of the rules on recurrence rules, reminders and schedule generations. Codes are
// stable texts shared with the server: each is written here once and used through its constant.
#pragma once

namespace quorla::domain {

inline constexpr char kInvalidReminderOffsetSeconds[] = "INVALID_REMINDER_OFFSET_SECONDS";
inline constexpr char kInvalidScheduleGeneration[] = "INVALID_SCHEDULE_GENERATION";
inline constexpr char kRecurrenceDateOverflow[] = "RECURRENCE_DATE_OVERFLOW";
inline constexpr char kRecurrenceDueBeforeAppearance[] = "RECURRENCE_DUE_BEFORE_APPEARANCE";
inline constexpr char kRecurrenceIntervalInvalid[] = "RECURRENCE_INTERVAL_INVALID";
inline constexpr char kRecurrenceLocalDateInvalid[] = "RECURRENCE_LOCAL_DATE_INVALID";
inline constexpr char kRecurrenceLocalTimeInvalid[] = "RECURRENCE_LOCAL_TIME_INVALID";
inline constexpr char kRecurrenceMonthDayInvalid[] = "RECURRENCE_MONTH_DAY_INVALID";
inline constexpr char kRecurrencePreviewCountInvalid[] = "RECURRENCE_PREVIEW_COUNT_INVALID";
inline constexpr char kRecurrenceRelativeDueInvalid[] = "RECURRENCE_RELATIVE_DUE_INVALID";
inline constexpr char kRecurrenceTimeZoneInvalid[] = "RECURRENCE_TIME_ZONE_INVALID";
inline constexpr char kRecurrenceWeekdaysInvalid[] = "RECURRENCE_WEEKDAYS_INVALID";
inline constexpr char kScheduleGenerationExhausted[] = "SCHEDULE_GENERATION_EXHAUSTED";

}  // namespace quorla::domain
