// The time-zone database of the system (/usr/share/zoneinfo), kept current by the distribution.
#pragma once

#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain {

// The process-wide database over the system's zone files. Its names are the zones and links of
// tzdata.zi; its canonical identifiers are the zones in byte order. Nothing else is ever opened
// (no "localtime", no path built from a caller's string), and nothing is downloaded. Fixed offsets
// up to 23:59:59 either way are representable. After the last transition a zone file lists (2037
// in the distribution's files) offsets follow the file's closing POSIX rule, so daylight saving
// time goes on. When the files are missing it knows no names.
[[nodiscard]] const TimeZoneDatabase& systemTimeZoneDatabase();

}  // namespace quorla::domain
