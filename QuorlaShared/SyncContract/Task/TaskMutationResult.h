// The server's answer to one pushed task mutation, with its rejection codes, and the outcome that
// settling an in-flight entry with it gives.
#pragma once

#include <array>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"
#include "SyncContract/Outbox/MutationAppliedEffect.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

// Why the server refused a mutation for good. Case names follow the wire codes; the five subtask
// cases carry `item` in their names only. `unknown` is the code "UNKNOWN" itself, not any code
// missing from the table.
enum class MutationRejectionReason {
    unknown,
    workspace_access_revoked,
    task_not_found,
    task_deleted,
    task_attachment_not_found,
    task_attachment_state_invalid,
    task_title_required,
    task_title_too_long,
    task_note_too_long,
    list_not_found,
    task_move_invalid,
    subtask_item_not_found,
    subtask_item_limit_exceeded,
    subtask_item_text_required,
    subtask_item_text_too_long,
    subtask_item_move_invalid,
    comment_not_found,
    comment_author_required,
    comment_limit_exceeded,
    comment_text_required,
    comment_text_too_long,
    task_due_invalid,
    task_reminder_invalid,
    task_reminder_limit_exceeded,
    task_reminder_id_duplicated,
    task_reminder_requires_due,
    task_schedule_generation_exhausted,
    task_assignee_not_current,
    task_assignee_invalid,
};

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::MutationRejectionReason> {
    using enum quorla::sync::MutationRejectionReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::MutationRejectionReason>>({
            {unknown, "UNKNOWN"},
            {workspace_access_revoked, "WORKSPACE_ACCESS_REVOKED"},
            {task_not_found, "TASK_NOT_FOUND"},
            {task_deleted, "TASK_DELETED"},
            {task_attachment_not_found, "TASK_ATTACHMENT_NOT_FOUND"},
            {task_attachment_state_invalid, "TASK_ATTACHMENT_STATE_INVALID"},
            {task_title_required, "TASK_TITLE_REQUIRED"},
            {task_title_too_long, "TASK_TITLE_TOO_LONG"},
            {task_note_too_long, "TASK_NOTE_TOO_LONG"},
            {list_not_found, "LIST_NOT_FOUND"},
            {task_move_invalid, "TASK_MOVE_INVALID"},
            {subtask_item_not_found, "SUBTASK_NOT_FOUND"},
            {subtask_item_limit_exceeded, "SUBTASK_LIMIT_EXCEEDED"},
            {subtask_item_text_required, "SUBTASK_TEXT_REQUIRED"},
            {subtask_item_text_too_long, "SUBTASK_TEXT_TOO_LONG"},
            {subtask_item_move_invalid, "SUBTASK_MOVE_INVALID"},
            {comment_not_found, "COMMENT_NOT_FOUND"},
            {comment_author_required, "COMMENT_AUTHOR_REQUIRED"},
            {comment_limit_exceeded, "COMMENT_LIMIT_EXCEEDED"},
            {comment_text_required, "COMMENT_TEXT_REQUIRED"},
            {comment_text_too_long, "COMMENT_TEXT_TOO_LONG"},
            {task_due_invalid, "TASK_DUE_INVALID"},
            {task_reminder_invalid, "TASK_REMINDER_INVALID"},
            {task_reminder_limit_exceeded, "TASK_REMINDER_LIMIT_EXCEEDED"},
            {task_reminder_id_duplicated, "TASK_REMINDER_ID_DUPLICATED"},
            {task_reminder_requires_due, "TASK_REMINDER_REQUIRES_DUE"},
            {task_schedule_generation_exhausted, "TASK_SCHEDULE_GENERATION_EXHAUSTED"},
            {task_assignee_not_current, "TASK_ASSIGNEE_NOT_CURRENT"},
            {task_assignee_invalid, "TASK_ASSIGNEE_INVALID"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

// The server applied the mutation `localOperationId` with this effect.
struct TaskMutationApplied {
    LocalOperationId localOperationId;
    MutationAppliedEffect effect;

    bool operator==(const TaskMutationApplied&) const = default;
};

// The server refused the mutation `localOperationId` for this reason.
struct TaskMutationRejected {
    LocalOperationId localOperationId;
    MutationRejectionReason reason = MutationRejectionReason::unknown;

    bool operator==(const TaskMutationRejected&) const = default;
};

// The server's result for one pushed task mutation.
struct TaskMutationResult {
    using Applied = TaskMutationApplied;
    using Rejected = TaskMutationRejected;

    std::variant<Applied, Rejected> value;

    // The local operation the result answers, whichever the case.
    [[nodiscard]] const LocalOperationId& localOperationId() const;

    bool operator==(const TaskMutationResult&) const = default;
};

// Settled: the entry leaves the outbox, the effect to be recorded.
struct OutboxAcknowledged {
    LocalOperationId localOperationId;
    MutationAppliedEffect effect;

    bool operator==(const OutboxAcknowledged&) const = default;
};

// Settled: the entry leaves the outbox, recorded with the reason.
struct OutboxPermanentlyRejected {
    LocalOperationId localOperationId;
    MutationRejectionReason reason = MutationRejectionReason::unknown;

    bool operator==(const OutboxPermanentlyRejected&) const = default;
};

// The outcome of settling one in-flight entry with its result.
struct OutboxResolution {
    using Acknowledged = OutboxAcknowledged;
    using PermanentlyRejected = OutboxPermanentlyRejected;

    std::variant<Acknowledged, PermanentlyRejected> value;

    // The local operation of the settled entry, whichever the case.
    [[nodiscard]] const LocalOperationId& localOperationId() const;

    bool operator==(const OutboxResolution&) const = default;
};

// One object: "localOperationId", "kind" ("APPLIED" or "REJECTED"), then "effect" or "reason".
// Reading takes them in that order, all required, and reads only the payload of its kind; any
// other kind fails with a data-corrupted error at "kind" ending in "Unknown mutation result".
void to_json(nlohmann::ordered_json& json, const TaskMutationResult& result);
void from_json(const nlohmann::ordered_json& json, TaskMutationResult& result);

// The same form with the kinds "ACKNOWLEDGED" and "PERMANENTLY_REJECTED".
void to_json(nlohmann::ordered_json& json, const OutboxResolution& resolution);
void from_json(const nlohmann::ordered_json& json, OutboxResolution& resolution);

}  // namespace quorla::sync
