/*
 * Builds a language's feed address from the configured assets base, and the key of its cached
 * answer. A base must parse and pass isAcceptedBase before its parts are put together again;
 * otherwise the result is none, with no exception thrown here. The base's own parts go in as
 * parsed, and only the appended segments are encoded here.
 */
#include "Files/AnnouncementFeedURL.h"

#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::files {

namespace {

// The path under which the assets host publishes the feeds of this application's platform.
constexpr std::string_view kFeedSegments[] = {"announcements", "v1", "apple"};

// "https" with a host, or plain "http" to this machine (a feed served locally for tests).
bool isAcceptedBase(const rpc_contract::UrlParts& parts) {
    if (!parts.host || parts.host->empty()) {
        return false;
    }
    if (parts.scheme == "https") {
        return true;
    }
    // The loopback test takes the canonical host, but the URL keeps the host as the base spelled
    // it.
    const auto host = rpc_contract::canonicalUrlHost(*parts.host);
    return parts.scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
}

std::string pathSegment(std::string_view text) {
    return rpc_contract::percentEncoded(text, rpc_contract::kUrlPathSegmentMarks);
}

}  // namespace

std::optional<std::string> announcementFeedURL(const std::optional<std::string>& baseURL,
                                               std::string_view language) {
    if (!baseURL) {
        return std::nullopt;
    }
    const auto parts = rpc_contract::parseUrlParts(*baseURL);
    if (!parts || !isAcceptedBase(*parts)) {
        return std::nullopt;
    }
    // isAcceptedBase returned true, so scheme and host are both set and can be dereferenced here
    // and below.
    std::string url = *parts->scheme + "://";
    if (parts->user) {
        url += *parts->user;
        if (parts->password) {
            url += ":" + *parts->password;
        }
        url += "@";
    }
    url += *parts->host;
    if (parts->port) {
        url += ":" + *parts->port;
    }
    std::string_view path = parts->path;
    // With the base path "/assets/" and the language "en", the slash goes and the result is
    // "/assets/announcements/v1/apple/en.json".
    if (path.ends_with('/')) {
        path.remove_suffix(1);
    }
    url += path;
    for (const auto segment : kFeedSegments) {
        url += "/" + pathSegment(segment);
    }
    url += "/" + pathSegment(std::string(language) + ".json");
    if (parts->query) {
        url += "?" + *parts->query;
    }
    if (parts->fragment) {
        url += "#" + *parts->fragment;
    }
    return url;
}

// The prefix is fixed, so two keys are equal exactly when the feed URLs are: another language or
// query has its own cached answer.
std::string announcementCacheKey(std::string_view feedURL) {
    return "announcements.v1." + std::string(feedURL);
}

}  // namespace quorla::files
