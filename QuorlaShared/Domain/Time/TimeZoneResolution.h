// How a stored zone string becomes a zone: fixed UTC offsets and lookups in the zone database.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain {

// The offset in seconds east of UTC of "±HH:MM", "±HHMM" or "±HH" (HH 00-23, MM 00-59, ASCII
// digits; the sign "+", "-" or U+2212 MINUS SIGN). None for anything else, "+9:00" included.
[[nodiscard]] std::optional<std::int32_t> parseFixedUtcOffset(std::string_view value);

// The zone `value` stands for: a fixed offset, "UTC"/"GMT" in any case, "GMT+0"/"GMT-0", an exact
// database name, a canonical name in another letter case, or a name respelled part by part (so
// "us/pacific" finds "US/Pacific"). "Factory" and "UTC±…"/"GMT±…" offsets are refused before any
// lookup. The string is never trimmed; none when nothing matches.
[[nodiscard]] std::optional<ResolvedTimeZone> resolveTimeZone(
    std::string_view value, const TimeZoneDatabase& database = systemTimeZoneDatabase());

}  // namespace quorla::domain
