// The port to the IANA time-zone database that zone validation and zoned calendar arithmetic read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorla::domain {

// A zone of the database, named by one of its identifiers (a canonical name or a link).
struct DatabaseTimeZone {
    std::string identifier;

    bool operator==(const DatabaseTimeZone&) const = default;
};

// A zone whose offset never changes.
struct FixedOffsetTimeZone {
    std::int32_t secondsEastOfUtc = 0;

    bool operator==(const FixedOffsetTimeZone&) const = default;
};

// What a zone string resolves to; only the database that made it can answer for it.
using ResolvedTimeZone = std::variant<DatabaseTimeZone, FixedOffsetTimeZone>;

// Read-only, so one instance may serve every thread.
class TimeZoneDatabase {
public:
    virtual ~TimeZoneDatabase() = default;

    // The zone named exactly `identifier` (letter case included), canonical name or link; none for
    // a name the database does not list.
    [[nodiscard]] virtual std::optional<ResolvedTimeZone> zoneWithIdentifier(
        std::string_view identifier) const = 0;

    // The canonical identifiers, always in the same order.
    [[nodiscard]] virtual std::span<const std::string> knownIdentifiers() const = 0;

    // A zone of the given fixed offset, or none when the database cannot represent it.
    [[nodiscard]] virtual std::optional<ResolvedTimeZone> fixedOffsetZone(
        std::int32_t secondsEastOfUtc) const = 0;

    // The offset of `zone` from UTC in whole seconds at the instant `instantSeconds` (seconds since
    // 1970, a fraction belongs to its whole second). None when the instant is not finite or the
    // zone is not one this database made.
    [[nodiscard]] virtual std::optional<std::int32_t> offsetSeconds(
        const ResolvedTimeZone& zone, double instantSeconds) const = 0;
};

}  // namespace quorla::domain
