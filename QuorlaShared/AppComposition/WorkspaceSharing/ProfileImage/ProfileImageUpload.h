// The PUT of a profile image as the upload builds it, and the function that sends one.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::app_composition {

struct ProfileImageUploadRequest {
    std::string url;
    // Sent as given, in order.
    std::vector<std::pair<std::string, std::string>> headers;
    // The longest stretch without any bytes moving before the PUT is given up.
    int transferTimeoutMilliseconds = 0;

    bool operator==(const ProfileImageUploadRequest&) const = default;
};

// PUTs `body` as `request` says and answers the HTTP status; the answer's body is not used.
// Throws when no HTTP answer came, CancellationError when `cancellation` fired first.
using ProfileImageUpload = std::function<QCoro::Task<int>(
    ProfileImageUploadRequest request, std::string body, runtime::CancellationToken cancellation)>;

}  // namespace quorla::app_composition
