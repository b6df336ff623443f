// One transfer as a caller of the attachment HTTP client describes it, and the answer it gets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorla::files {

// There is no cache policy: the client never caches.
struct AttachmentHTTPRequest {
    std::string url;
    // "PUT" for an upload, "GET" for a download, exactly; none is refused.
    std::optional<std::string> method;
    // Sent in order, besides what the HTTP client adds itself.
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole transfer is abandoned this long after it starts.
    double timeoutSeconds = 60;

    bool operator==(const AttachmentHTTPRequest&) const = default;
};

// An upload's answer; its body is dropped.
struct AttachmentHTTPResponse {
    int statusCode = 0;
    // Names in lower case; of a repeated header the values joined by ", ".
    std::map<std::string, std::string> headers;

    bool operator==(const AttachmentHTTPResponse&) const = default;
};

}  // namespace quorla::files
