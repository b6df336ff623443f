/*
 * Converts the asset record and its enums to and from JSON. The JSON library finds `to_json` and
 * `from_json` by argument-dependent lookup, so they have to stay in the namespace of the type.
 * Both directions share the raw strings given by `toRawValue` and `kPublicR2`.
 */
#include "AppLogic/OnboardingGuide/PublicOnboardingGuideAsset.h"

#include <tuple>

#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

constexpr std::string_view kPublicR2 = "PUBLIC_R2";

// Meant for strings that name no known value; a value that is not a string fails earlier, in
// `get`, with the library's type_error.
[[noreturn]] void refuseRawValue(const nlohmann::json& json, const char* key) {
    throw nlohmann::json::other_error::create(501, std::string("unknown \"") + key + "\" value",
                                              &json);
}

}  // namespace

std::string_view toRawValue(OnboardingGuidePlatform platform) {
    switch (platform) {
        case OnboardingGuidePlatform::ios:
            return "ios";
        case OnboardingGuidePlatform::android:
            return "android";
    }
    // Reached only with a value that is no enumerator. The switch has no default label, so the
    // compiler can warn when a new platform lacks a case.
    return {};
}

std::optional<OnboardingGuidePlatform> onboardingGuidePlatformFromRawValue(
    std::string_view rawValue) {
    // Searching through `toRawValue` keeps decoding in step with encoding. A new platform must
    // join this list too, or its name could be written but not read back.
    for (const auto platform : {OnboardingGuidePlatform::ios, OnboardingGuidePlatform::android}) {
        if (toRawValue(platform) == rawValue) {
            return platform;
        }
    }
    return std::nullopt;
}

std::string_view toRawValue(PublicOnboardingGuideAsset::Delivery) {
    return kPublicR2;
}

bool PublicOnboardingGuideAsset::operator==(const PublicOnboardingGuideAsset& other) const {
    // Versions compare as exact doubles, so 1 and 1.0 read from JSON are equal.
    return std::tie(key, version, platform, locale, publicURL) ==
           std::tie(other.key, other.version, other.platform, other.locale, other.publicURL);
}

void to_json(nlohmann::json& json, const PublicOnboardingGuideAsset& asset) {
    json = {{"delivery", toRawValue(asset.delivery)},
            {"key", asset.key},
            {"version", asset.version},
            {"platform", toRawValue(asset.platform)},
            {"locale", asset.locale},
            {"publicUrl", asset.publicURL}};
}

void from_json(const nlohmann::json& json, PublicOnboardingGuideAsset& asset) {
    if (json.at("delivery").get<std::string>() != kPublicR2) {
        refuseRawValue(json, "delivery");
    }
    const auto platform =
        onboardingGuidePlatformFromRawValue(json.at("platform").get<std::string>());
    if (!platform) {
        refuseRawValue(json, "platform");
    }
    // Assigned only after every check and read has succeeded, so a throw leaves `asset` as it was.
    // `*platform` holds a value here because `refuseRawValue` never returns.
    asset = PublicOnboardingGuideAsset{.key = json.at("key").get<std::string>(),
                                       .version = json.at("version").get<double>(),
                                       .platform = *platform,
                                       .locale = json.at("locale").get<std::string>(),
                                       .publicURL = json.at("publicUrl").get<std::string>(),
                                       .delivery = PublicOnboardingGuideAsset::Delivery::publicR2};
}

}  // namespace quorla::app_logic
