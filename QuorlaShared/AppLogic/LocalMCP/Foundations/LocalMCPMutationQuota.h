// Bookkeeping of the mutation units AI clients may spend per call, per sliding minute and per UTC
// day, kept by the caller between calls in a JSON form.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The limit that refused a reservation; the raw value is the code shown to the client.
enum class LocalMCPQuotaError { perCall, perMinute, perDay };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::LocalMCPQuotaError> {
    using enum quorla::app_logic::LocalMCPQuotaError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::LocalMCPQuotaError>>({
            {perCall, "MCP_MUTATIONS_PER_CALL"},
            {perMinute, "LOCAL_MCP_MUTATIONS_PER_MINUTE"},
            {perDay, "LOCAL_MCP_MUTATIONS_PER_DAY"},
        });
};

namespace quorla::app_logic {

// The quota state of one user. Plain value without synchronisation: the caller serialises its use.
class LocalMCPMutationQuota {
public:
    struct Limits {
        std::int64_t perCall = 0;
        std::int64_t perMinute = 0;
        std::int64_t perDay = 0;

        bool operator==(const Limits&) const = default;
    };

    // Reserves `count` units at `at` (whole seconds since 1970, UTC). A count below 1 reserves
    // nothing and answers no identifier. Checks per call, then the units still held within the
    // last 60 seconds (entries of `at` - 60 or earlier no longer count), then today's units; the
    // first refusal wins and leaves the state unchanged. Success prunes the window and answers the
    // next identifier (1, 2, 3, ...).
    [[nodiscard]] std::expected<std::optional<std::uint64_t>, LocalMCPQuotaError> reserve(
        std::int64_t count, std::int64_t at, const Limits& limits);

    // Gives back unused units of a reservation still in the window: its entry shrinks or goes, and
    // today's count drops only for a reservation of the current day. Unknown identifiers and
    // counts below 1 change nothing.
    void release(std::uint64_t reservationID, std::int64_t unusedCount);

    // Units counted for the day of the last successful reservation.
    std::int64_t dailyCount() const { return dailyCount_; }

    bool operator==(const LocalMCPMutationQuota&) const = default;

    // The stored form: "day" (left out when absent; missing or null reads as absent),
    // "nextReservationID", "dailyCount" and "recent" ([{"id", "seconds", "count"}]), the others
    // required with integer values. Reading throws the JSON library's error.
    friend void to_json(nlohmann::json& json, const LocalMCPMutationQuota& quota);
    friend void from_json(const nlohmann::json& json, LocalMCPMutationQuota& quota);

private:
    struct Entry {
        std::uint64_t id = 0;
        std::int64_t seconds = 0;
        std::int64_t count = 0;

        bool operator==(const Entry&) const = default;
    };

    std::optional<std::int64_t> day_;
    std::uint64_t nextReservationID_ = 0;
    std::int64_t dailyCount_ = 0;
    std::vector<Entry> recent_;
};

}  // namespace quorla::app_logic
