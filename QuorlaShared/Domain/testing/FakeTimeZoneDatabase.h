// An in-memory zone database with a chosen set of names, each at offset 0 at every instant.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::domain {

class FakeTimeZoneDatabase final : public TimeZoneDatabase {
public:
    // `canonical` in the order knownIdentifiers lists them; `links` are found only by exact name.
    FakeTimeZoneDatabase(std::vector<std::string> canonical, std::vector<std::string> links = {})
        : canonical_(std::move(canonical)) {
        for (const auto& name : canonical_) {
            offsets_[name] = 0;
        }
        for (const auto& name : links) {
            offsets_[name] = 0;
        }
    }

    std::optional<ResolvedTimeZone> zoneWithIdentifier(std::string_view identifier) const override {
        if (!offsets_.contains(std::string(identifier))) {
            return std::nullopt;
        }
        return DatabaseTimeZone{std::string(identifier)};
    }

    std::span<const std::string> knownIdentifiers() const override { return canonical_; }

    std::optional<ResolvedTimeZone> fixedOffsetZone(std::int32_t secondsEastOfUtc) const override {
        return FixedOffsetTimeZone{secondsEastOfUtc};
    }

    std::optional<std::int32_t> offsetSeconds(const ResolvedTimeZone& zone, double) const override {
        if (const auto* fixed = std::get_if<FixedOffsetTimeZone>(&zone)) {
            return fixed->secondsEastOfUtc;
        }
        const auto found = offsets_.find(std::get<DatabaseTimeZone>(zone).identifier);
        if (found == offsets_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::vector<std::string> canonical_;
    std::map<std::string, std::int32_t> offsets_;
};

}  // namespace quorla::domain
