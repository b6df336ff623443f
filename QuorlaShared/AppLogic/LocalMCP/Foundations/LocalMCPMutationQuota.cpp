/*
 * Limits mutations per call, per rolling minute and per UTC day, and lets unused units be handed
 * back. `reserve` checks the limits before changing anything, then records an entry whose
 * identifier `release` later uses to find it. The day count and the recent entries are separate
 * tallies fed by the same reservations, so a change to either method has to consider both. The
 * JSON functions store and restore these tallies.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPMutationQuota.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kWindowSeconds = 60;

// The UTC day number of `seconds`, rounded toward negative infinity.
std::int64_t utcDay(std::int64_t seconds) {
    const std::int64_t quotient = seconds / kSecondsPerDay;
    // Division rounds toward zero, so second -1 gives quotient 0 and remainder -1 and needs the
    // correction to day -1; -86400 divides evenly and is day -1 already.
    return seconds % kSecondsPerDay < 0 ? quotient - 1 : quotient;
}

// `limit` - `used`, saturated instead of overflowing for stored or handed-in extremes.
std::int64_t headroom(std::int64_t limit, std::int64_t used) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(limit, used, &difference)) {
        return used > 0 ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max();
    }
    return difference;
}

std::uint64_t requireUInt64(const nlohmann::json& object, const char* key) {
    const nlohmann::json& member = object.at(key);
    // Accepts both integer kinds of the library, since a non-negative number may be held as
    // signed; a floating-point 1.0 is refused.
    const bool nonNegativeInteger = member.is_number_unsigned() ||
                                    (member.is_number_integer() && member.get<std::int64_t>() >= 0);
    if (!nonNegativeInteger) {
        domain::throwDataCorrupted(member, std::string(key) + " is not an unsigned 64-bit integer");
    }
    return member.get<std::uint64_t>();
}

}  // namespace

std::expected<std::optional<std::uint64_t>, LocalMCPQuotaError> LocalMCPMutationQuota::reserve(
    std::int64_t count, std::int64_t at, const Limits& limits) {
    if (count < 1) {
        // A success without an identifier: nothing was reserved, so there is nothing to release.
        return std::nullopt;
    }
    if (count > limits.perCall) {
        return std::unexpected(LocalMCPQuotaError::perCall);
    }
    const std::int64_t today = utcDay(at);
    // With a different or unset day the stored count does not apply, so counting restarts at 0.
    const std::int64_t unitsToday = day_ == today ? dailyCount_ : 0;
    // An `at` within a minute of the earliest time keeps every entry.
    const bool keepsAll = at < std::numeric_limits<std::int64_t>::min() + kWindowSeconds;
    std::vector<Entry> window;
    std::int64_t unitsOfMinute = 0;
    for (const Entry& entry : recent_) {
        // With `at` 100, an entry at 40 has expired and one at 41 still counts. `keepsAll` is
        // tested first so that the subtraction cannot overflow.
        if (keepsAll || entry.seconds > at - kWindowSeconds) {
            window.push_back(entry);
            unitsOfMinute += entry.count;
        }
    }
    // Tested before the day, so a request over both limits reports `perMinute`.
    if (headroom(limits.perMinute, unitsOfMinute) < count) {
        return std::unexpected(LocalMCPQuotaError::perMinute);
    }
    if (headroom(limits.perDay, unitsToday) < count) {
        return std::unexpected(LocalMCPQuotaError::perDay);
    }
    // A refused request returns before this point and leaves the state as it was. The daily check
    // has shown that `unitsToday + count` is at most `perDay`, so the sum cannot overflow.
    day_ = today;
    dailyCount_ = unitsToday + count;
    nextReservationID_ += 1;
    window.push_back({.id = nextReservationID_, .seconds = at, .count = count});
    recent_ = std::move(window);
    return nextReservationID_;
}

void LocalMCPMutationQuota::release(std::uint64_t reservationID, std::int64_t unusedCount) {
    if (unusedCount <= 0) {
        return;
    }
    const auto entry = std::ranges::find(recent_, reservationID, &Entry::id);
    if (entry == recent_.end()) {
        // Also reached when a later successful `reserve` dropped the expired entry; its units then
        // stay counted for the day.
        return;
    }
    const std::int64_t givenBack = std::min(entry->count, unusedCount);
    // After a reservation on a new day, `dailyCount_` no longer contains the units of an entry
    // from the day before.
    if (day_ == utcDay(entry->seconds)) {
        dailyCount_ -= givenBack;
    }
    // Returning 2 of 5 leaves an entry of 3; returning 5 or more removes it.
    if (unusedCount >= entry->count) {
        recent_.erase(entry);
    } else {
        entry->count -= unusedCount;
    }
}

void to_json(nlohmann::json& json, const LocalMCPMutationQuota& quota) {
    json = nlohmann::json::object();
    // An unset day is left out, which `from_json` reads back as unset.
    if (quota.day_) {
        json["day"] = *quota.day_;
    }
    json["nextReservationID"] = quota.nextReservationID_;
    json["dailyCount"] = quota.dailyCount_;
    nlohmann::json recent = nlohmann::json::array();
    for (const auto& entry : quota.recent_) {
        recent.push_back({{"id", entry.id}, {"seconds", entry.seconds}, {"count", entry.count}});
    }
    json["recent"] = std::move(recent);
}

void from_json(const nlohmann::json& json, LocalMCPMutationQuota& quota) {
    // Everything is read into a local first, so an exception from a missing or wrong member leaves
    // `quota` unchanged.
    LocalMCPMutationQuota read;
    if (const auto day = json.find("day"); day != json.end() && !day->is_null()) {
        read.day_ = domain::requireInt64(json, "day");
    }
    read.nextReservationID_ = requireUInt64(json, "nextReservationID");
    read.dailyCount_ = domain::requireInt64(json, "dailyCount");
    const nlohmann::json& recent = json.at("recent");
    if (!recent.is_array()) {
        domain::throwDataCorrupted(recent, "recent is not an array");
    }
    for (const auto& entry : recent) {
        read.recent_.push_back({.id = requireUInt64(entry, "id"),
                                .seconds = domain::requireInt64(entry, "seconds"),
                                .count = domain::requireInt64(entry, "count")});
    }
    quota = std::move(read);
}

}  // namespace quorla::app_logic
