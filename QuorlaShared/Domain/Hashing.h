// Combining field hashes for the std::hash specialisations of value types.
#pragma once

#include <cstddef>

namespace quorla::domain {

// Mixes `value` into `seed`; the order of calls matters, as a field-by-field hash needs.
constexpr std::size_t hashCombine(std::size_t seed, std::size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace quorla::domain
