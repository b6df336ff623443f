/*
 * Ties each kind of identifier to a fixed upper-case text, which is also its JSON form, so
 * changing a text here changes the coded data.
 */
#include "Domain/Core/EntityIdKind.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorla::domain {

std::string_view toRawValue(EntityIdKind kind) {
    // No default case, so compilers can warn when a new kind lacks a text.
    switch (kind) {
        case EntityIdKind::user:
            return "USER";
        case EntityIdKind::workspace:
            return "WORKSPACE";
        case EntityIdKind::list:
            return "LIST";
        case EntityIdKind::task:
            return "TASK";
        case EntityIdKind::subtask:
            return "SUBTASK";
        case EntityIdKind::comment:
            return "COMMENT";
        case EntityIdKind::reminder:
            return "REMINDER";
    }
    // Reached just for a value outside the enumerators, which gets an empty text.
    return {};
}

template <>
std::optional<EntityIdKind> fromRawValue<EntityIdKind>(std::string_view rawValue) {
    return findByRawValue<EntityIdKind>(kAllEntityIdKinds, rawValue);
}

void to_json(nlohmann::json& json, EntityIdKind kind) {
    json = std::string(toRawValue(kind));
}

void from_json(const nlohmann::json& json, EntityIdKind& kind) {
    kind = rawValueFromJson<EntityIdKind>(json);
}

}  // namespace quorla::domain
