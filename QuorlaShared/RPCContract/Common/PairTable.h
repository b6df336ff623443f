// Lookups in a constant table of pairs, in either direction: how the readers map domain values
// and names to wire values and back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace quorla::rpc_contract {

// The second member of the first pair whose first member equals `first`; none when no pair does.
template <class First, class Second, std::size_t N>
constexpr std::optional<Second> secondOf(const std::array<std::pair<First, Second>, N>& table,
                                         const First& first) {
    for (const auto& [each, second] : table) {
        if (each == first) {
            return second;
        }
    }
    return std::nullopt;
}

// The first member of the first pair whose second member equals `second`; none when no pair does.
template <class First, class Second, std::size_t N>
constexpr std::optional<First> firstOf(const std::array<std::pair<First, Second>, N>& table,
                                       const Second& second) {
    for (const auto& [first, each] : table) {
        if (each == second) {
            return first;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::rpc_contract
