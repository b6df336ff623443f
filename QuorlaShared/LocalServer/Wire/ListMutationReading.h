// A pushed list mutation read into the client's own command values.
#pragma once

#include <optional>

#include "SyncContract/List/ListMutation.h"

namespace taskapp::v1 {
class ListMutation;
}

namespace quorla::local_server {

// The mutation as the client held it, less the provisional order keys that never travel; the
// name is taken as sent (the list rules check it). None for an envelope without a command.
[[nodiscard]] std::optional<sync::ListMutation> readListMutation(
    const taskapp::v1::ListMutation& mutation);

}  // namespace quorla::local_server
