/*
 * Decides what is committed at each commit point and whether a draft differs from what is stored.
 * ruleOf holds the commit points' table, from which the three small lookups each return one
 * column. schedulePlan parses the schedule, recurrence and relative due drafts together and
 * compares the parsed values with the stored ones, so one invalid part holds back all of them.
 * Assignees are compared as sets and put into a repeatable order by a separate function.
 */
#include "AppLogic/TaskDetail/TaskDetailCommitLogic.h"

#include <algorithm>
#include <set>
#include <utility>

#include "AppLogic/TaskDetail/TaskRecurrenceFormLogic.h"
#include "AppLogic/TaskDetail/TaskReminderSelectionLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::TaskDetailCommitLogic {
namespace {

using Point = TaskDetailCommitPoint;
using Plan = TaskDetailScheduleCommitPlan;

// One row of the commit points' table.
struct CommitPointRule {
    std::vector<TaskDetailDraftGroup> groups;
    // Set exactly when `groups` includes content.
    std::optional<TaskDetailAutosaveTrigger> contentTrigger;
    bool reportsInvalidDraft = false;
};

// A single table keeps the three lookups consistent with one another for the same point.
CommitPointRule ruleOf(const TaskDetailCommitPoint& point) {
    using enum TaskDetailDraftGroup;
    const std::vector<TaskDetailDraftGroup> all{content, schedule, assignees};
    if (const auto* closed = std::get_if<Point::EditorClosed>(&point.value)) {
        return {.groups = {closed->group},
                .contentTrigger = closed->group == content
                                      ? std::optional(TaskDetailAutosaveTrigger::blur)
                                      : std::nullopt,
                .reportsInvalidDraft = true};
    }
    if (std::holds_alternative<Point::Blur>(point.value)) {
        return {.groups = {content},
                .contentTrigger = TaskDetailAutosaveTrigger::blur,
                .reportsInvalidDraft = false};
    }
    if (std::holds_alternative<Point::MaxWait>(point.value)) {
        return {.groups = all,
                .contentTrigger = TaskDetailAutosaveTrigger::interval,
                .reportsInvalidDraft = false};
    }
    if (std::holds_alternative<Point::Background>(point.value)) {
        return {.groups = all,
                .contentTrigger = TaskDetailAutosaveTrigger::background,
                .reportsInvalidDraft = false};
    }
    // Reached by any point not matched above, so a new alternative would be treated as a leave
    // until it gets its own branch.
    return {.groups = all,
            .contentTrigger = TaskDetailAutosaveTrigger::leave,
            .reportsInvalidDraft = true};
}

// Makes order and duplicates irrelevant: 600, 0, 600 equals 0, 600.
std::set<std::int64_t> asSet(const std::vector<std::int64_t>& offsets) {
    return {offsets.begin(), offsets.end()};
}

}  // namespace

std::vector<TaskDetailDraftGroup> groups(const TaskDetailCommitPoint& point) {
    return ruleOf(point).groups;
}

std::optional<TaskDetailAutosaveTrigger> contentTrigger(const TaskDetailCommitPoint& point) {
    return ruleOf(point).contentTrigger;
}

bool reportsInvalidDraft(const TaskDetailCommitPoint& point) {
    return ruleOf(point).reportsInvalidDraft;
}

TaskDetailScheduleCommitPlan schedulePlan(
    const TaskDetailScheduleDraft& draft, const domain::Due& due,
    const std::vector<std::int64_t>& reminderOffsetsSeconds,
    const std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>>& recurrence,
    const std::optional<domain::RecurrenceRelativeDue>& recurrenceDue,
    const domain::TimeZoneDatabase& database) {
    auto schedule = TaskScheduleFormLogic::parse(draft.fields, database);
    auto rule = TaskRecurrenceFormLogic::parse(draft.recurrenceFields, database);
    // `rule` fails only for invalid fields; a task without recurrence parses to an empty optional
    // inside a successful result.
    if (!schedule || !rule) {
        return {Plan::Invalid{}};
    }
    std::optional<domain::RecurrenceRelativeDue> relativeDue;
    std::vector<std::int64_t> offsets = std::move(schedule->reminderOffsetsSeconds);
    // For a recurring task the offsets parsed with the schedule are replaced by those checked
    // below.
    if (*rule) {
        auto checked = TaskRecurrenceFormLogic::relativeDue(draft.relativeDueFields, **rule);
        if (!checked) {
            return {Plan::Invalid{}};
        }
        relativeDue = std::move(*checked);
        // Reminders count from the relative due of each appearance, whether or not the task has
        // a due of its own.
        std::expected<std::vector<std::int64_t>, TaskScheduleFormError> validated =
            std::vector<std::int64_t>{};
        // With a rule but no relative due the empty list stands, so a drafted offset of 600 is
        // committed as no reminder at all.
        if (relativeDue) {
            validated = TaskReminderSelectionLogic::validate(draft.fields.reminderOffsetsSeconds);
        }
        if (!validated) {
            return {Plan::Invalid{}};
        }
        offsets = std::move(*validated);
    }
    // Compares parsed values, not the typed fields, and has to run before the moves below empty
    // them. Reminders that were only reordered count as unchanged.
    if (schedule->due == due && asSet(offsets) == asSet(reminderOffsetsSeconds) &&
        *rule == recurrence && relativeDue == recurrenceDue) {
        return {Plan::Unchanged{}};
    }
    return {Plan::Commit{.due = std::move(schedule->due),
                         .reminderOffsetsSeconds = std::move(offsets),
                         .recurrence = std::move(*rule),
                         .recurrenceDue = relativeDue}};
}

bool assigneesChanged(const std::unordered_set<domain::UserId>& draft,
                      const std::vector<domain::UserId>& stored) {
    // Order and duplicates in the stored list do not count as a change.
    return draft != std::unordered_set<domain::UserId>(stored.begin(), stored.end());
}

std::vector<domain::UserId> orderedAssignees(const std::unordered_set<domain::UserId>& assignees) {
    // An unordered set has no defined iteration order, so the sort is what gives equal sets the
    // same list.
    std::vector<domain::UserId> ordered(assignees.begin(), assignees.end());
    std::ranges::sort(ordered, [](const domain::UserId& a, const domain::UserId& b) {
        return domain::utf16CodeUnitsPrecede(a.value, b.value);
    });
    return ordered;
}

}  // namespace quorla::app_logic::TaskDetailCommitLogic
