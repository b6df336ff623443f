/*
 * Answers time zone questions from the machine's installed zone data. The names are read once from
 * the index file and decide which zones exist, while the date library supplies the offsets of
 * named zones. Fixed offsets need neither. Unknown names and values out of range give an empty
 * optional, not an exception.
 */
#include "Domain/SystemTimeZoneDatabase.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace quorla::domain {
namespace {

constexpr const char* kZoneInfoIndex = "/usr/share/zoneinfo/tzdata.zi";
// One second short of 24 hours, in either direction.
constexpr std::int32_t kLargestFixedOffsetSeconds = 86399;
constexpr double kLargestInstantSeconds = 8.64e12;

// tzdata.zi is the compact source of the installed zone files: "Z <name> ..." starts a zone and
// "L <target> <name>" declares a link. Reading names from it (and not from a directory walk)
// keeps out files such as "localtime" that depend on the machine.
class ZoneInfoDatabase final : public TimeZoneDatabase {
public:
    // If the index cannot be opened the loop never runs: no named zone is known, but fixed offsets
    // still work.
    ZoneInfoDatabase() {
        std::ifstream index(kZoneInfoIndex);
        std::string line;
        while (std::getline(index, line)) {
            std::istringstream fields(line);
            std::string kind;
            std::string first;
            std::string second;
            // Fields that a line lacks stay empty. For "L A B" the new name is B, the third field;
            // A is the target. Lines of other kinds are skipped.
            fields >> kind >> first >> second;
            if (kind == "Z" && !first.empty()) {
                canonical_.push_back(first);
                names_.insert(first);
            } else if (kind == "L" && !second.empty()) {
                names_.insert(second);
            }
        }
        std::sort(canonical_.begin(), canonical_.end());
    }

    std::optional<ResolvedTimeZone> zoneWithIdentifier(std::string_view identifier) const override {
        if (!names_.contains(std::string(identifier))) {
            return std::nullopt;
        }
        // The name is kept as asked for, so a link is not replaced by its target.
        return DatabaseTimeZone{std::string(identifier)};
    }

    std::span<const std::string> knownIdentifiers() const override { return canonical_; }

    std::optional<ResolvedTimeZone> fixedOffsetZone(std::int32_t secondsEastOfUtc) const override {
        if (secondsEastOfUtc < -kLargestFixedOffsetSeconds ||
            secondsEastOfUtc > kLargestFixedOffsetSeconds) {
            return std::nullopt;
        }
        return FixedOffsetTimeZone{secondsEastOfUtc};
    }

    std::optional<std::int32_t> offsetSeconds(const ResolvedTimeZone& zone,
                                              double instantSeconds) const override {
        // Checked before the kind of zone, so a fixed zone also gives nothing for NaN or a distant
        // instant. The integer cast below relies on it too.
        if (!std::isfinite(instantSeconds) || std::abs(instantSeconds) > kLargestInstantSeconds) {
            return std::nullopt;
        }
        if (const auto* fixed = std::get_if<FixedOffsetTimeZone>(&zone)) {
            return fixed->secondsEastOfUtc;
        }
        const auto& identifier = std::get<DatabaseTimeZone>(zone).identifier;
        if (!names_.contains(identifier)) {
            return std::nullopt;
        }
        // Floor, not truncation: -0.5 belongs to second -1, while a plain cast would move it to 0
        // and perhaps across a change of offset.
        const auto instant = date::sys_seconds{
            std::chrono::seconds{static_cast<std::int64_t>(std::floor(instantSeconds))}};
        try {
            const date::time_zone* found = date::locate_zone(identifier);
            return static_cast<std::int32_t>(found->get_info(instant).offset.count());
        } catch (const std::exception&) {
            // Listed in the index but without a readable zone file.
            return std::nullopt;
        }
    }

private:
    // Zones only, sorted, without links; this is what knownIdentifiers shows.
    std::vector<std::string> canonical_;
    // Zones and links together, for lookups.
    std::unordered_set<std::string> names_;
};

}  // namespace

const TimeZoneDatabase& systemTimeZoneDatabase() {
    // Built on the first call, which reads the index; later calls share the same constant object.
    static const ZoneInfoDatabase database;
    return database;
}

}  // namespace quorla::domain
