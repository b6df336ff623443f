// Member writers and readers for the sync contract's ordered JSON forms, one per key rule. Include
// from .cpp files only: it pulls in the whole JSON library.
#pragma once

#include <optional>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {

// The value in its ordered form, or null when there is none.
template <class T>
nlohmann::ordered_json valueOrNull(const std::optional<T>& value) {
    return value ? domain::toOrderedJson(*value) : nlohmann::ordered_json(nullptr);
}

// A key that must be present; throws the library's missing-key or type error.
template <class T>
T requiredMember(const nlohmann::ordered_json& json, const char* key) {
    return domain::fromOrderedJson<T>(json.at(key));
}

// A key that must be present though it may hold null, which reads as none.
template <class T>
std::optional<T> requiredNullableMember(const nlohmann::ordered_json& json, const char* key) {
    const nlohmann::ordered_json& member = json.at(key);
    if (member.is_null()) {
        return std::nullopt;
    }
    return domain::fromOrderedJson<T>(member);
}

}  // namespace quorla::sync
