// The unit in which a completion-based rule counts its interval.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class RecurrenceUnit { days, weeks, months };

template <>
struct RawValues<RecurrenceUnit> {
    using enum RecurrenceUnit;
    static constexpr auto cases = std::to_array<RawValueCase<RecurrenceUnit>>({
        {days, "DAYS"},
        {weeks, "WEEKS"},
        {months, "MONTHS"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllRecurrenceUnits = allCases<RecurrenceUnit>();

}  // namespace quorla::domain
