/*
 * Splits a URL or relative reference into its parts and checks each against the grammar of RFC
 * 3986, without decoding or changing the text. `parseUrlParts` takes the scheme off the front,
 * then fragment and query off the back, then the authority; what is left is the path. The order
 * matters, since a cut relies on the earlier ones having removed characters that would mislead it.
 * A failed check ends the parse with no result, so half-filled parts never reach the caller.
 */
#include "RPCContract/Common/UrlParts.h"

#include <cstddef>

#include "RPCContract/Common/Ipv6Address.h"

namespace quorla::rpc_contract {
namespace {

bool isUrlAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isUrlDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUrlHexDigit(char c) {
    return isUrlDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isUrlUnreserved(char c) {
    return isUrlAlpha(c) || isUrlDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isUrlSubDelimiter(char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// True when every character is unreserved, a sub-delimiter, one of `extra`, or starts a "%"
// escape of two hex digits.
bool isEscapedText(std::string_view text, std::string_view extra) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // The two digits must lie inside the text: "%4" at the end fails before the reads
            // below.
            if (i + 2 >= text.size()) {
                return false;
            }
            if (!isUrlHexDigit(text[i + 1]) || !isUrlHexDigit(text[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!isUrlUnreserved(c) && !isUrlSubDelimiter(c) &&
                   extra.find(c) == std::string_view::npos) {
            // Bytes outside ASCII are in none of the sets, so such characters must come
            // percent-encoded.
            return false;
        }
    }
    return true;
}

// A letter, then letters, digits, "+", "-" or ".": "git+ssh" passes, "1a" does not.
bool isScheme(std::string_view text) {
    if (text.empty() || !isUrlAlpha(text.front())) {
        return false;
    }
    for (char c : text) {
        if (!isUrlAlpha(c) && !isUrlDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" )
bool isIpFutureAddress(std::string_view text) {
    // Four characters is the shortest form, as in "v1.a".
    if (text.size() < 4 || (text.front() != 'v' && text.front() != 'V')) {
        return false;
    }
    const auto dot = text.find('.');
    // A dot at index 1 means no hex digits after the "v"; a dot at the end means no address.
    if (dot == std::string_view::npos || dot == 1 || dot + 1 == text.size()) {
        return false;
    }
    for (char c : text.substr(1, dot - 1)) {
        if (!isUrlHexDigit(c)) {
            return false;
        }
    }
    for (char c : text.substr(dot + 1)) {
        if (!isUrlUnreserved(c) && !isUrlSubDelimiter(c) && c != ':') {
            return false;
        }
    }
    return true;
}

// Passes for empty text and for digits of any length; the number's range is not checked here.
bool isPort(std::string_view text) {
    for (char c : text) {
        if (!isUrlDigit(c)) {
            return false;
        }
    }
    return true;
}

// Splits "userinfo@host:port" into `parts`; false when a piece breaks its grammar.
bool readAuthority(std::string_view authority, UrlParts& parts) {
    // The first "@" ends the user information. A second one lands in the host or port, where no
    // check allows it.
    if (const auto at = authority.find('@'); at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        if (!isEscapedText(userInfo, ":")) {
            return false;
        }
        // Only the first colon separates: "a:b:c" gives the user "a" and the password "b:c".
        const auto colon = userInfo.find(':');
        parts.user = std::string(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) {
            parts.password = std::string(userInfo.substr(colon + 1));
        }
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    std::string_view afterHost;
    // Brackets are handled first because an IPv6 literal holds colons that would be taken for the
    // port's.
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        const auto literal = authority.substr(1, close - 1);
        if (!parseIpv6Address(literal) && !isIpFutureAddress(literal)) {
            return false;
        }
        // The host keeps its brackets, the form in which `canonicalUrlHost` recognises a literal.
        host = authority.substr(0, close + 1);
        afterHost = authority.substr(close + 1);
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        // Keeps the colon, so both branches hand the port check the same form: ":8080" or nothing.
        afterHost = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
        if (!isEscapedText(host, "")) {
            return false;
        }
    }
    if (!afterHost.empty()) {
        // Only a port may follow the "]": "[::1]x" fails.
        if (afterHost.front() != ':' || !isPort(afterHost.substr(1))) {
            return false;
        }
        parts.port = std::string(afterHost.substr(1));
    }
    parts.host = std::string(host);
    return true;
}

}  // namespace

std::optional<UrlParts> parseUrlParts(std::string_view text) {
    UrlParts parts;
    // A ":" before any "/", "?" or "#" ends a scheme; a relative reference cannot hold one there.
    if (const auto end = text.find_first_of(":/?#");
        end != std::string_view::npos && text[end] == ':') {
        if (!isScheme(text.substr(0, end))) {
            return std::nullopt;
        }
        parts.scheme = std::string(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // Cut before the query, because a fragment may hold "?" but a query no "#": "a#b?c" has the
    // fragment "b?c" and no query.
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        const auto fragment = text.substr(hash + 1);
        if (!isEscapedText(fragment, ":@/?")) {
            return std::nullopt;
        }
        parts.fragment = std::string(fragment);
        text = text.substr(0, hash);
    }
    // Cut before the authority and path are read, as a query may hold "/" itself.
    if (const auto question = text.find('?'); question != std::string_view::npos) {
        const auto query = text.substr(question + 1);
        if (!isEscapedText(query, ":@/?")) {
            return std::nullopt;
        }
        parts.query = std::string(query);
        text = text.substr(0, question);
    }
    if (text.starts_with("//")) {
        const auto pathStart = text.find('/', 2);
        // Without a "/" the count is `npos - 2`, still past the end, so `substr` takes the rest.
        if (!readAuthority(text.substr(2, pathStart - 2), parts)) {
            return std::nullopt;
        }
        text = pathStart == std::string_view::npos ? std::string_view{} : text.substr(pathStart);
    }
    // An empty path passes, as in a URL that ends after its host.
    if (!isEscapedText(text, ":@/")) {
        return std::nullopt;
    }
    parts.path = std::string(text);
    return parts;
}

}  // namespace quorla::rpc_contract
