// The order key and identifier of an optional neighbour (task, subtask or list), as the actions
// pass them to the order-key rule and to the move commands.
#pragma once

#include <optional>

#include "Domain/List/OrderKey.h"

namespace quorla::app_logic {

template <class Entity>
[[nodiscard]] std::optional<domain::OrderKey> neighbourOrderKey(
    const std::optional<Entity>& neighbour) {
    return neighbour ? std::optional(neighbour->orderKey) : std::nullopt;
}

template <class Entity>
[[nodiscard]] auto neighbourId(const std::optional<Entity>& neighbour)
    -> std::optional<decltype(neighbour->id)> {
    return neighbour ? std::optional(neighbour->id) : std::nullopt;
}

}  // namespace quorla::app_logic
