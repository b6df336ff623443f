// The one place where this module's clients build a request to the server.
#pragma once

#include <string>
#include <utility>
#include <vector>

class QNetworkRequest;

namespace quorla::rpc {

// A request for `url` with `headers` set in order. Redirects are never followed (Qt follows them
// by default): the answer to a call is the redirect itself, so the call's ID token never reaches
// another server.
[[nodiscard]] QNetworkRequest serverRequest(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers);

}  // namespace quorla::rpc
