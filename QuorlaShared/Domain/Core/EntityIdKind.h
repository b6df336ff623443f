// The kinds of domain entity, as shared vocabulary with their raw string values.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class EntityIdKind { user, workspace, list, task, subtask, comment, reminder };

template <>
struct RawValues<EntityIdKind> {
    using enum EntityIdKind;
    static constexpr auto cases = std::to_array<RawValueCase<EntityIdKind>>({
        {user, "USER"},
        {workspace, "WORKSPACE"},
        {list, "LIST"},
        {task, "TASK"},
        {subtask, "SUBTASK"},
        {comment, "COMMENT"},
        {reminder, "REMINDER"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllEntityIdKinds = allCases<EntityIdKind>();

}  // namespace quorla::domain
