#include "RPCContract/Common/UrlPathSegment.h"

namespace quorla::rpc_contract {
namespace {

bool isKeptInPathSegment(char c) {
    constexpr std::string_view kMarks = "-_.!~*'()";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> urlPathSegment(std::string_view text) {
    if (text.empty() || text == "." || text == "..") {
        return std::nullopt;
    }
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string segment;
    segment.reserve(text.size());
    for (const char c : text) {
        if (isKeptInPathSegment(c)) {
            segment += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        segment += '%';
        segment += kHexDigits[byte >> 4];
        segment += kHexDigits[byte & 0x0F];
    }
    return segment;
}

}  // namespace quorla::rpc_contract
