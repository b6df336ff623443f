/*
 * Reads the attribution answer in two steps: decodePayload turns the body into a Payload, and
 * installAttribution turns that into the value for analytics. Identifiers arrive as JSON numbers
 * or strings and leave as canonical decimal text, so 42 and "+0042" compare equal afterwards. A
 * bad identifier only drops itself, while a bad "attribution" member drops the payload.
 */
#include "AppLogic/Advertising/AppleAdsInstallAttributionLogic.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "Domain/Core/Json.h"
#include "Domain/Text/AsciiCase.h"

namespace quorla::app_logic::AppleAdsInstallAttributionLogic {
namespace {

// std::from_chars takes a "-" but no "+", and would stop quietly before a trailing non-digit, so
// the sign and the digits are checked first.
std::optional<std::int64_t> signedDecimalInteger(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // The empty test is needed because all_of is true for an empty range; it stops "", "+" and "-"
    // here.
    if (text.empty() || !std::all_of(text.begin(), text.end(), domain::isAsciiDigit)) {
        return std::nullopt;
    }
    // Read with the minus sign, so the most negative value is in range.
    const char* const first = negative ? text.data() - 1 : text.data();
    // The minus sign was only cut from the view, so `text.data() - 1` still points at it: "-5" is
    // read from the sign, "+5" from the digit.
    const char* const last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> payloadIdentifier(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end()) {
        return std::nullopt;
    }
    if (member->is_number_integer()) {
        // The library keeps a parsed non-negative integer as unsigned, and converting
        // 9223372036854775808 to the signed type would give a negative identifier, so the range is
        // checked first.
        if (member->is_number_unsigned() &&
            member->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return std::to_string(member->get<std::int64_t>());
    }
    if (member->is_string()) {
        const auto value = signedDecimalInteger(member->get_ref<const std::string&>());
        return value ? std::optional(std::to_string(*value)) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Payload> decodePayload(std::string_view body) {
    // With exceptions switched off, malformed text gives a discarded value, which is no object, so
    // it leaves by the same return as an array or a number.
    const auto json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto attribution = json.find("attribution");
    if (attribution == json.end() || !attribution->is_boolean()) {
        return std::nullopt;
    }
    return Payload{.attribution = attribution->get<bool>(),
                   .campaignId = payloadIdentifier(json, "campaignId"),
                   .adGroupId = payloadIdentifier(json, "adGroupId"),
                   .keywordId = payloadIdentifier(json, "keywordId")};
}

std::optional<ProductInstallAttribution> installAttribution(const Payload& payload) {
    if (!payload.attribution) {
        return std::nullopt;
    }
    ProductInstallAttribution attribution;
    attribution.mediaSource = ProductAdMediaSource::appleAds;
    // The media source is already set, so an attributed install without a campaign still gives a
    // value.
    if (payload.campaignId) {
        attribution.campaign = payload.campaignId;
        attribution.adGroupID = payload.adGroupId;
        attribution.keywordID = payload.keywordId;
    }
    return attribution;
}

}  // namespace quorla::app_logic::AppleAdsInstallAttributionLogic
