#include "LocalDBModel/Projection/StoredTimeZones.h"

#include <algorithm>
#include <vector>

#include "Domain/Time/DueLogic.h"

namespace quorla::local_db::stored_time_zones {

std::expected<domain::IanaTimeZone, domain::DomainError> systemIanaTimeZone(
    const std::string& name) {
    // The rows of one read repeat a handful of names: a short list beats hashing every row's.
    thread_local std::vector<std::string> remembered;
    if (std::ranges::find(remembered, name) != remembered.end()) {
        return domain::IanaTimeZone{name};
    }
    auto zone = domain::DueLogic::createIanaTimeZone(name);
    if (zone && remembered.size() < kMostRememberedZoneNames) {
        remembered.push_back(name);
    }
    return zone;
}

}  // namespace quorla::local_db::stored_time_zones
