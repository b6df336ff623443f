// The new-task composer's rules: its due (a phrase typed into the title offered as a suggestion,
// quick choices, the date picker, the texts shown for a due) and its draft (submit check, title
// validation, assignees, the state after a creation). Every date is read and written in the
// device zone of the environment, whatever zone a due was stored with.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "AppLogic/TaskList/ComposerDue.h"
#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "AppLogic/TaskList/TranslateFunction.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic::TaskListComposerLogic {

// The first due phrase of `text` for the environment's locale, which must be one of the 16 phrase
// locales exactly ("en-XA" and "en-US" give none): its due at the phrase's time or the default
// time, the text without the phrase (UTF-16 ranges into the untrimmed text) and its texts. None
// for a blank text (composer white space), no phrase or no due.
[[nodiscard]] std::optional<ComposerDueSuggestion> suggestion(
    std::string_view text, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// `when` as the chip's text; its label "taskList.quickDueAppliedAccessibilityLabel" when applied,
// else "taskList.quickDueSuggestionAccessibilityLabel", with {"when": accessibilityWhen}.
[[nodiscard]] ComposerDueSuggestionLabels labels(std::string_view when,
                                                 std::string_view accessibilityWhen, bool selected,
                                                 const TranslateFunction& translate);

// Removes an applied suggestion (the phrase comes back only while the text is still the one it
// left), else applies `suggestion` (the text loses the phrase, an explicit choice gives way).
[[nodiscard]] ComposerDueState toggle(ComposerDueState state,
                                      const std::optional<ComposerDueSuggestion>& suggestion);

[[nodiscard]] ComposerDueState changeText(ComposerDueState state, std::string text);
[[nodiscard]] ComposerDueState changeFocus(ComposerDueState state, bool isFocused);

// Drops an applied suggestion without touching the text and selects `due`.
[[nodiscard]] ComposerDueState selectDue(ComposerDueState state, domain::Due due);

// Removes an applied suggestion as `toggle` does and selects no due, so `due()` is `Due` none.
[[nodiscard]] ComposerDueState clearDue(ComposerDueState state);

// Today, tomorrow or next Monday (1 to 7 days ahead) at the current due's wall-clock time, or the
// default time; "TASK_SCHEDULE_TIME_ZONE_INVALID" without a reading of now.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> quickDue(
    ComposerQuickDueDay day, const domain::Due& currentDue,
    const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// A picked day at the current due's time (or the default time). In order:
// "TASK_SCHEDULE_TIME_ZONE_INVALID" without a reading of now, "TASK_SCHEDULE_DATE_INVALID" for a
// year outside 100 to 9999 or a day before today.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> due(
    const TaskScheduleDay& day, const domain::Due& currentDue,
    const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The quick choices that give a due, in the order today, tomorrow, next Monday; failed days are
// left out.
[[nodiscard]] std::vector<ComposerQuickDueOption> quickDueOptions(
    const domain::Due& currentDue, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The picker's fields in the device zone: a scheduled due's date and time, enabled; otherwise
// today at the default time, disabled. None without a reading or a default time.
[[nodiscard]] std::optional<TaskScheduleFormFields> calendarFields(
    const std::optional<domain::Due>& due, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The day the picker shows: the due's day, or today; none as for calendarFields.
[[nodiscard]] std::optional<TaskScheduleDay> calendarDisplayedDay(
    const std::optional<domain::Due>& due, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The picked fields' due, or the schedule form's error code alone.
[[nodiscard]] std::expected<domain::Due, TaskListScheduleError> due(
    const TaskScheduleFormFields& fields,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The short text of a due: template "Mdjmm" in now's year (also when neither can be read),
// "yMdjmm" otherwise. None when the formatter cannot write the instant.
[[nodiscard]] std::optional<std::string> formatWhen(
    const domain::ScheduledDue& due, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The due spelled out ("yMMMMdEEEEjmm"); none when the formatter cannot write the instant.
[[nodiscard]] std::optional<std::string> formatAccessibilityWhen(
    const domain::ScheduledDue& due, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// formatAccessibilityWhen of a scheduled due; none for an absent due or `Due` none.
[[nodiscard]] std::optional<std::string> dueAccessibilityLabel(
    const std::optional<domain::Due>& due, const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// "taskList.dueTodayLabel" or "taskList.composer.dueTomorrowLabel" with {"time"} ("jmm") for a due
// today or tomorrow, else the short text; none for `Due` none.
[[nodiscard]] std::optional<std::string> formatChipWhen(
    const domain::Due& due, const TaskListDueEnvironment& environment,
    const TranslateFunction& translate,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// True when the text is empty once trimmed of the composer's white space.
[[nodiscard]] bool isEmptyForSubmit(std::string_view text);

// The title exactly as given, or "TASK_TITLE_REQUIRED" (no scalar) or "TASK_TITLE_TOO_LONG" (more
// than 200 scalars; a supplementary scalar counts once, a combining mark counts). No trimming.
[[nodiscard]] std::expected<std::string, domain::DomainError> validateTitle(std::string_view title);

// The assignees given, each once, in the order of their first occurrence.
[[nodiscard]] ComposerDueState setAssignees(ComposerDueState state,
                                            const std::vector<domain::UserId>& assigneeUserIds);

// Removes every occurrence of an assignee, or appends one who is not there.
[[nodiscard]] ComposerDueState toggleAssignee(ComposerDueState state, const domain::UserId& userId);

// An empty state that keeps only the focus, ready for the next task.
[[nodiscard]] ComposerDueState didCreate(const ComposerDueState& state);

}  // namespace quorla::app_logic::TaskListComposerLogic
