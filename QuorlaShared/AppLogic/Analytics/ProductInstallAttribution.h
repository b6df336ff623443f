// Which advertising network brought the user to install the application, and the analytics user
// properties that it becomes.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class ProductAdMediaSource { appleAds, googleAds };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAdMediaSource> {
    using enum quorla::app_logic::ProductAdMediaSource;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAdMediaSource>>({
            {appleAds, "apple_ads"},
            {googleAds, "google_ads"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// The identifiers hold the network's text unparsed.
struct ProductInstallAttribution {
    ProductAdMediaSource mediaSource = ProductAdMediaSource::appleAds;
    std::optional<std::string> campaign;
    std::optional<std::string> adGroupID;
    std::optional<std::string> keywordID;

    bool operator==(const ProductInstallAttribution&) const = default;

    // "ad_media_source" (the raw value), always; "ad_campaign", "ad_group_id" and
    // "ad_keyword_id" for each identifier that is present, not empty and at most 36 Unicode
    // scalars long. Values are neither trimmed nor shortened; a longer one is left out.
    [[nodiscard]] std::map<std::string, std::string> userProperties() const;
};

}  // namespace quorla::app_logic
