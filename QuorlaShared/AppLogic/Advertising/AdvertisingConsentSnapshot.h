// What the advertising consent service answers after a consent flow or the privacy-options form.
#pragma once

namespace quorla::app_logic {

// Whether the consent service considers the user's consent flow finished.
enum class AdvertisingConsentFlowStatus { completed, unresolved };

struct AdvertisingConsentSnapshot {
    // Whether advertisements may be requested now.
    bool canRequestAds = false;
    // Whether the user must be offered an entry for reviewing their advertising privacy choices.
    bool privacyOptionsRequired = false;
    AdvertisingConsentFlowStatus flowStatus = AdvertisingConsentFlowStatus::unresolved;

    bool operator==(const AdvertisingConsentSnapshot&) const = default;
};

}  // namespace quorla::app_logic
