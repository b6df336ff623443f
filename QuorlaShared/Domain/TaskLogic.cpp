/*
 * Builds a Task from raw input, either new or read back from storage, and refuses it with the code
 * of the first rule that fails. Both entry points lead to validateTask, where `fromStored`
 * switches off length and count limits but keeps the checks on structure, such as distinct ids.
 * Small checks read the input without changing it; the parts are then moved into the finished
 * Task.
 */
#include "Domain/TaskLogic.h"

#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "Domain/AttachmentLogic.h"
#include "Domain/NameText.h"
#include "Domain/NumberChecks.h"
#include "Domain/RecurrenceLogic.h"
#include "Domain/ReminderLogic.h"
#include "Domain/SubtaskLogic.h"
#include "Domain/UnicodeText.h"

namespace quorla::domain::TaskLogic {
namespace {

// The result converts to a std::expected of whatever value type, so all checks can return it
// directly.
std::unexpected<DomainError> failure(const char* code) {
    return std::unexpected(DomainError{code});
}

// True when some element's key, taken in order, equals an earlier one's.
template <class Element, class KeyOf>
bool hasDuplicate(const std::vector<Element>& elements, KeyOf keyOf) {
    // The set stores its own copies of the keys, so the key type needs a hash and equality.
    // `front` stands inside decltype and is never evaluated, which makes an empty list harmless.
    std::unordered_set<std::decay_t<decltype(keyOf(elements.front()))>> seen;
    for (const Element& element : elements) {
        // `insert` gives false in `second` when an equal key is already present, so the search
        // ends at the first repeat.
        if (!seen.insert(keyOf(element)).second) {
            return true;
        }
    }
    return false;
}

bool isValidOnboardingGuide(const OnboardingGuideReference& guide) {
    return !guide.key.empty() && trimWhitespace(guide.key) == guide.key &&
           isIntegralWithin(guide.version, 1, kMaximumSafeInteger);
}

std::expected<void, DomainError> validateTexts(const CreateTaskInput& input) {
    const std::size_t titleLength = scalarCount(input.title);
    // The length is counted on the title as given. Zero scalars means "required", 200 pass and 201
    // are too long.
    if (titleLength == 0) {
        return failure("TASK_TITLE_REQUIRED");
    }
    if (titleLength > TASK_TITLE_MAX_LENGTH) {
        return failure("TASK_TITLE_TOO_LONG");
    }
    if (input.note && scalarCount(*input.note) > TASK_NOTE_MAX_LENGTH) {
        return failure("TASK_NOTE_TOO_LONG");
    }
    return {};
}

std::expected<void, DomainError> validateTitleReading(const std::optional<std::string>& reading) {
    // Only a reading that is present is measured; an empty one fails, an absent one does not.
    if (!reading) {
        return {};
    }
    const std::size_t length = scalarCount(*reading);
    if (length == 0) {
        return failure("TASK_TITLE_READING_JA_REQUIRED");
    }
    if (length > TASK_TITLE_READING_JA_MAX_LENGTH) {
        return failure("TASK_TITLE_READING_JA_TOO_LONG");
    }
    return {};
}

std::expected<void, DomainError> validateRelativeDue(const CreateTaskInput& input) {
    if (!input.recurrenceDue) {
        return {};
    }
    if (!input.recurrence) {
        return failure("TASK_RECURRENCE_DUE_REQUIRES_RULE");
    }
    // Only success or failure matters here: the returned value is not used, and the task later
    // takes the relative due from the input.
    const auto relativeDue =
        RecurrenceLogic::createRecurrenceRelativeDue(*input.recurrenceDue, *input.recurrence);
    if (!relativeDue) {
        return std::unexpected(relativeDue.error());
    }
    return {};
}

std::expected<void, DomainError> validateReminders(const CreateTaskInput& input, bool fromStored) {
    // A lasting empty list lets `reminders` refer to a real vector in both cases, so the input's
    // reminders are not copied.
    static const std::vector<Reminder> kNone;
    const std::vector<Reminder>& reminders = input.reminders ? *input.reminders : kNone;
    if (!fromStored &&
        reminders.size() > static_cast<std::size_t>(ReminderLogic::TASK_REMINDER_LIMIT)) {
        return failure("TASK_REMINDER_LIMIT_EXCEEDED");
    }
    if (hasDuplicate(reminders, [](const Reminder& reminder) { return reminder.id; })) {
        return failure("TASK_REMINDER_ID_DUPLICATED");
    }
    // A relative due counts as a due here, so reminders pass with it even when `due` is NoDue.
    if (!input.recurrenceDue && !reminders.empty() && std::holds_alternative<NoDue>(input.due)) {
        return failure("TASK_REMINDER_REQUIRES_DUE");
    }
    return {};
}

std::expected<std::vector<TaskAttachment>, DomainError> validateAttachments(
    const std::vector<TaskAttachment>& attachments, bool fromStored) {
    if (!fromStored && attachments.size() > TASK_ATTACHMENT_LIMIT) {
        return failure("TASK_ATTACHMENT_LIMIT_EXCEEDED");
    }
    // The rebuilt records go into a new list, reserved at full size so that it does not grow in
    // the loop.
    std::vector<TaskAttachment> validated;
    validated.reserve(attachments.size());
    std::unordered_set<AttachmentId> seen;
    for (const TaskAttachment& attachment : attachments) {
        // The values are given by position and must follow the field order of
        // CreateTaskAttachmentInput. Several are plain texts, so a swapped pair could compile
        // unnoticed.
        const CreateTaskAttachmentInput record{
            attachment.byteSize,       attachment.contentHash.value, attachment.createdAt,
            attachment.fileName,       attachment.id.value,          attachment.mimeType,
            attachment.objectKey.value};
        auto checked = fromStored ? AttachmentLogic::createTaskAttachmentFromStored(record)
                                  : AttachmentLogic::createTaskAttachment(record);
        if (!checked) {
            return std::unexpected(std::move(checked.error()));
        }
        // The id compared is that of the checked record, after its own rules have passed. A
        // malformed attachment therefore reports its own error before a duplicate.
        if (!seen.insert(checked->id).second) {
            return failure("TASK_ATTACHMENT_ID_DUPLICATED");
        }
        validated.push_back(std::move(*checked));
    }
    return validated;
}

std::expected<void, DomainError> validateSubtasks(const std::vector<Subtask>& subtasks,
                                                  bool fromStored) {
    // With `fromStored` set, a list of whatever length goes on to the duplicate check.
    if (!fromStored && subtasks.size() > SubtaskLogic::TASK_SUBTASK_LIMIT) {
        return failure("SUBTASK_LIMIT_EXCEEDED");
    }
    if (hasDuplicate(subtasks, [](const Subtask& subtask) { return subtask.id; })) {
        return failure("SUBTASK_ID_DUPLICATED");
    }
    return {};
}

// The one body of both creation functions; `fromStored` skips the length and count checks.
std::expected<Task, DomainError> validateTask(CreateTaskInput input, bool fromStored) {
    // Title and note come first, then the guide, then the reading. An input with both a bad guide
    // and an empty reading reports the guide.
    if (!fromStored) {
        if (auto texts = validateTexts(input); !texts) {
            return std::unexpected(std::move(texts.error()));
        }
    }
    if (input.onboardingGuide && !isValidOnboardingGuide(*input.onboardingGuide)) {
        return failure("TASK_ONBOARDING_GUIDE_INVALID");
    }
    if (!fromStored) {
        if (auto reading = validateTitleReading(input.titleReadingJa); !reading) {
            return std::unexpected(std::move(reading.error()));
        }
    }
    if (auto relativeDue = validateRelativeDue(input); !relativeDue) {
        return std::unexpected(std::move(relativeDue.error()));
    }
    // Reads the reminders in place; they stay in `input` until the Task is built below.
    if (auto reminders = validateReminders(input, fromStored); !reminders) {
        return std::unexpected(std::move(reminders.error()));
    }
    // An absent list becomes an empty one, so the Task holds a list either way.
    std::vector<UserId> assignees =
        std::move(input.assigneeUserIds).value_or(std::vector<UserId>{});
    if (auto unique = validateAssigneeUserIds(assignees); !unique) {
        return std::unexpected(std::move(unique.error()));
    }
    // The attachments are copied out of `input`, and the checked records that come back are what
    // the Task receives.
    auto attachments = validateAttachments(
        input.attachments ? *input.attachments : std::vector<TaskAttachment>{}, fromStored);
    if (!attachments) {
        return std::unexpected(std::move(attachments.error()));
    }
    std::vector<Subtask> subtasks = std::move(input.subtasks).value_or(std::vector<Subtask>{});
    if (auto unique = validateSubtasks(subtasks, fromStored); !unique) {
        return std::unexpected(std::move(unique.error()));
    }

    // An absent note stays absent, while an empty note becomes a TaskNote with empty text.
    std::optional<TaskNote> note;
    if (input.note) {
        note = TaskNote{std::move(*input.note)};
    }
    // The values are matched by position, so their order must follow the members of Task.
    // `completedAt` and `pinnedAt` stand side by side and are easily swapped. All checks are done
    // by now, so emptying `input` loses nothing that is still needed.
    return Task{std::move(input.appearedAt),
                std::move(input.recurrenceDue),
                std::move(assignees),
                std::move(*attachments),
                std::move(subtasks),
                std::move(input.completedAt),
                std::move(input.pinnedAt),
                std::move(input.createdByUserId),
                std::move(input.due),
                std::move(input.id),
                std::move(input.listId),
                std::move(note),
                std::move(input.onboardingGuide),
                std::move(input.orderKey),
                std::move(input.recurrence),
                std::move(input.recurrenceEditedAt),
                std::move(input.reminders).value_or(std::vector<Reminder>{}),
                input.scheduleGeneration.value_or(ScheduleGeneration{}),
                input.status,
                TaskTitle{std::move(input.title)},
                std::move(input.titleReadingJa),
                std::move(input.workspaceId)};
}

}  // namespace

// Each id serves as its own key. An empty list passes, and there is no limit on the number.
std::expected<void, DomainError> validateAssigneeUserIds(const std::vector<UserId>& userIds) {
    if (hasDuplicate(userIds, [](const UserId& userId) { return userId; })) {
        return failure("TASK_ASSIGNEE_ID_DUPLICATED");
    }
    return {};
}

std::expected<Task, DomainError> createTask(CreateTaskInput input) {
    return validateTask(std::move(input), false);
}

// Storage may hold tasks beyond the limits for new ones, so a title of 201 scalars is accepted
// here but refused by createTask.
std::expected<Task, DomainError> createTaskFromStored(CreateTaskInput input) {
    return validateTask(std::move(input), true);
}

}  // namespace quorla::domain::TaskLogic
