// The task patch of "update_task", which "create_tasks" also applies to each new task.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSONCoding.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Task/TaskLogic.h"

namespace quorla::app_logic {

namespace {

using Rule = domain::RecurrenceRuleValue<domain::IanaTimeZone>;
// Absent: keep the task's value; an empty inner value: remove it; a value: replace it.
using RuleChange = std::optional<std::optional<Rule>>;
using RelativeDueChange = std::optional<std::optional<domain::RecurrenceRelativeDue>>;

// Equal instants and zone identifiers equal as texts, or both none.
bool sameDue(const domain::Due& a, const domain::Due& b) {
    const auto* first = std::get_if<domain::ScheduledDue>(&a);
    const auto* second = std::get_if<domain::ScheduledDue>(&b);
    if (first == nullptr || second == nullptr) {
        // At least one pointer is null here, so they are equal only when both are: two dues
        // without a schedule match, while a scheduled and an unscheduled one differ.
        return first == second;
    }
    return first->at == second->at && first->timeZone.value == second->timeZone.value;
}

// A change that would leave the task's value as it is counts as no change, so it is never sent
// (a removal of nothing included).
template <class Value>
std::optional<std::optional<Value>> effectiveChange(std::optional<std::optional<Value>> change,
                                                    const std::optional<Value>& current) {
    // The outer optional says whether the call asked for a change, and the inner one is compared
    // with the task's value. Removing an existing rule stays a change, while sending the rule the
    // task already has becomes none.
    if (change && *change == current) {
        return std::nullopt;
    }
    return change;
}

RuleChange recurrenceArgument(const LocalMCPJSONObject& arguments) {
    const LocalMCPJSON* member = findMember(arguments, "recurrence");
    if (member == nullptr) {
        return std::nullopt;
    }
    if (member->isNull()) {
        // Building in place gives a present outer value with an empty inner one, which means
        // removal. Returning std::nullopt here would mean "absent" and keep the rule.
        return RuleChange(std::in_place);
    }
    // The rule is decoded with its time zone as plain text first; createRecurrenceRule then makes
    // the rule with a typed zone from it, so a zone is not taken over straight from the JSON.
    const auto read = valueOrThrow(decode<domain::RecurrenceRuleValue<std::string>>(*member));
    return RuleChange(valueOrThrow(domain::RecurrenceLogic::createRecurrenceRule(read)));
}

// Removing the rule takes its relative due with it unless the call says otherwise.
RelativeDueChange relativeDueArgument(const LocalMCPJSONObject& arguments) {
    const LocalMCPJSON* member = findMember(arguments, "recurrence_due");
    if (member == nullptr) {
        const LocalMCPJSON* rule = findMember(arguments, "recurrence");
        // With "recurrence" null and no "recurrence_due" the relative due is removed too. With a
        // new rule and no "recurrence_due" it counts as absent, and the task keeps its relative
        // due.
        return rule != nullptr && rule->isNull() ? RelativeDueChange(std::in_place) : std::nullopt;
    }
    if (member->isNull()) {
        return RelativeDueChange(std::in_place);
    }
    return RelativeDueChange(valueOrThrow(decode<domain::RecurrenceRelativeDue>(*member)));
}

}  // namespace

// Works in two phases: first all arguments are read and tried against the task, then content,
// schedule, assignees and pin are committed in that order. Each commit takes the task the previous
// one returned, so a later group builds on the earlier ones. A group that throws ends the patch,
// and this method does not take back groups already committed.
QCoro::Task<domain::Task> LocalMCPToolCall::applyTaskPatch(domain::Task task,
                                                           LocalMCPJSONObject arguments) {
    // Everything is read and checked before the first commit.
    const LocalMCPJSON* dueMember = findMember(arguments, "due");
    // An absent "due" stays none, apart from a "due" that asks for no date, which gives a value.
    // The schedule below relies on this to fall back to the task's own due.
    const std::optional<domain::Due> due =
        dueMember != nullptr ? std::optional(dueArgument(dueMember)) : std::nullopt;
    // Presence is kept apart from the list, so that an empty list from the caller is still applied
    // as a change and only an absent member leaves the assignees alone.
    const bool assigneesPresent = findMember(arguments, "assignee_user_ids") != nullptr;
    const auto assignees = identifierList<domain::UserId>("assignee_user_ids", arguments);
    const RuleChange recurrence = effectiveChange(recurrenceArgument(arguments), task.recurrence);
    const RelativeDueChange relativeDue =
        effectiveChange(relativeDueArgument(arguments), task.recurrenceDue);

    std::optional<domain::UpdateTaskScheduleInput> schedule;
    if ((due && !sameDue(*due, task.due)) || recurrence || relativeDue) {
        // The input always carries a due, so a call that changes only the rule sends the task's
        // current due along. The reminders go in unchanged as well.
        schedule = domain::UpdateTaskScheduleInput(due.value_or(task.due), recurrence, relativeDue,
                                                   task.reminders);
        // A trial run whose result is dropped: a schedule the domain refuses throws here, before
        // any group is committed.
        valueOrThrow(domain::TaskLogic::updateTaskSchedule(task, *schedule));
    }

    auto firstAccess = workspaceState(task.workspaceId, task.listId, false);
    const local_db::LocalReadyTaskListState state = co_await std::move(firstAccess);
    if (assigneesPresent) {
        requireCurrentAssignees(assignees, state);
        valueOrThrow(domain::TaskLogic::setTaskAssignees(task, assignees));
    }

    const LocalMCPJSON* titleMember = findMember(arguments, "title");
    const LocalMCPJSON* noteMember = findMember(arguments, "note");
    const bool contentPresent = titleMember != nullptr || noteMember != nullptr;
    // A title that is not a string keeps the current one, whereas a present note that is not a
    // string, such as null, clears the note. If only one of the two is given, the other is sent
    // with its current value.
    std::string title = titleMember != nullptr && titleMember->string() != nullptr
                            ? *titleMember->string()
                            : task.title.value;
    std::optional<std::string> note = task.note ? std::optional(task.note->value) : std::nullopt;
    if (noteMember != nullptr) {
        note =
            noteMember->string() != nullptr ? std::optional(*noteMember->string()) : std::nullopt;
    }
    if (contentPresent) {
        // The new title and note are tried through the rules for creating a task, with the other
        // fields taken from this task. The created value is dropped.
        domain::CreateTaskInput input = domain::createTaskInput(task);
        input.title = title;
        input.note = note;
        valueOrThrow(domain::TaskLogic::createTask(std::move(input)));
    }

    // Each group is committed after its own access check, starting from the previous result.
    if (contentPresent) {
        auto access = workspaceState(task.workspaceId, task.listId, false);
        co_await std::move(access);
        auto pending = actions().task.updateContent(std::move(task), title, note);
        auto changed = co_await std::move(pending);
        task = counted(std::move(changed));
    }
    if (schedule) {
        auto access = workspaceState(task.workspaceId, task.listId, false);
        co_await std::move(access);
        auto pending = actions().task.updateSchedule(std::move(task), *schedule);
        auto changed = co_await std::move(pending);
        task = counted(std::move(changed));
    }
    if (assigneesPresent) {
        auto access = workspaceState(task.workspaceId, task.listId, false);
        const local_db::LocalReadyTaskListState fresh = co_await std::move(access);
        // The earlier commits suspended this coroutine, and the workspace may have changed
        // meanwhile, so the assignees are checked again against the state just read.
        requireCurrentAssignees(assignees, fresh);
        auto pending = actions().task.updateAssignees(std::move(task), assignees);
        auto changed = co_await std::move(pending);
        task = counted(std::move(changed));
    }
    const LocalMCPJSON* pinnedMember = findMember(arguments, "pinned");
    // The condition tests whether a boolean was given, not its value: false enters the branch and
    // unpins, while a missing or non-boolean member skips it.
    if (const auto pinned = pinnedMember != nullptr ? pinnedMember->boolean() : std::nullopt) {
        auto access = workspaceState(task.workspaceId, task.listId, false);
        co_await std::move(access);
        auto pending = actions().task.setPinned(std::move(task), *pinned, now());
        auto changed = co_await std::move(pending);
        task = counted(std::move(changed));
    }
    co_return task;
}

}  // namespace quorla::app_logic
