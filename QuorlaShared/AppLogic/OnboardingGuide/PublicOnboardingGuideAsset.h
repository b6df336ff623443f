// The record of one public image of an onboarding guide: guide, version, platform, locale and
// the address of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

enum class OnboardingGuidePlatform { ios, android };

// "ios", "android".
[[nodiscard]] std::string_view toRawValue(OnboardingGuidePlatform platform);
[[nodiscard]] std::optional<OnboardingGuidePlatform> onboardingGuidePlatformFromRawValue(
    std::string_view rawValue);

struct PublicOnboardingGuideAsset {
    // How the file is served; one way only.
    enum class Delivery { publicR2 };

    std::string key;
    double version = 0;
    OnboardingGuidePlatform platform = OnboardingGuidePlatform::ios;
    std::string locale;
    std::string publicURL;
    Delivery delivery = Delivery::publicR2;

    // Compares every field but `delivery`.
    bool operator==(const PublicOnboardingGuideAsset& other) const;
};

// "PUBLIC_R2".
[[nodiscard]] std::string_view toRawValue(PublicOnboardingGuideAsset::Delivery delivery);

// Coded as {"delivery", "key", "version", "platform", "locale", "publicUrl"}. Decoding requires
// every key (the JSON library's out_of_range for a missing one) and throws its other_error for an
// unknown "delivery" or "platform"; unknown keys are ignored.
void to_json(nlohmann::json& json, const PublicOnboardingGuideAsset& asset);
void from_json(const nlohmann::json& json, PublicOnboardingGuideAsset& asset);

}  // namespace quorla::app_logic
