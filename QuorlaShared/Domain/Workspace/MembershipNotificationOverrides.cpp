/*
 * Builds, queries and codes a map from override key to on/off. All operations work on the sorted
 * `storage`, so listing and writing keys need no sort of their own.
 */
#include "Domain/Workspace/MembershipNotificationOverrides.h"

#include "Domain/Core/Json.h"

namespace quorla::domain {

MembershipNotificationOverrides MembershipNotificationOverrides::fromEntries(
    const std::vector<std::pair<std::string, bool>>& entries) {
    MembershipNotificationOverrides overrides;
    for (const auto& [key, enabled] : entries) {
        // Plain insert would keep the first value; with this call the pairs ("a", true), ("a",
        // false) end as false.
        overrides.storage.insert_or_assign(key, enabled);
    }
    return overrides;
}

std::vector<std::string> MembershipNotificationOverrides::keys() const {
    std::vector<std::string> keys;
    keys.reserve(storage.size());
    for (const auto& entry : storage) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::optional<bool> MembershipNotificationOverrides::find(std::string_view key) const {
    // The map has no transparent comparator, so the lookup needs a std::string built from the
    // view. An empty result is distinct from false, which is an explicit "off".
    const auto found = storage.find(std::string(key));
    return found == storage.end() ? std::nullopt : std::optional(found->second);
}

void to_json(nlohmann::ordered_json& json, const MembershipNotificationOverrides& overrides) {
    // Starting from an object makes an empty map come out as {} and not null. The ordered type
    // keeps insertion order, so the sorted iteration below fixes the order of the text.
    json = nlohmann::ordered_json::object();
    for (const auto& [key, enabled] : overrides.storage) {
        json[key] = enabled;
    }
}

void from_json(const nlohmann::ordered_json& json, MembershipNotificationOverrides& overrides) {
    if (!json.is_object()) {
        throw nlohmann::ordered_json::type_error::create(302, "overrides must be an object", &json);
    }
    // Decoded into a local first, so a non-boolean member found halfway leaves `overrides`
    // unchanged.
    MembershipNotificationOverrides decoded;
    for (const auto& [key, member] : json.items()) {
        if (!member.is_boolean()) {
            throw nlohmann::ordered_json::type_error::create(
                302, "override \"" + key + "\" must be a boolean", &member);
        }
        decoded.storage.insert_or_assign(key, member.get<bool>());
    }
    overrides = std::move(decoded);
}

}  // namespace quorla::domain
