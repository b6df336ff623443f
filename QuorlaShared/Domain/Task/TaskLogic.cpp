/*
 * Turns raw task input into a Task and applies changes to existing tasks, refusing with the first
 * rule that fails. Creation and the reading of stored tasks run through buildTask, which does all
 * its checks before it writes to the task; an InputOrigin tells it whether length and count limits
 * apply. The change functions take the task by value, alter that copy and return it. The checks on
 * relative dues, reminders and assignees are shared between creation and the changes, so altering
 * one affects both paths.
 */
#include "Domain/Task/TaskLogic.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "Domain/Core/HasDuplicate.h"
#include "Domain/Core/InputOrigin.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::TaskLogic {
namespace {

// std::unexpected converts to a std::expected of whatever value type, so the same helper serves
// checks that return nothing and those that return a list or a task.
std::unexpected<DomainError> failure(const char* code) {
    return std::unexpected(DomainError{code});
}

// The key is refused, not repaired, when trimming would change it: a key ending in a space fails.
// The version must be whole, so 1 passes while 0 and 1.5 fail.
bool isValidOnboardingGuide(const OnboardingGuideReference& guide) {
    const std::string& key = guide.key.value;
    return !key.empty() && trimWhitespace(key) == key &&
           isIntegralWithin(guide.version, 1, kMaximumSafeInteger);
}

// The title is judged before the note, so an input that breaks both rules reports the title. An
// absent note and an empty one both pass.
std::expected<void, DomainError> validateTexts(const CreateTaskInput& input) {
    const std::size_t titleLength = scalarCount(input.title);
    if (titleLength == 0) {
        return failure(kTaskTitleRequired);
    }
    if (titleLength > TASK_TITLE_MAX_LENGTH) {
        return failure(kTaskTitleTooLong);
    }
    if (input.note && scalarCount(*input.note) > TASK_NOTE_MAX_LENGTH) {
        return failure(kTaskNoteTooLong);
    }
    return {};
}

// Absent and empty differ here: no reading passes, while a reading of zero scalars fails.
std::expected<void, DomainError> validateTitleReading(const std::optional<std::string>& reading) {
    if (!reading) {
        return {};
    }
    const std::size_t length = scalarCount(*reading);
    if (length == 0) {
        return failure(kTaskTitleReadingJaRequired);
    }
    if (length > TASK_TITLE_READING_JA_MAX_LENGTH) {
        return failure(kTaskTitleReadingJaTooLong);
    }
    return {};
}

// Shared by creation and schedule changes: a relative due needs a rule that accepts it.
std::expected<void, DomainError> validateRelativeDue(
    const std::optional<RecurrenceRelativeDue>& relativeDue,
    const std::optional<RecurrenceRuleValue<IanaTimeZone>>& rule) {
    if (!relativeDue) {
        return {};
    }
    if (!rule) {
        return failure(kTaskRecurrenceDueRequiresRule);
    }
    // Called for its verdict only. The value it returns is dropped, and the task keeps the
    // relative due as it was given.
    if (auto checked = RecurrenceLogic::createRecurrenceRelativeDue(*relativeDue, *rule);
        !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    return {};
}

// Shared by creation and schedule changes: a task with reminders needs a due or a relative due.
std::expected<void, DomainError> validateReminders(const std::vector<Reminder>& reminders,
                                                   InputOrigin origin, const Due& due,
                                                   bool hasRelativeDue) {
    // The limit comes before the search for duplicates, so a new task with four reminders, two of
    // them sharing an id, reports the limit.
    if (origin == InputOrigin::newInput &&
        reminders.size() > static_cast<std::size_t>(ReminderLogic::TASK_REMINDER_LIMIT)) {
        return failure(kTaskReminderLimitExceeded);
    }
    // The explicit reference return type hands over the id in place; a lambda without it would
    // return a copy for each reminder.
    if (hasDuplicate(reminders,
                     [](const Reminder& reminder) -> const ReminderId& { return reminder.id; })) {
        return failure(kTaskReminderIdDuplicated);
    }
    // With NoDue and no relative due, one reminder fails but an empty list passes.
    if (!hasRelativeDue && !reminders.empty() && std::holds_alternative<NoDue>(due)) {
        return failure(kTaskReminderRequiresDue);
    }
    return {};
}

// Each attachment is rebuilt by its own rules from what it holds, moved out and the result moved
// back in its place, so the list is neither copied nor allocated again.
std::expected<std::vector<TaskAttachment>, DomainError> validateAttachments(
    std::vector<TaskAttachment> attachments, InputOrigin origin) {
    if (origin == InputOrigin::newInput && attachments.size() > TASK_ATTACHMENT_LIMIT) {
        return failure(kTaskAttachmentLimitExceeded);
    }
    // A short list is compared pairwise and leaves `seen` empty, which avoids hashing and copying
    // the ids. Four attachments need at most 0 + 1 + 2 + 3 = 6 comparisons; a longer list uses the
    // set.
    const bool comparedPairwise = attachments.size() <= kMostComparedPairwise;
    std::unordered_set<AttachmentId> seen;
    for (std::size_t index = 0; index < attachments.size(); ++index) {
        TaskAttachment& attachment = attachments[index];
        // The texts are moved out, so the element is hollow until the checked record is put back
        // at the end of the loop. An early return drops the whole list, so no caller receives a
        // hollow element.
        CreateTaskAttachmentInput record{.byteSize = attachment.byteSize,
                                         .contentHash = {std::move(attachment.contentHash.value)},
                                         .createdAt = attachment.createdAt,
                                         .fileName = std::move(attachment.fileName),
                                         .id = {std::move(attachment.id.value)},
                                         .mimeType = std::move(attachment.mimeType),
                                         .objectKey = {std::move(attachment.objectKey.value)}};
        auto checked = origin == InputOrigin::stored
                           ? AttachmentLogic::createTaskAttachmentFromStored(std::move(record))
                           : AttachmentLogic::createTaskAttachment(std::move(record));
        // The record's own error wins over a duplicate id, because the id is compared only once
        // the record has passed.
        if (!checked) {
            return std::unexpected(std::move(checked.error()));
        }
        // Covers just the elements before `index`, which have been rebuilt. The current element
        // must stay out, as its id has been moved from, and so must the later ones, which are
        // still unchecked.
        const std::span<const TaskAttachment> validated(attachments.data(), index);
        // Only the chosen branch runs. In the set branch, `insert` reports false in `second` when
        // an equal id is already there, hence the negation.
        const bool duplicated = comparedPairwise
                                    ? std::ranges::any_of(validated,
                                                          [&](const TaskAttachment& earlier) {
                                                              return earlier.id == checked->id;
                                                          })
                                    : !seen.insert(checked->id).second;
        if (duplicated) {
            return failure(kTaskAttachmentIdDuplicated);
        }
        attachment = std::move(*checked);
    }
    // The list is a by-value parameter, so returning it moves it into the result.
    return attachments;
}

// A stored task over the limit is still accepted, but duplicate ids are refused whatever the
// origin.
std::expected<void, DomainError> validateSubtasks(const std::vector<Subtask>& subtasks,
                                                  InputOrigin origin) {
    if (origin == InputOrigin::newInput && subtasks.size() > SubtaskLogic::TASK_SUBTASK_LIMIT) {
        return failure(kSubtaskLimitExceeded);
    }
    if (hasDuplicate(subtasks,
                     [](const Subtask& subtask) -> const SubtaskId& { return subtask.id; })) {
        return failure(kSubtaskIdDuplicated);
    }
    return {};
}

// The one body of the creation functions; stored input skips the length and count checks. Every
// member of `task` is replaced by what `input` holds, moved out of it, once every check passed;
// a failure leaves `task` as it was.
std::expected<void, DomainError> buildTask(CreateTaskInput& input, InputOrigin origin, Task& task) {
    // The order of the checks below decides which code is reported when several rules are broken.
    // Each check returns at once, so later ones do not run.
    const bool isNew = origin == InputOrigin::newInput;
    if (isNew) {
        if (auto texts = validateTexts(input); !texts) {
            return std::unexpected(std::move(texts.error()));
        }
    }
    // Runs for stored tasks too, and between the text checks: a new task with a bad guide and an
    // empty reading reports the guide.
    if (input.onboardingGuide && !isValidOnboardingGuide(*input.onboardingGuide)) {
        return failure(kTaskOnboardingGuideInvalid);
    }
    if (isNew) {
        if (auto reading = validateTitleReading(input.titleReadingJa); !reading) {
            return std::unexpected(std::move(reading.error()));
        }
    }
    if (auto relativeDue = validateRelativeDue(input.recurrenceDue, input.recurrence);
        !relativeDue) {
        return std::unexpected(std::move(relativeDue.error()));
    }
    // The lists are moved out of `input` before the checks are finished. After a failure `input`
    // may be partly emptied and must not be used again, though `task` is intact. An absent list
    // counts as an empty one.
    std::vector<Reminder> reminders = std::move(input.reminders).value_or(std::vector<Reminder>{});
    if (auto checked =
            validateReminders(reminders, origin, input.due, input.recurrenceDue.has_value());
        !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    std::vector<UserId> assignees =
        std::move(input.assigneeUserIds).value_or(std::vector<UserId>{});
    if (auto unique = validateAssigneeUserIds(assignees); !unique) {
        return std::unexpected(std::move(unique.error()));
    }
    // Takes the list over and hands back the rebuilt one, so the result, and not the input's list,
    // must go into the task.
    auto attachments = validateAttachments(
        std::move(input.attachments).value_or(std::vector<TaskAttachment>{}), origin);
    if (!attachments) {
        return std::unexpected(std::move(attachments.error()));
    }
    std::vector<Subtask> subtasks = std::move(input.subtasks).value_or(std::vector<Subtask>{});
    if (auto unique = validateSubtasks(subtasks, origin); !unique) {
        return std::unexpected(std::move(unique.error()));
    }

    // No check follows from here on, which is what keeps a refused task unchanged. `task` may
    // already hold another task's data, so each member has to be assigned: one left out, such as a
    // newly added one, would keep its old value.
    task.appearedAt = std::move(input.appearedAt);
    task.recurrenceDue = std::move(input.recurrenceDue);
    task.assigneeUserIds = std::move(assignees);
    task.attachments = std::move(*attachments);
    task.subtasks = std::move(subtasks);
    task.completedAt = std::move(input.completedAt);
    task.pinnedAt = std::move(input.pinnedAt);
    task.createdByUserId = std::move(input.createdByUserId);
    task.due = std::move(input.due);
    task.id = std::move(input.id);
    task.listId = std::move(input.listId);
    if (input.note) {
        task.note = TaskNote{std::move(*input.note)};
    } else {
        // Without the reset, a task rebuilt in place would keep the note of whatever it held
        // before.
        task.note.reset();
    }
    task.onboardingGuide = std::move(input.onboardingGuide);
    task.orderKey = std::move(input.orderKey);
    task.recurrence = std::move(input.recurrence);
    task.recurrenceEditedAt = std::move(input.recurrenceEditedAt);
    task.reminders = std::move(reminders);
    // Input without a generation gets a default-constructed one.
    task.scheduleGeneration = input.scheduleGeneration.value_or(ScheduleGeneration{});
    task.status = input.status;
    task.title = TaskTitle{std::move(input.title)};
    task.titleReadingJa = toCanonicalText(std::move(input.titleReadingJa));
    task.workspaceId = std::move(input.workspaceId);
    return {};
}

// Built where it is returned: moving a whole task into its result costs as much as building it.
std::expected<Task, DomainError> validateTask(CreateTaskInput& input, InputOrigin origin) {
    // Starts out holding a default Task for buildTask to fill in place. On failure that Task is
    // replaced by the error, so the caller never sees the default one.
    std::expected<Task, DomainError> task{std::in_place};
    if (auto built = buildTask(input, origin, *task); !built) {
        task = std::unexpected(std::move(built.error()));
    }
    return task;
}

// The value a keep/clear/replace change leaves in a field that holds `current`.
template <class T>
std::optional<T> effectiveValue(const std::optional<std::optional<T>>& change,
                                const std::optional<T>& current) {
    // The outer optional says whether a change is asked for, the inner one what it is. With
    // `current` 5, an empty `change` gives 5, one holding an empty optional gives an empty result,
    // and one holding 7 gives 7.
    return change ? *change : current;
}

}  // namespace

// The id is its own key. An empty list passes, and the list is only read, so its order stays as
// given.
std::expected<void, DomainError> validateAssigneeUserIds(const std::vector<UserId>& userIds) {
    if (hasDuplicate(userIds, [](const UserId& userId) -> const UserId& { return userId; })) {
        return failure(kTaskAssigneeIdDuplicated);
    }
    return {};
}

// `input` is this function's own copy, which validateTask is free to empty.
std::expected<Task, DomainError> createTask(CreateTaskInput input) {
    return validateTask(input, InputOrigin::newInput);
}

std::expected<Task, DomainError> createTaskFromStored(CreateTaskInput input) {
    return validateTask(input, InputOrigin::stored);
}

// `task` may hold an earlier record, since buildTask replaces all of its members on success.
std::expected<void, DomainError> buildTaskFromStored(CreateTaskInput input, Task& task) {
    return buildTask(input, InputOrigin::stored, task);
}

std::expected<Task, DomainError> setTaskStatus(Task task, TaskStatus status,
                                               std::optional<Instant> at) {
    // Returning early keeps both instants: completing a completed task with a later `at` does not
    // move `completedAt`, and `recurrenceEditedAt` is not cleared.
    if (task.status == status) {
        return task;
    }
    task.status = status;
    // `at` counts only for completion; on reopening it is ignored.
    task.completedAt = status == TaskStatus::completed ? at : std::nullopt;
    task.recurrenceEditedAt.reset();
    return task;
}

std::expected<Task, DomainError> setTaskPinned(Task task, bool pinned, Instant at) {
    // One comparison covers both cases with nothing to do: pinning a pinned task and unpinning one
    // that is not pinned.
    if (pinned == task.pinnedAt.has_value()) {
        return task;
    }
    task.pinnedAt = pinned ? std::optional<Instant>(at) : std::nullopt;
    return task;
}

std::expected<Task, DomainError> setTaskAssignees(Task task, std::vector<UserId> userIds) {
    // Checked before the assignment moves the list away. An empty list passes and removes all
    // assignees.
    if (auto unique = validateAssigneeUserIds(userIds); !unique) {
        return std::unexpected(std::move(unique.error()));
    }
    task.assigneeUserIds = std::move(userIds);
    return task;
}

std::expected<Task, DomainError> updateTaskSchedule(Task task, UpdateTaskScheduleInput input,
                                                    const TimeZoneDatabase& database) {
    // The rule and relative due that the task would end up with are worked out first, because the
    // checks concern the combination. A change that only replaces the rule is thus tested against
    // the relative due the task already has. Both are copies, so `task` is still unchanged.
    auto rule = effectiveValue(input.recurrence, task.recurrence);
    auto relativeDue = effectiveValue(input.recurrenceDue, task.recurrenceDue);
    if (auto checked = validateRelativeDue(relativeDue, rule); !checked) {
        return std::unexpected(std::move(checked.error()));
    }

    // A recurring open task whose schedule rule changes takes the due of its current appearance.
    const bool recomputes = task.status == TaskStatus::open && rule.has_value() &&
                            (input.recurrence.has_value() || input.recurrenceDue.has_value());
    Due due = std::move(input.due);
    // When this is false, as for a completed task or one without a rule, the due from the input
    // stands.
    if (recomputes) {
        // Without an appearance there is no instant to count a relative due from, so the task's
        // present due stays and `input.due` is ignored.
        if (!task.appearedAt) {
            due = task.due;
        } else if (!relativeDue) {
            // A rule without a relative due yields no due at all. Reminders in the same input then
            // fail with kTaskReminderRequiresDue, even if `input.due` held a due.
            due = NoDue{};
        } else {
            // This calculation can fail, and its error is passed on unchanged.
            auto appearanceDue =
                RecurrenceLogic::recurrenceDueAt(*rule, *relativeDue, *task.appearedAt, database);
            if (!appearanceDue) {
                return std::unexpected(std::move(appearanceDue.error()));
            }
            due = std::move(*appearanceDue);
        }
    }

    // Must follow the choice of `due`, since it judges the due the task will really have, not the
    // one in the input. The origin is newInput even when the task came from storage, so the
    // reminder limit applies.
    if (auto checked =
            validateReminders(input.reminders, InputOrigin::newInput, due, relativeDue.has_value());
        !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    // The members are written together once nothing can be refused any more, so a returned task
    // never mixes old and new schedule values.
    task.recurrence = std::move(rule);
    task.recurrenceDue = std::move(relativeDue);
    task.due = std::move(due);
    task.reminders = std::move(input.reminders);
    return task;
}

}  // namespace quorla::domain::TaskLogic
