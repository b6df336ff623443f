// The reason a push answers for a refusal of the client's own rules: the domain's code mapped onto
// the contract's reason of the same name.
#pragma once

#include "Domain/Core/DomainError.h"

namespace taskapp::v1 {
enum MutationRejectionReason : int;
enum ListMutationRejectionReason : int;
}  // namespace taskapp::v1

namespace quorla::local_server {

// The task reason named like the code ("TASK_TITLE_TOO_LONG" -> TASK_TITLE_TOO_LONG); a duplicated
// assignee is TASK_ASSIGNEE_INVALID, a refused due, zone, instant or recurrence (every
// "RECURRENCE_..." code) TASK_DUE_INVALID, a refused reminder offset TASK_REMINDER_INVALID, an
// exhausted schedule generation TASK_SCHEDULE_GENERATION_EXHAUSTED; any other code UNSPECIFIED,
// which the client records as "UNKNOWN".
[[nodiscard]] taskapp::v1::MutationRejectionReason taskRejectionOf(
    const domain::DomainError& error);

// The list reason named like the code (LIST_NAME_REQUIRED, LIST_NAME_TOO_LONG,
// LIST_TASK_MOVE_LIMIT_EXCEEDED); an order key that cannot be made is LIST_ORDER_INVALID; any
// other code UNSPECIFIED.
[[nodiscard]] taskapp::v1::ListMutationRejectionReason listRejectionOf(
    const domain::DomainError& error);

}  // namespace quorla::local_server
