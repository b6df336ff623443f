// The host rules of the web links and server origins the application accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::rpc_contract {

// The canonical form of a URL's host as read from its text: an IPv6 literal "[...]" in its
// compressed lower-case form; a host whose last label (a trailing dot aside) is numeric (digits,
// or "0x" and hex digits) read as an IPv4 address the way browsers do (1 to 4 parts, each
// decimal, octal with a leading 0 or hex with "0x") and written as four decimal bytes; any other
// host lower-cased, a trailing dot kept. None when the host is empty, holds a character a host may
// not hold unencoded (a "%" escape included), or is a malformed address. Hosts outside ASCII are
// refused rather than converted to their ASCII form.
[[nodiscard]] std::optional<std::string> canonicalUrlHost(std::string_view host);

// True for "localhost", an IPv4 address in 127.0.0.0/8 and "[::1]", given in canonical form
// (canonicalUrlHost): plain http is allowed to these hosts only.
[[nodiscard]] bool isLoopbackHost(std::string_view canonicalHost);

}  // namespace quorla::rpc_contract
