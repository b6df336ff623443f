// Combining field hashes for the std::hash specialisations of value types.
#pragma once

#include <cstddef>
#include <functional>

namespace quorla::domain {

// Mixes `value` into `seed`; the order of calls matters, as a field-by-field hash needs.
constexpr std::size_t hashCombine(std::size_t seed, std::size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Hash of a number under numeric equality: -0.0 and 0.0 hash alike (adding 0.0 turns -0.0 into
// +0.0).
inline std::size_t hashNumber(double value) noexcept {
    return std::hash<double>{}(value + 0.0);
}

}  // namespace quorla::domain
