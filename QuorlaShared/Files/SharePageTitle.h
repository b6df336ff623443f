// The title of a shared web page, for the share tool's link.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QPointer>

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::files {

// The page's og:title, else its first <title>, with entities decoded and white space collapsed
// and trimmed; none when it has neither or they are blank. The charset comes from `contentType`,
// else a <meta charset> or http-equiv Content-Type, else UTF-8; one ICU cannot convert gives none.
[[nodiscard]] std::optional<std::string> sharePageTitleFromHTML(std::string_view body,
                                                                std::string_view contentType);

// GETs `url` through HTTPSAnnouncementSource::liveRequest: only "https" links with a host, or
// "http" ones to a loopback host, so no clear-text request leaves the machine; at most 5 redirects
// within those; `timeoutSeconds` on `clock` for all of it; a 2xx "text/html" answer only, of which
// at most 1 MiB is read. Any failure gives none. Main thread.
[[nodiscard]] QCoro::Task<std::optional<std::string>> fetchSharePageTitle(
    QPointer<QNetworkAccessManager> network, std::shared_ptr<runtime::Clock> clock, std::string url,
    double timeoutSeconds);

}  // namespace quorla::files
