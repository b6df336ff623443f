// One GET of an announcement feed as the source hands it to its request function, and the answer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::files {

struct AnnouncementHTTPRequest {
    std::string url;
    std::string method;
    // Sent in order, besides what the HTTP client adds itself.
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole exchange is abandoned this long after it starts.
    double timeoutSeconds = 0;
    // When set, only this many bytes of the body are read: the answer keeps that start and the
    // rest is never fetched. Without it, a body over the request function's limit is refused.
    std::optional<std::int64_t> bodyPrefixBytes{};

    bool operator==(const AnnouncementHTTPRequest&) const = default;
};

struct AnnouncementHTTPAnswer {
    int statusCode = 0;
    // Names in lower case; of a repeated header the values joined by ", ".
    std::map<std::string, std::string> headers;
    std::string body;

    bool operator==(const AnnouncementHTTPAnswer&) const = default;
};

// Answers whatever status the server sent; throws when no answer came. Called on the main thread.
using AnnouncementRequest = std::function<QCoro::Task<AnnouncementHTTPAnswer>(
    AnnouncementHTTPRequest, runtime::CancellationToken)>;

}  // namespace quorla::files
