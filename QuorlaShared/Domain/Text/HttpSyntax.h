// The pieces of HTTP/1.1 syntax that both loopback servers read and write the same way.
#pragma once

#include <algorithm>
#include <string_view>

namespace quorla::domain {

// A character of an HTTP token (a method or a header name).
[[nodiscard]] constexpr bool isHttpTokenCharacter(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

[[nodiscard]] constexpr bool isHttpToken(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isHttpTokenCharacter);
}

// The status line's reason for the statuses our servers answer with; clients read only the code.
[[nodiscard]] constexpr std::string_view httpReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 202:
            return "Accepted";
        case 303:
            return "See Other";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 412:
            return "Precondition Failed";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 421:
            return "Misdirected Request";
        case 428:
            return "Precondition Required";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace quorla::domain
