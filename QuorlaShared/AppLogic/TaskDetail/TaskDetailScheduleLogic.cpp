/*
 * Derives recurrence data from a schedule draft by handing its form fields to the parsing, time
 * and preview logic. Nothing is kept between calls: changingRecurrence returns a new draft and
 * stores nothing, and preview parses the rule afresh each time.
 */
#include "AppLogic/TaskDetail/TaskDetailScheduleLogic.h"

#include <utility>

#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "AppLogic/TaskDetail/TaskRecurrencePreviewLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"

namespace quorla::app_logic::TaskDetailScheduleLogic {
namespace {

constexpr std::int64_t kPreviewCount = 5;

}  // namespace

std::expected<std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>, domain::DomainError>
effectiveRecurrence(const TaskDetailScheduleDraft& draft,
                    const domain::TimeZoneDatabase& database) {
    return TaskRecurrenceFormLogic::parse(draft.recurrenceFields, database);
}

TaskDetailScheduleDraft changingRecurrence(TaskDetailScheduleDraft draft,
                                           TaskRecurrenceFormInput input,
                                           const domain::TimeZoneDatabase& database) {
    // The old kind and the new zone are read before the move below, which replaces the one and
    // empties the other. A switch between two recurring kinds does not count as a start, so it
    // leaves the relative due as the user set it.
    const bool startsRecurring = draft.recurrenceKind() == TaskRecurrenceKind::none &&
                                 input.kind != TaskRecurrenceKind::none && draft.fields.enabled;
    const std::string zone = input.timeZone;
    draft.recurrenceFields = std::move(input);
    if (!startsRecurring) {
        return draft;
    }
    const auto schedule = TaskScheduleFormLogic::parse(draft.fields, database);
    const auto* scheduled = schedule ? std::get_if<domain::ScheduledDue>(&schedule->due) : nullptr;
    if (!scheduled) {
        return draft;
    }
    // The preset uses the rule's zone, not the due's: a due at 16:00 UTC in January with the new
    // form in Europe/Berlin presets "17:00".
    const auto local = TaskScheduleDateTimeLogic::localDateTime(
        TaskListTodayLogic::milliseconds(scheduled->at), zone, database);
    if (local) {
        draft.relativeDueFields = {.enabled = true,
                                   .daysAfterAppearance = 0,
                                   .time = TaskScheduleDateTimeLogic::timeString(*local)};
    }
    return draft;
}

std::expected<std::vector<domain::RecurrenceAppearance>, domain::DomainError> preview(
    const TaskDetailScheduleDraft& draft, const std::optional<domain::Instant>& completedAt,
    const domain::Instant& now, const domain::TimeZoneDatabase& database) {
    auto rule = effectiveRecurrence(draft, database);
    if (!rule) {
        return std::unexpected(std::move(rule.error()));
    }
    // The outer layer carries a parse error, the inner one the absence of a rule, so a form
    // without recurrence gives an empty list and not an error.
    if (!*rule) {
        return std::vector<domain::RecurrenceAppearance>{};
    }
    return TaskRecurrencePreviewLogic::create(**rule, now, kPreviewCount, completedAt, database);
}

}  // namespace quorla::app_logic::TaskDetailScheduleLogic
