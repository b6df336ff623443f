// Bridges the pure steps of the tool bodies, which answer std::expected, to the bodies, which
// throw their failures.
#pragma once

#include <expected>
#include <type_traits>
#include <utility>

namespace quorla::app_logic {

// The value of `result`, or its failure thrown as it is (a `LocalMCPToolError`, a
// `domain::DomainError`, a read or JSON error).
template <class Value, class Failure>
Value valueOrThrow(std::expected<Value, Failure> result) {
    if (!result) {
        throw std::move(result.error());
    }
    if constexpr (!std::is_void_v<Value>) {
        return std::move(*result);
    }
}

}  // namespace quorla::app_logic
