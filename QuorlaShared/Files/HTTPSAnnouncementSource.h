// The announcement feed over HTTPS from the public assets host, revalidated with entity tags and
// served from its cache when a fetch fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "AppLogic/Announcements/AnnouncementSource.h"
#include "Files/AnnouncementCacheStorage.h"
#include "Files/AnnouncementHTTPExchange.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::files {

// Main thread only; made with std::make_shared, as a fetch holds the source while it waits. Only
// the fetch that started last for a feed writes that feed's cache entry, so a slow, older answer
// never replaces a newer one.
class HTTPSAnnouncementSource final : public app_logic::AnnouncementSource,
                                      public std::enable_shared_from_this<HTTPSAnnouncementSource> {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // `baseURL` is the public assets base, none when the configuration has none.
    HTTPSAnnouncementSource(std::optional<std::string> baseURL,
                            std::shared_ptr<AnnouncementCacheStorage> cache, Now now,
                            AnnouncementRequest request);

    // GET over `network` with no local cache, cookies or stored credentials, following no
    // redirect (a 3xx is an answer like any other), abandoned `timeoutSeconds` after the start on
    // `clock` (which must never step) with `AnnouncementRequestFailure(TimeoutError)`. A body over
    // 4 MiB (unless only `bodyPrefixBytes` are asked for, which cut it there), or an answer
    // without an HTTP status, throws AnnouncementHTTPError::invalidResponse;
    // no answer at all throws AnnouncementRequestFailure with the network error; a cancelled
    // token aborts the request and throws CancellationError. `network` must outlive the requests;
    // one already gone throws AnnouncementRequestFailure(OperationCanceledError).
    [[nodiscard]] static AnnouncementRequest liveRequest(QPointer<QNetworkAccessManager> network,
                                                         std::shared_ptr<runtime::Clock> clock);

    // The stored feed, parsed again; none without a feed URL, a stored answer or one that parses.
    [[nodiscard]] std::optional<app_logic::AnnouncementFetchResult> cached(
        const std::string& language) override;

    // fetch(language, {}): never cancelled.
    [[nodiscard]] QCoro::Task<app_logic::AnnouncementFetchResult> fetch(
        std::string language) override;

    // The feed from the server (200; 304 gives the stored body again; 404 an empty feed), stamped
    // and stored with `now()`. Without a feed URL, AnnouncementHTTPError::invalidConfiguration,
    // with no request. When the request, its status or the parser fails, the stored feed with its
    // old time if one parses, else that failure. A token cancelled by the end of the request
    // throws CancellationError, never the stored feed.
    [[nodiscard]] QCoro::Task<app_logic::AnnouncementFetchResult> fetch(
        std::string language, runtime::CancellationToken token);

private:
    std::optional<std::string> baseURL_;
    std::shared_ptr<AnnouncementCacheStorage> cache_;
    Now now_;
    AnnouncementRequest request_;
    // The latest fetch of each cache key; wraps, never removed.
    std::map<std::string, std::uint64_t> requestGenerations_;
};

}  // namespace quorla::files
