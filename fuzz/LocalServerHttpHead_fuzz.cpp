// The local server's readers of what any local user sends to its HTTP port: a request head, the
// query of its target and a form-encoded body. A head that reads has a token method, a target
// without blanks split into path and query, lower-case token names and values without line
// breaks, NUL or edge blanks, a length read from digits alone, and at most one Host, Origin,
// Content-Length and Authorization; a form that reads is written again and reads back the same
// pairs, and a value looked up is the first pair's.
//
// Input: the head's bytes up to a first "\0" (the fuzzer adds the empty line the listener waits
// for when it is missing), then a form-encoded text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Domain/Text/HttpSyntax.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace {

using namespace quorla::local_server;

bool isLowerCaseToken(const std::string& name) {
    return quorla::domain::isHttpToken(name) &&
           std::ranges::none_of(name, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool isCleanValue(const std::string& value) {
    const auto edge = [](char c) { return c == ' ' || c == '\t'; };
    return std::ranges::none_of(value,
                                [](char c) { return c == '\0' || c == '\r' || c == '\n'; }) &&
           (value.empty() || (!edge(value.front()) && !edge(value.back())));
}

// Digits as a number's shortest spelling: "007" as "7", "000" as "0".
std::string withoutLeadingZeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

void checkHead(std::string_view bytes) {
    std::string head(bytes);
    if (!head.ends_with("\r\n\r\n")) {
        head += "\r\n\r\n";
    }
    const auto read = parseHttpRequestHead(head);
    if (!read) {
        if (read.error().status != 400 && read.error().status != 501) {
            std::abort();
        }
        return;
    }
    const auto& request = read->request;
    if (!quorla::domain::isHttpToken(request.method) || request.target.empty() ||
        request.target.find(' ') != std::string::npos ||
        request.path + (request.target.find('?') == std::string::npos ? "" : "?" + request.query) !=
            request.target) {
        std::abort();
    }
    for (const auto& [name, value] : request.headers) {
        if (!isLowerCaseToken(name) || !isCleanValue(value)) {
            std::abort();
        }
        if (name == "content-length" &&
            withoutLeadingZeros(value) != std::to_string(read->contentLength)) {
            std::abort();
        }
    }
    // The checks read the first of each; a second would be another reader's to take.
    for (const std::string_view checked : {"host", "origin", "content-length", "authorization"}) {
        if (std::ranges::count(request.headers, checked, &HttpHeaders::value_type::first) > 1) {
            std::abort();
        }
    }
    (void)parseFormEncoded(request.query);
}

void checkForm(std::string_view text) {
    const auto pairs = parseFormEncoded(text);
    if (!pairs) {
        if (formValue(text, "key")) {
            std::abort();
        }
        return;
    }
    std::string written;
    for (const auto& [name, value] : *pairs) {
        if (!written.empty()) {
            written += '&';
        }
        written += percentEncoded(name) + "=" + percentEncoded(value);
    }
    if (parseFormEncoded(written) != pairs) {
        std::abort();
    }
    if (!pairs->empty()) {
        const auto& [name, value] = pairs->front();
        if (formValue(text, name) != value) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto split = bytes.find('\0');
    checkHead(bytes.substr(0, split));
    checkForm(split == std::string_view::npos ? bytes : bytes.substr(split + 1));
    return 0;
}
