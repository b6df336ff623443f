// A reading of the store's wall clock as an instant, shared by the pin time and the recurrence
// preview.
#pragma once

#include <optional>

#include "Domain/Time/Instant.h"

namespace quorla::app_composition {

// Whole seconds rounded down, the rest of the reading (never negative, under a second) as
// nanoseconds, truncated; none for a reading that is not finite.
[[nodiscard]] std::optional<domain::Instant> instantOfClockReading(double milliseconds);

}  // namespace quorla::app_composition
