#include "Domain/Time/SystemTimeZoneDatabase.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "Domain/Time/PosixTimeZoneRule.h"

namespace quorla::domain {
namespace {

constexpr const char* kZoneInfoDirectory = "/usr/share/zoneinfo/";
constexpr const char* kZoneInfoIndex = "/usr/share/zoneinfo/tzdata.zi";
constexpr std::int32_t kLargestFixedOffsetSeconds = 86399;
constexpr double kLargestLookupSeconds = 8.64e12;

// What governs a zone after the last transition its file lists: the file's closing POSIX rule.
struct ZoneTail {
    std::int64_t beginsAtSeconds = 0;
    std::optional<PosixTimeZoneRule> rule;
};

// The rule line that closes a version 2+ zone file ("\n<rule>\n"), or none.
std::optional<PosixTimeZoneRule> closingRule(const std::string& identifier) {
    std::ifstream file(kZoneInfoDirectory + identifier, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < 6 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2' ||
        bytes.back() != '\n') {
        return std::nullopt;
    }
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    return parsePosixTimeZoneRule(
        std::string_view(bytes).substr(start + 1, bytes.size() - start - 2));
}

// tzdata.zi is the compact source of the installed zone files: "Z <name> ..." starts a zone and
// "L <target> <name>" declares a link. Reading names from it (and not from a directory walk)
// keeps out files such as "localtime" that depend on the machine.
class ZoneInfoDatabase final : public TimeZoneDatabase {
public:
    ZoneInfoDatabase() {
        std::ifstream index(kZoneInfoIndex);
        std::string line;
        while (std::getline(index, line)) {
            std::istringstream fields(line);
            std::string kind;
            std::string first;
            std::string second;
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
        if (!std::isfinite(instantSeconds) || std::abs(instantSeconds) > kLargestLookupSeconds) {
            return std::nullopt;
        }
        if (const auto* fixed = std::get_if<FixedOffsetTimeZone>(&zone)) {
            return fixed->secondsEastOfUtc;
        }
        const auto& identifier = std::get<DatabaseTimeZone>(zone).identifier;
        if (!names_.contains(identifier)) {
            return std::nullopt;
        }
        const auto seconds = static_cast<std::int64_t>(std::floor(instantSeconds));
        try {
            const date::time_zone* found = date::locate_zone(identifier);
            const ZoneTail& tail = tailOf(identifier, *found);
            if (tail.rule && seconds >= tail.beginsAtSeconds) {
                return posixRuleOffsetSeconds(*tail.rule, seconds);
            }
            const auto instant = date::sys_seconds{std::chrono::seconds{seconds}};
            return static_cast<std::int32_t>(found->get_info(instant).offset.count());
        } catch (const std::exception&) {
            // Listed in the index but without a readable zone file.
            return std::nullopt;
        }
    }

private:
    // date/tz answers from the listed transitions only (up to 2037 in the distribution's files)
    // and would keep the last offset for ever; the closing rule continues daylight saving time.
    const ZoneTail& tailOf(const std::string& identifier, const date::time_zone& zone) const {
        const std::lock_guard lock(tailsMutex_);
        auto found = tails_.find(identifier);
        if (found == tails_.end()) {
            const auto farFuture = date::sys_days{date::year{32000} / 1 / 1};
            const auto lastPeriod = zone.get_info(farFuture);
            found = tails_
                        .emplace(identifier, ZoneTail{lastPeriod.begin.time_since_epoch().count(),
                                                      closingRule(identifier)})
                        .first;
        }
        return found->second;
    }

    std::vector<std::string> canonical_;
    std::unordered_set<std::string> names_;
    mutable std::mutex tailsMutex_;
    mutable std::map<std::string, ZoneTail> tails_;
};

}  // namespace

const TimeZoneDatabase& systemTimeZoneDatabase() {
    static const ZoneInfoDatabase database;
    return database;
}

}  // namespace quorla::domain
