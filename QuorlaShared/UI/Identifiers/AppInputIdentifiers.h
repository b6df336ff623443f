// The identifiers of one text input with its counter, error and helper texts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {

// Derives the identifiers of an input's parts from one base, so they cannot drift apart: base
// "name" gives "name-field", "name-counter", "name-error" and "name-helper".
struct AppInputIdentifiers {
    static constexpr std::string_view fieldSuffix = "-field";
    static constexpr std::string_view counterSuffix = "-counter";
    static constexpr std::string_view errorSuffix = "-error";
    static constexpr std::string_view helperSuffix = "-helper";

    // The only stored state; an empty base leaves the bare suffixes.
    std::string base;

    // Refers into this object and must not outlive it, while the other accessors return new
    // strings.
    [[nodiscard]] const std::string& input() const { return base; }
    [[nodiscard]] std::string field() const { return base + std::string(fieldSuffix); }
    [[nodiscard]] std::string counter() const { return base + std::string(counterSuffix); }
    [[nodiscard]] std::string error() const { return base + std::string(errorSuffix); }
    [[nodiscard]] std::string helper() const { return base + std::string(helperSuffix); }

    bool operator==(const AppInputIdentifiers&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::AppInputIdentifiers> {
    // Hashes the one field that equality compares, so equal values hash alike.
    std::size_t operator()(const quorla::ui::AppInputIdentifiers& identifiers) const noexcept {
        return quorla::domain::hashFields(identifiers.base);
    }
};
