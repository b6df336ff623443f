/*
 * Turns an install attribution into analytics user properties, starting from the media source and
 * adding those identifiers that pass one shared test.
 */
#include "AppLogic/Analytics/ProductInstallAttribution.h"

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {
namespace {

constexpr std::size_t kMaxAttributionScalars = 36;

}  // namespace

std::map<std::string, std::string> ProductInstallAttribution::userProperties() const {
    std::map<std::string, std::string> properties{
        {"ad_media_source", std::string(domain::toRawValue(mediaSource))}};
    const auto addUsable = [&properties](const char* name,
                                         const std::optional<std::string>& value) {
        // Counts scalars, not bytes: 36 two-byte letters (72 bytes) fit, 37 ASCII letters do not.
        if (value && !value->empty() && domain::scalarCount(*value) <= kMaxAttributionScalars) {
            properties.emplace(name, *value);
        }
    };
    addUsable("ad_campaign", campaign);
    addUsable("ad_group_id", adGroupID);
    addUsable("ad_keyword_id", keywordID);
    return properties;
}

}  // namespace quorla::app_logic
