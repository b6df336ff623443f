// Whether a task is still to be done, with its raw string values.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class TaskStatus { open, completed };

template <>
struct RawValues<TaskStatus> {
    using enum TaskStatus;
    static constexpr auto cases = std::to_array<RawValueCase<TaskStatus>>({
        {open, "OPEN"},
        {completed, "COMPLETED"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllTaskStatuses = allCases<TaskStatus>();

}  // namespace quorla::domain
