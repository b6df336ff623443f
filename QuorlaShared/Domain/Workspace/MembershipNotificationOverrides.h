// A member's per-kind notification switches for one workspace.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"

namespace quorla::domain {

// Override key (a server notification kind such as "TASK_CREATED") to on/off. Keys compare byte
// for byte, so differently composed spellings are different keys; `storage` keeps them sorted by
// scalar value, which UTF-8 byte order matches.
struct MembershipNotificationOverrides {
    std::map<std::string, bool> storage;

    // Inserts the pairs in order; the last value given for a key wins.
    [[nodiscard]] static MembershipNotificationOverrides fromEntries(
        const std::vector<std::pair<std::string, bool>>& entries);

    // Every key, ascending by Unicode scalar value.
    [[nodiscard]] std::vector<std::string> keys() const;

    // The override of `key`, or none when it has no entry.
    [[nodiscard]] std::optional<bool> find(std::string_view key) const;

    bool operator==(const MembershipNotificationOverrides&) const = default;
};

// One object member per key, written in key order so equal maps give the same text; decoding
// needs a boolean for every member.
void to_json(nlohmann::ordered_json& json, const MembershipNotificationOverrides& overrides);
void from_json(const nlohmann::ordered_json& json, MembershipNotificationOverrides& overrides);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::MembershipNotificationOverrides> {
    // Independent of the order in which entries were added, as equality is: `storage` is sorted.
    std::size_t operator()(
        const quorla::domain::MembershipNotificationOverrides& overrides) const noexcept {
        std::size_t seed = overrides.storage.size();
        for (const auto& [key, enabled] : overrides.storage) {
            seed = quorla::domain::hashCombine(seed, quorla::domain::hashFields(key, enabled));
        }
        return seed;
    }
};
