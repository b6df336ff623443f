// Why the announcement feed source could not answer with a feed, thrown as a value.
#pragma once

namespace quorla::files {

struct AnnouncementHTTPError {
    // In declaration order.
    enum class Case {
        // A status other than 200, 304 and 404; `statusCode` holds it.
        httpStatus,
        // No feed URL can be built from the configured base.
        invalidConfiguration,
        // No HTTP status, a body over the limit, or 304 while nothing is cached.
        invalidResponse,
    };

    Case code;
    // The status of `httpStatus`; 0 for the other cases.
    int statusCode = 0;

    bool operator==(const AnnouncementHTTPError&) const = default;
};

}  // namespace quorla::files
