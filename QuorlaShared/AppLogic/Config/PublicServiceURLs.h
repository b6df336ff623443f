// The addresses of the product's public pages that the screens open.
#pragma once

#include <map>
#include <string>

// Absolute https addresses built from two build settings: QUORLA_PUBLIC_SITE_URL, the public web
// site the paths below are appended to, and QUORLA_STORE_URL, the page that offers the
// application. Linux has no platform store, so the store page is a setting like the site. The
// support address is the setting QUORLA_SUPPORT_EMAIL.
namespace quorla::app_logic::PublicServiceURLs {

// The store page opened on its write-a-review view: the store address with the query
// "action=write-review".
[[nodiscard]] const std::string& appStoreReview();

// The terms of service, "/terms" on the public site.
[[nodiscard]] const std::string& terms();

// The privacy policy, "/privacy_policy" on the public site.
[[nodiscard]] const std::string& privacyPolicy();

// The guide to connecting AI clients to the local MCP server by language tag, one entry for each
// of the 16 languages: "ja" is "/ai" on the public site, every other tag t is "/t/ai".
[[nodiscard]] const std::map<std::string, std::string>& aiConnectionGuide();

// The address support requests go to, a plain "local@domain" (the build refuses anything else),
// which the catalogs' texts also name.
[[nodiscard]] const std::string& supportEmail();

}  // namespace quorla::app_logic::PublicServiceURLs
