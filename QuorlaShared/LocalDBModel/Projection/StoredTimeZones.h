// The zones of stored rows, each name looked up in the system's zone database once per thread.
#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::local_db::stored_time_zones {

// Most names a thread keeps; a name read after that is looked up each time.
inline constexpr std::size_t kMostRememberedZoneNames = 16;

// What DueLogic::createIanaTimeZone gives for `name` over the system's zone database. A name that
// reads is kept for the thread (the database is read once per process, so its answer never
// changes); one that does not read is looked up again every time.
[[nodiscard]] std::expected<domain::IanaTimeZone, domain::DomainError> systemIanaTimeZone(
    const std::string& name);

}  // namespace quorla::local_db::stored_time_zones
