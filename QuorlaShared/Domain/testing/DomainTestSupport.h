// Small helpers shared by the domain tests: long texts and the error code of a result.
#pragma once

#include <cstddef>
#include <expected>
#include <limits>
#include <optional>
#include <string>

#include "Domain/Core/DomainError.h"

namespace quorla::domain::testing {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// `piece` written `times` times in a row; empty for zero times.
inline std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The domain error with `code`, to compare against a failed result.
inline DomainError error(const char* code) {
    return DomainError{code};
}

// The code of a failed result, or nothing when it succeeded.
template <class T>
std::optional<std::string> codeOf(const std::expected<T, DomainError>& result) {
    return result ? std::nullopt : std::optional(result.error().code);
}

}  // namespace quorla::domain::testing
