// Combining field hashes for the std::hash specialisations of value types.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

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

// Hash of one field under its type's equality: a number by hashNumber, a type with a std::hash by
// that, and a sequence (std::vector) element by element in order.
template <class T>
std::size_t hashField(const T& field) noexcept {
    if constexpr (std::is_floating_point_v<T>) {
        return hashNumber(field);
    } else if constexpr (requires { std::hash<T>{}(field); }) {
        return std::hash<T>{}(field);
    } else {
        std::size_t seed = field.size();
        for (const auto& element : field) {
            seed = hashCombine(seed, hashField(element));
        }
        return seed;
    }
}

// One hash over `fields` in the order given, consistent with a field-by-field equality.
template <class... Fields>
std::size_t hashFields(const Fields&... fields) noexcept {
    std::size_t seed = 0;
    ((seed = hashCombine(seed, hashField(fields))), ...);
    return seed;
}

}  // namespace quorla::domain
