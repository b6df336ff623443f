// What a push may carry, as the client's batching cuts it.
#pragma once

#include <optional>

#include "LocalServer/Wire/RpcStatus.h"

namespace quorla::local_server {

// 3 (INVALID_REQUEST) for a push of more than 50 mutations, of more than 524,288 encoded bytes,
// or with a mutation whose local operation id is empty (its answer could not be told apart); none
// for a push that may be answered. `Push` is a task or list push request.
template <class Push>
[[nodiscard]] std::optional<RpcStatus> refusedPush(const Push& request);

// The refusal of a push above 524,288 encoded bytes, also when its body is refused unread.
[[nodiscard]] RpcStatus pushTooLargeStatus();

}  // namespace quorla::local_server
