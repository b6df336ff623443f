// The JSON form of a watch snapshot: keys in byte order at every level (so an instant writes
// "nanoseconds" before "seconds"), no white space, absent optionals left out.
#pragma once

#include <string>
#include <string_view>

#include "AppLogic/Watch/WatchTaskSnapshot.h"

namespace quorla::app_logic {

// Throws WatchMessageEncodingError for a Today inclusion time that is not finite.
[[nodiscard]] std::string encodeWatchTaskSnapshot(const WatchTaskSnapshot& snapshot);
[[nodiscard]] std::string encodeWatchTaskRow(const WatchTaskRow& row);

// Unknown keys are ignored and a null optional reads as absent; a missing required key or a value
// of the wrong type fails the whole document with the JSON library's error. A row's
// "scheduledDue" of another kind than "SCHEDULED" is no due, one without "kind" an error.
[[nodiscard]] WatchTaskSnapshot decodeWatchTaskSnapshot(std::string_view bytes);

}  // namespace quorla::app_logic
