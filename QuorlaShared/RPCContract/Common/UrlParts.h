// A URL read over its raw text into the parts of RFC 3986, exactly as written: no case folding,
// no percent-decoding, no default ports, so a check sees what the server sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::rpc_contract {

// The parts of a URI reference. A part that the text does not hold is absent; one that it holds
// empty ("https://h?" has an empty query, "https://:443" an empty host) is present and empty.
struct UrlParts {
    std::optional<std::string> scheme{};
    std::optional<std::string> user{};
    std::optional<std::string> password{};
    // Present whenever the text has an authority ("//"); an IP literal keeps its brackets.
    std::optional<std::string> host{};
    // The digits after the host's ":", possibly none.
    std::optional<std::string> port{};
    std::string path{};
    std::optional<std::string> query{};
    std::optional<std::string> fragment{};

    bool operator==(const UrlParts&) const = default;
};

// The parts of `text` when it is a URI reference of RFC 3986 (absolute or relative); none when it
// breaks the grammar: a character outside the URI set (spaces, non-ASCII bytes), a "%" not
// followed by two hex digits, a scheme not starting with a letter, a non-numeric port, a
// malformed IP literal, or a first path segment holding ":" without a valid scheme before it.
[[nodiscard]] std::optional<UrlParts> parseUrlParts(std::string_view text);

}  // namespace quorla::rpc_contract
