#include "RPCContract/Common/UrlParts.h"

#include <cstddef>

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
            if (i + 2 >= text.size()) {
                return false;
            }
            if (!isUrlHexDigit(text[i + 1]) || !isUrlHexDigit(text[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!isUrlUnreserved(c) && !isUrlSubDelimiter(c) &&
                   extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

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

// A dec-octet of RFC 3986: 0 to 255 without leading zeros.
bool isDecimalOctet(std::string_view text) {
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    int value = 0;
    for (char c : text) {
        if (!isUrlDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= 255;
}

bool isIpv4Address(std::string_view text) {
    int octets = 0;
    while (true) {
        const auto dot = text.find('.');
        if (!isDecimalOctet(text.substr(0, dot))) {
            return false;
        }
        ++octets;
        if (dot == std::string_view::npos) {
            return octets == 4;
        }
        text.remove_prefix(dot + 1);
    }
}

// Counts the 16-bit pieces of one side of an IPv6 address ("" has none); a trailing IPv4 address,
// where allowed, counts as two. None when a piece is malformed.
std::optional<int> ipv6PieceCount(std::string_view text, bool ipv4TailAllowed) {
    if (text.empty()) {
        return 0;
    }
    int pieces = 0;
    while (true) {
        const auto colon = text.find(':');
        const auto piece = text.substr(0, colon);
        if (colon == std::string_view::npos && ipv4TailAllowed &&
            piece.find('.') != std::string_view::npos) {
            return isIpv4Address(piece) ? std::optional(pieces + 2) : std::nullopt;
        }
        if (piece.empty() || piece.size() > 4) {
            return std::nullopt;
        }
        for (char c : piece) {
            if (!isUrlHexDigit(c)) {
                return std::nullopt;
            }
        }
        ++pieces;
        if (colon == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(colon + 1);
    }
}

bool isIpv6Address(std::string_view text) {
    const auto elision = text.find("::");
    if (elision == std::string_view::npos) {
        return ipv6PieceCount(text, true) == 8;
    }
    if (text.find("::", elision + 1) != std::string_view::npos) {
        return false;
    }
    const auto before = ipv6PieceCount(text.substr(0, elision), false);
    const auto after = ipv6PieceCount(text.substr(elision + 2), true);
    return before && after && *before + *after <= 7;
}

// "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" )
bool isIpFutureAddress(std::string_view text) {
    if (text.size() < 4 || (text.front() != 'v' && text.front() != 'V')) {
        return false;
    }
    const auto dot = text.find('.');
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
    if (const auto at = authority.find('@'); at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        if (!isEscapedText(userInfo, ":")) {
            return false;
        }
        const auto colon = userInfo.find(':');
        parts.user = std::string(userInfo.substr(0, colon));
        if (colon != std::string_view::npos) {
            parts.password = std::string(userInfo.substr(colon + 1));
        }
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    std::string_view afterHost;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        const auto literal = authority.substr(1, close - 1);
        if (!isIpv6Address(literal) && !isIpFutureAddress(literal)) {
            return false;
        }
        host = authority.substr(0, close + 1);
        afterHost = authority.substr(close + 1);
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        afterHost = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
        if (!isEscapedText(host, "")) {
            return false;
        }
    }
    if (!afterHost.empty()) {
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
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        const auto fragment = text.substr(hash + 1);
        if (!isEscapedText(fragment, ":@/?")) {
            return std::nullopt;
        }
        parts.fragment = std::string(fragment);
        text = text.substr(0, hash);
    }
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
        if (!readAuthority(text.substr(2, pathStart - 2), parts)) {
            return std::nullopt;
        }
        text = pathStart == std::string_view::npos ? std::string_view{} : text.substr(pathStart);
    }
    if (!isEscapedText(text, ":@/")) {
        return std::nullopt;
    }
    parts.path = std::string(text);
    return parts;
}

}  // namespace quorla::rpc_contract
