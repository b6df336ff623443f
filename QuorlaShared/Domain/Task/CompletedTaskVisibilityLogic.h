// Turns the completed-task visibility setting into the instant before which completions are old.
#pragma once

#include <optional>

#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain::CompletedTaskVisibilityLogic {

// `now` moved back by the setting's days x 86400 whole seconds, keeping `now`'s nanoseconds
// (`now` itself for immediately); none for never. Never fails: a `now` so early that the result
// would fall below the representable range gives the earliest instant {INT64_MIN s, 0 ns}.
[[nodiscard]] std::optional<Instant> cutoff(CompletedTaskVisibility visibility, Instant now);

}  // namespace quorla::domain::CompletedTaskVisibilityLogic
