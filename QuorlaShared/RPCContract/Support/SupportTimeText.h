// Instants as the support diagnostics write them: internet date and time text of RFC 3339 in UTC.
#pragma once

#include <optional>
#include <string>

#include "Domain/Time/Instant.h"

namespace quorla::rpc_contract {

// "YYYY-MM-DDTHH:MM:SS.mmmZ": the instant cut to whole milliseconds. None outside the years 0001
// to 9999, which the four-digit year cannot write.
[[nodiscard]] std::optional<std::string> millisecondTimeText(const domain::Instant& instant);

}  // namespace quorla::rpc_contract
