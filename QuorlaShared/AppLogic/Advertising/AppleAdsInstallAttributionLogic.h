// The ad-attribution endpoint's answer and the install attribution it gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Analytics/ProductInstallAttribution.h"

namespace quorla::app_logic::AppleAdsInstallAttributionLogic {

// The answer's body; other keys are ignored. Each identifier is the decimal text of a signed
// 64-bit integer.
struct Payload {
    bool attribution = false;
    std::optional<std::string> campaignId{};
    std::optional<std::string> adGroupId{};
    std::optional<std::string> keywordId{};

    bool operator==(const Payload&) const = default;
};

// The payload of a JSON object whose "attribution" is a truth value; none for any other body. An
// identifier is a JSON integer within the signed 64-bit range, or a string of decimal digits after
// an optional "+" or "-" within that range ("+0042" gives "42"); anything else (an empty string,
// "12a", a real number, null, a missing key) leaves it absent without failing the payload.
[[nodiscard]] std::optional<Payload> decodePayload(std::string_view body);

// None when the payload says there is no attribution. Without a campaign the attribution carries
// no identifier at all, even when the payload names an ad group or a keyword.
[[nodiscard]] std::optional<ProductInstallAttribution> installAttribution(const Payload& payload);

}  // namespace quorla::app_logic::AppleAdsInstallAttributionLogic
