// Reading web links and HTTPS origins out of text as typed or configured.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic {

// `text` without control characters and spaces at either end and without any tab or line break
// inside.
[[nodiscard]] std::string trimUrlInput(std::string_view text);

// The origin of an HTTPS URL in canonical form: "https://", the canonical host
// (rpc_contract::canonicalUrlHost) and ":port" only for a port other than 443. Before reading, the
// text is trimmed (trimUrlInput), backslashes become slashes, the scheme is read in any letter case
// and any number of slashes after its ":" counts as two. None for another scheme, a text that is no
// RFC 3986 URI then, a host without canonical form, or a port above 65535. User, path, query and
// fragment are dropped.
[[nodiscard]] std::optional<std::string> canonicalHTTPSOrigin(std::string_view text);

// The origin of a web server the application may be configured with: an https URL read as
// canonicalHTTPSOrigin reads it, or an http URL read the same way whose canonical host is loopback
// (rpc_contract::isLoopbackHost), written "http://", the host and ":port" only for a port other
// than 80. None for plain http to any other host.
[[nodiscard]] std::optional<std::string> canonicalWebOrigin(std::string_view text);

// The parts of an http or https link, read as canonicalHTTPSOrigin reads: the scheme lower-cased,
// every other part as written. None for another scheme, an invalid host (IP addresses are checked,
// not rewritten) or a port above 65535.
[[nodiscard]] std::optional<rpc_contract::UrlParts> appendingURLPath(std::string_view text);

// The number of a port part as parseUrlParts reads it (digits only, leading zeros allowed): none
// when the part is absent or empty, or when its number is above 65535.
[[nodiscard]] std::optional<std::uint32_t> urlPortNumber(const std::optional<std::string>& port);

}  // namespace quorla::app_logic
