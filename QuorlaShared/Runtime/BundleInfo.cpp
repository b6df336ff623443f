/*
 * Looks up text among typed values and builds the executable's own dictionary from macros the
 * build must define.
 */
#include "Runtime/BundleInfo.h"

namespace quorla::runtime {

std::optional<std::string> BundleInfo::text(std::string_view key) const {
    // The map's transparent comparator lets the view be searched for directly, without a temporary
    // string.
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    return std::nullopt;
}

const BundleInfo& BundleInfo::main() {
    // Built on the first call, once even if threads race for it; later calls return the same
    // object.
    static const BundleInfo info{
        .values = {
            {std::string(kAppGroupInfoKey), std::string(QUORLA_APP_GROUP)},
            {std::string(kBundleIdentifierInfoKey), std::string(QUORLA_BUNDLE_IDENTIFIER)},
            {std::string(kAuthAccessGroupInfoKey), std::string(QUORLA_AUTH_ACCESS_GROUP)},
            {std::string(kAppleServicesIDInfoKey), std::string(QUORLA_APPLE_SERVICES_ID)},
            {std::string(kAppleRedirectURIInfoKey), std::string(QUORLA_APPLE_REDIRECT_URI)},
            {std::string(kAppleCallbackSchemeInfoKey), std::string(QUORLA_APPLE_CALLBACK_SCHEME)}}};
    return info;
}

}  // namespace quorla::runtime
