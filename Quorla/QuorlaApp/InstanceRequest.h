// What a second start of the application asks the running one to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

namespace quorla::app {

// {"urls":[...],"activate":true} or {"quit":true}, one JSON line.
struct InstanceRequest {
    std::vector<std::string> urls = {};
    bool activate = false;
    bool quit = false;

    bool operator==(const InstanceRequest&) const = default;
};

// The line for `request`, its final line feed included.
[[nodiscard]] QByteArray encodeInstanceRequest(const InstanceRequest& request);

// The request of one line (without its line feed); none for anything else: not an object, a key of
// the wrong type, a URL that is not text, or no action at all.
[[nodiscard]] std::optional<InstanceRequest> decodeInstanceRequest(const QByteArray& line);

}  // namespace quorla::app
