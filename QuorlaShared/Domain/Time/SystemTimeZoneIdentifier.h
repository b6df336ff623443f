// Which zone the machine's clock is set to, as an identifier of the zone database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain {

// Where the system zone is read from: the value of TZ (none when unset) and the folder holding
// "localtime" and "timezone" (normally /etc).
struct SystemTimeZoneSources {
    std::optional<std::string> tzVariable;
    std::filesystem::path configurationDirectory;
};

// The first of these that `database` knows by its exact name: TZ without a leading ":", the part
// of the /etc/localtime link's target after its last "zoneinfo/", the first line of
// /etc/timezone; else "UTC". Read again on every call, so a change of the setting is seen.
[[nodiscard]] std::string systemTimeZoneIdentifier(
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

// The same over the given sources.
[[nodiscard]] std::string systemTimeZoneIdentifier(
    const SystemTimeZoneSources& sources,
    const TimeZoneDatabase& database = systemTimeZoneDatabase());

}  // namespace quorla::domain
