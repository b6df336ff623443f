/*
 * Builds each public address on its first call, keeps it in a function-local static and returns a
 * reference that stays valid while the program runs. Site pages are paths joined to the site
 * setting, while the store page and the support address come from settings of their own.
 */
#include "AppLogic/Config/PublicServiceURLs.h"

#include <string_view>

#include "AppLogic/Config/PublicServiceBuildSettings.h"
#include "RPCContract/Common/BootstrapLocale.h"

namespace quorla::app_logic::PublicServiceURLs {
namespace {

// Joins the two texts as they stand, so the path brings its own leading slash and nothing removes
// a doubled one.
std::string onPublicSite(std::string_view path) {
    return std::string(kPublicSiteURL).append(path);
}

}  // namespace

const std::string& appStoreReview() {
    static const std::string url = std::string(kStoreURL).append("?action=write-review");
    return url;
}

const std::string& terms() {
    static const std::string url = onPublicSite("/terms");
    return url;
}

const std::string& privacyPolicy() {
    static const std::string url = onPublicSite("/privacy_policy");
    return url;
}

const std::map<std::string, std::string>& aiConnectionGuide() {
    static const std::map<std::string, std::string> guide = [] {
        std::map<std::string, std::string> pages;
        for (const std::string_view language :
             domain::allRawValues<rpc_contract::BootstrapLocale>()) {
            const std::string segment =
                language == domain::toRawValue(rpc_contract::BootstrapLocale::ja)
                    ? ""
                    : "/" + std::string(language);
            pages.emplace(language, onPublicSite(segment + "/ai"));
        }
        return pages;
    }();
    return guide;
}

const std::string& supportEmail() {
    static const std::string address(kSupportEmail);
    return address;
}

}  // namespace quorla::app_logic::PublicServiceURLs
