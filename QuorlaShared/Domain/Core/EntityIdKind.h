// The kinds of domain entity, as shared vocabulary with their raw string values.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class EntityIdKind { user, workspace, list, task, subtask, comment, reminder };

inline constexpr std::array kAllEntityIdKinds{
    EntityIdKind::user,    EntityIdKind::workspace, EntityIdKind::list,    EntityIdKind::task,
    EntityIdKind::subtask, EntityIdKind::comment,   EntityIdKind::reminder};

// "USER", "WORKSPACE", "LIST", "TASK", "SUBTASK", "COMMENT", "REMINDER".
std::string_view toRawValue(EntityIdKind kind);

// Case-sensitive; none for any other text.
template <>
std::optional<EntityIdKind> fromRawValue<EntityIdKind>(std::string_view rawValue);

// Coded as the raw value; an unknown raw value fails to decode.
void to_json(nlohmann::json& json, EntityIdKind kind);
void from_json(const nlohmann::json& json, EntityIdKind& kind);

}  // namespace quorla::domain
