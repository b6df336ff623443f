/*
 * Caches yes-or-no answers about zone strings in a map guarded by a shared mutex: hits take the
 * shared lock, inserts the exclusive one. Nothing is evicted, so a full map keeps its first
 * entries.
 */
#include "Domain/Time/TimeZoneNameMemo.h"

#include <mutex>

#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneResolution.h"

namespace quorla::domain {
namespace {

// Far more zones than one account's tasks use, far fewer than a damaged store could name.
constexpr std::size_t kRememberedSystemZones = 256;

}  // namespace

TimeZoneNameMemo::TimeZoneNameMemo(const TimeZoneDatabase& database, std::size_t capacity)
    : database_(database), capacity_(capacity) {}

bool TimeZoneNameMemo::resolves(std::string_view zone) const {
    if (zone.size() > kLongestRemembered) {
        return parseFixedUtcOffset(zone) || resolveTimeZone(zone, database_);
    }
    {
        const std::shared_lock lock(mutex_);
        if (const auto found = answers_.find(zone); found != answers_.end()) {
            return found->second;
        }
    }
    // Resolved with no lock held, so slow lookups don't block readers. Two threads may both
    // compute a string; emplace keeps the first entry. An offset of 0 ("+00:00") still counts as
    // resolved, because the optional holds a value.
    const bool resolved = parseFixedUtcOffset(zone) || resolveTimeZone(zone, database_);
    const std::unique_lock lock(mutex_);
    if (answers_.size() < capacity_) {
        answers_.emplace(zone, resolved);
    }
    return resolved;
}

const TimeZoneNameMemo& systemTimeZoneNameMemo() {
    static const TimeZoneNameMemo memo(systemTimeZoneDatabase(), kRememberedSystemZones);
    return memo;
}

}  // namespace quorla::domain
