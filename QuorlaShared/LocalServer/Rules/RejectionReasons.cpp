/*
 * Translates the error codes of the domain and sync rules into the reasons a push answers with.
 * Two constant tables pair codes with reasons, one for tasks and one for lists, and a shared
 * search reads them. Task codes are first tested for the recurrence prefix, while list codes go
 * straight to their table. A code that matches nothing still gets an answer, the unspecified
 * reason, so a new code without a row loses its meaning without failing the call.
 */
#include "LocalServer/Rules/RejectionReasons.h"

#include <array>
#include <string_view>
#include <utility>

#include "Domain/List/ListErrorCodes.h"
#include "Domain/Recurrence/RecurrenceErrorCodes.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Time/TimeErrorCodes.h"
#include "SyncContract/SyncErrorCodes.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Several codes may share a reason: the rows for a bad time zone, bad instant seconds and bad
// nanoseconds all give TASK_DUE_INVALID, so the reason alone does not tell which part of the due
// was refused. to_array counts the rows itself, so a new row needs no size changed.
constexpr auto kTaskReasons =
    std::to_array<std::pair<std::string_view, v1::MutationRejectionReason>>({
        {domain::kTaskTitleRequired, v1::MUTATION_REJECTION_REASON_TASK_TITLE_REQUIRED},
        {domain::kTaskTitleTooLong, v1::MUTATION_REJECTION_REASON_TASK_TITLE_TOO_LONG},
        {domain::kTaskNoteTooLong, v1::MUTATION_REJECTION_REASON_TASK_NOTE_TOO_LONG},
        {domain::kCommentNotFound, v1::MUTATION_REJECTION_REASON_COMMENT_NOT_FOUND},
        {domain::kCommentLimitExceeded, v1::MUTATION_REJECTION_REASON_COMMENT_LIMIT_EXCEEDED},
        {domain::kCommentTextRequired, v1::MUTATION_REJECTION_REASON_COMMENT_TEXT_REQUIRED},
        {domain::kCommentTextTooLong, v1::MUTATION_REJECTION_REASON_COMMENT_TEXT_TOO_LONG},
        {domain::kCommentAuthorRequired, v1::MUTATION_REJECTION_REASON_COMMENT_AUTHOR_REQUIRED},
        {domain::kTaskReminderLimitExceeded,
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_LIMIT_EXCEEDED},
        {domain::kTaskReminderIdDuplicated,
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_ID_DUPLICATED},
        {domain::kTaskReminderRequiresDue,
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_REQUIRES_DUE},
        {domain::kInvalidReminderOffsetSeconds,
         v1::MUTATION_REJECTION_REASON_TASK_REMINDER_INVALID},
        {domain::kScheduleGenerationExhausted,
         v1::MUTATION_REJECTION_REASON_TASK_SCHEDULE_GENERATION_EXHAUSTED},
        {domain::kTaskRecurrenceDueRequiresRule, v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {domain::kInvalidIanaTimeZone, v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {domain::kInvalidInstantSeconds, v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {domain::kInvalidInstantNanoseconds, v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID},
        {domain::kTaskAssigneeIdDuplicated, v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_INVALID},
        {domain::kSubtaskNotFound, v1::MUTATION_REJECTION_REASON_SUBTASK_NOT_FOUND},
        {domain::kSubtaskLimitExceeded, v1::MUTATION_REJECTION_REASON_SUBTASK_LIMIT_EXCEEDED},
        {domain::kSubtaskTextRequired, v1::MUTATION_REJECTION_REASON_SUBTASK_TEXT_REQUIRED},
        {domain::kSubtaskTextTooLong, v1::MUTATION_REJECTION_REASON_SUBTASK_TEXT_TOO_LONG},
    });

// The four order key codes fold into LIST_ORDER_INVALID. The move limit comes from the sync
// contract, not the domain, yet is looked up in the same way.
constexpr auto kListReasons =
    std::to_array<std::pair<std::string_view, v1::ListMutationRejectionReason>>({
        {domain::kListNameRequired, v1::LIST_MUTATION_REJECTION_REASON_LIST_NAME_REQUIRED},
        {domain::kListNameTooLong, v1::LIST_MUTATION_REJECTION_REASON_LIST_NAME_TOO_LONG},
        {sync::kListTaskMoveLimitExceeded,
         v1::LIST_MUTATION_REJECTION_REASON_LIST_TASK_MOVE_LIMIT_EXCEEDED},
        {domain::kInvalidOrderKeyBoundaries, v1::LIST_MUTATION_REJECTION_REASON_LIST_ORDER_INVALID},
        {domain::kInvalidOrderKeyCharacter, v1::LIST_MUTATION_REJECTION_REASON_LIST_ORDER_INVALID},
        {domain::kInvalidOrderKeySuffix, v1::LIST_MUTATION_REJECTION_REASON_LIST_ORDER_INVALID},
        {domain::kOrderKeySpaceExhausted, v1::LIST_MUTATION_REJECTION_REASON_LIST_ORDER_INVALID},
    });

// Every recurrence rule and relative due code shares this start.
constexpr std::string_view kRecurrenceCodePrefix = "RECURRENCE_";

// Searches from the top and returns the first match, so a second row with the same code would have
// no effect. `Size` is deduced, which lets the two tables of different length share this function.
// `otherwise` is the caller's own unspecified value, because the two reason enums are separate
// types.
template <class Reason, std::size_t Size>
Reason lookUp(const std::array<std::pair<std::string_view, Reason>, Size>& table,
              std::string_view code, Reason otherwise) {
    for (const auto& [known, reason] : table) {
        if (known == code) {
            return reason;
        }
    }
    return otherwise;
}

}  // namespace

v1::MutationRejectionReason taskRejectionOf(const domain::DomainError& error) {
    // The prefix is tested before the table, so a row for a code that starts this way would not be
    // reached. "RECURRENCE_X" gives TASK_DUE_INVALID without having a row, and a new recurrence
    // code needs no change here as long as it keeps the prefix.
    if (std::string_view(error.code).starts_with(kRecurrenceCodePrefix)) {
        return v1::MUTATION_REJECTION_REASON_TASK_DUE_INVALID;
    }
    return lookUp(kTaskReasons, error.code, v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
}

v1::ListMutationRejectionReason listRejectionOf(const domain::DomainError& error) {
    // There is no prefix rule for lists: a recurrence code passed here would find no row and come
    // back unspecified.
    return lookUp(kListReasons, error.code, v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED);
}

}  // namespace quorla::local_server
