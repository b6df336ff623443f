// One reading of a title: a due date, an optional time and the stretches that expressed them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/DuePhrase/Engine/DuePhraseRange.h"

namespace quorla::domain {

// `date` is YYYY-MM-DD (at least four year digits), `time` HH:MM or none. `ranges` holds one or
// two non-overlapping stretches in text order; `start`/`end` are their smallest start and
// largest end. Unchecked.
struct DuePhraseCandidate {
    std::string date;
    std::int64_t end = 0;
    std::vector<DuePhraseRange> ranges;
    std::int64_t start = 0;
    std::optional<std::string> time;

    bool operator==(const DuePhraseCandidate&) const = default;
};

// A candidate and the key it ranks by, smallest first.
struct RankedDuePhraseCandidate {
    DuePhraseCandidate candidate;
    std::array<std::int64_t, 3> key;

    bool operator==(const RankedDuePhraseCandidate&) const = default;
};

// The candidates of `ranked` by ascending key, those with equal keys in the order given, each
// once: a candidate equal to one before it in that order is dropped.
std::vector<DuePhraseCandidate> rankDuePhraseCandidates(
    std::vector<RankedDuePhraseCandidate> ranked);

// rankDuePhraseCandidates of a list the caller keeps, whose candidates it moves from.
std::vector<DuePhraseCandidate> rankDuePhraseCandidates(std::span<RankedDuePhraseCandidate> ranked);

// Coded as {"date", "end", "ranges": [...], "start", "time"}; "time" is always written, null when
// absent, and decoding takes a missing "time" as absent.
void to_json(nlohmann::json& json, const DuePhraseCandidate& candidate);
void from_json(const nlohmann::json& json, DuePhraseCandidate& candidate);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::DuePhraseCandidate> {
    std::size_t operator()(const quorla::domain::DuePhraseCandidate& candidate) const noexcept {
        using quorla::domain::hashCombine;
        std::size_t seed = std::hash<std::string>{}(candidate.date);
        seed = hashCombine(seed, std::hash<std::int64_t>{}(candidate.end));
        for (const auto& range : candidate.ranges) {
            seed = hashCombine(seed, std::hash<quorla::domain::DuePhraseRange>{}(range));
        }
        seed = hashCombine(seed, std::hash<std::int64_t>{}(candidate.start));
        return hashCombine(seed, std::hash<std::optional<std::string>>{}(candidate.time));
    }
};
