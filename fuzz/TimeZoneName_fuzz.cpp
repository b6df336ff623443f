// Zone names as stored or typed: any bytes resolve to nothing or to a zone that answers an offset
// at any instant, and a resolved name resolves again to the same zone.
//
// Input: eight bytes of an instant in seconds (a double, any bits), then the name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <variant>

#include "Domain/Time/TimeZoneResolution.h"

namespace {

constexpr double kTenThousandYearsSeconds = 10000 * 365.2425 * 86400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::domain;
    double instantSeconds = 0;
    if (size < sizeof instantSeconds) {
        return 0;
    }
    std::memcpy(&instantSeconds, data, sizeof instantSeconds);
    const std::string_view name(reinterpret_cast<const char*>(data) + sizeof instantSeconds,
                                size - sizeof instantSeconds);

    const TimeZoneDatabase& database = systemTimeZoneDatabase();
    const auto zone = resolveTimeZone(name, database);
    if (!zone) {
        return 0;
    }
    if (const auto* named = std::get_if<DatabaseTimeZone>(&*zone)) {
        if (resolveTimeZone(named->identifier, database) != zone) {
            std::abort();
        }
    }
    // Every zone answers for the years 1 to 9999, and none for an instant that is not finite.
    const auto offset = database.offsetSeconds(*zone, instantSeconds);
    const bool withinYears = std::abs(instantSeconds) < kTenThousandYearsSeconds;
    if ((withinYears && !offset) || (!std::isfinite(instantSeconds) && offset)) {
        std::abort();
    }
    // No zone is a whole day or more away from UTC.
    if (offset && (*offset <= -86400 || *offset >= 86400)) {
        std::abort();
    }
    return 0;
}
