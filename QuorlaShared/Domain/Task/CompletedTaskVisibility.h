// The user's setting for how long a completed task stays shown with its list's open tasks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class CompletedTaskVisibility { immediately, day1, day3, day7, day14, day30, never };

template <>
struct RawValues<CompletedTaskVisibility> {
    using enum CompletedTaskVisibility;
    static constexpr auto cases = std::to_array<RawValueCase<CompletedTaskVisibility>>({
        {immediately, "immediately"},
        {day1, "day1"},
        {day3, "day3"},
        {day7, "day7"},
        {day14, "day14"},
        {day30, "day30"},
        {never, "never"},
    });
    static constexpr bool codedInJson = true;
};

// Every case in the order the settings picker shows them.
inline constexpr auto kAllCompletedTaskVisibilities = allCases<CompletedTaskVisibility>();

// The setting's defaultValue, for a user who never chose one.
inline constexpr CompletedTaskVisibility defaultCompletedTaskVisibility =
    CompletedTaskVisibility::day3;

// Whole days a completion stays shown (0 for immediately); none for never, which never hides it.
std::optional<std::int64_t> days(CompletedTaskVisibility visibility);

}  // namespace quorla::domain
