// A half-open stretch of a title, in UTF-16 code units of the title as typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"

namespace quorla::domain {

// [start, end). Ranges that parsing produces satisfy 0 <= start < end <= the title's UTF-16
// length and fall on grapheme-cluster boundaries; the constructor checks nothing.
struct DuePhraseRange {
    std::int64_t end = 0;
    std::int64_t start = 0;

    bool operator==(const DuePhraseRange&) const = default;
};

// Coded as {"end": integer, "start": integer}.
void to_json(nlohmann::json& json, const DuePhraseRange& range);
void from_json(const nlohmann::json& json, DuePhraseRange& range);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::DuePhraseRange> {
    std::size_t operator()(const quorla::domain::DuePhraseRange& range) const noexcept {
        return quorla::domain::hashCombine(std::hash<std::int64_t>{}(range.end),
                                           std::hash<std::int64_t>{}(range.start));
    }
};
