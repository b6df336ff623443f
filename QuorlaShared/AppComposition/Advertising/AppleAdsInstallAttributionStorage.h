// The installation's ad-attribution record in the application's preferences: how far the
// collection has come, and the attribution it found.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "AppLogic/Analytics/ProductInstallAttributionPort.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

class AppleAdsInstallAttributionCollector;

// One JSON object under `key`: "attempted" and "attributed" (truth values), "launchAttempts" (an
// integer) and, with an attribution, "campaign", "adGroupID" and "keywordID" for those it has.
// A member of another type reads as missing. A record that is not a JSON object is left as it is,
// reported once per storage and read as nothing: no attribution, and no collection goes on over
// it. Thread-safe, as the analytics engine asks from its own operations.
class AppleAdsInstallAttributionStorage final : public app_logic::ProductInstallAttributionPort {
public:
    static constexpr std::string_view key = "quorla.apple-ads-install-attribution.v1";

    explicit AppleAdsInstallAttributionStorage(
        std::shared_ptr<shared_preferences::PreferencesFile> defaults);

    // The stored attribution (media source appleAds) while "attributed" is true; none otherwise.
    [[nodiscard]] std::optional<app_logic::ProductInstallAttribution> current() override;

private:
    friend class AppleAdsInstallAttributionCollector;

    // False, and 0, without a record, for a member of another type, and for a record that does
    // not read.
    [[nodiscard]] bool readAttempted() const;
    [[nodiscard]] std::int64_t readLaunchAttempts() const;
    // True when a record is stored that is not a JSON object.
    [[nodiscard]] bool holdsUnreadableRecord() const;
    // Replaces the whole record.
    void write(bool attempted, std::int64_t launchAttempts,
               const std::optional<app_logic::ProductInstallAttribution>& attribution);

    std::shared_ptr<shared_preferences::PreferencesFile> defaults_;
    // Set by the first read that found the record unreadable.
    mutable std::atomic<bool> reportedUnreadable_ = false;
};

}  // namespace quorla::app_composition
