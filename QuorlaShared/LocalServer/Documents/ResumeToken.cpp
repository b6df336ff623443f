/*
 * Writes and reads tokens that tie a change sequence to one store; decoding accepts a token only
 * when the prefix, the separator and the whole number fit.
 */
#include "LocalServer/Documents/ResumeToken.h"

#include <charconv>

namespace quorla::local_server {

std::string encodeResumeToken(std::string_view storeId, std::int64_t sequence) {
    return std::string(storeId) + ":" + std::to_string(sequence);
}

std::optional<std::int64_t> decodeResumeToken(std::string_view token, std::string_view storeId) {
    // The length test comes first: it keeps the index in bounds and leaves at least one character
    // for front() below. For store "s", "s:42" reads as 42 and "s:" as none.
    if (token.size() <= storeId.size() + 1 || !token.starts_with(storeId) ||
        token[storeId.size()] != ':') {
        return std::nullopt;
    }
    const auto digits = token.substr(storeId.size() + 1);
    std::int64_t sequence = 0;
    const auto* end = digits.data() + digits.size();
    const auto [next, failure] = std::from_chars(digits.data(), end, sequence);
    // Text left over after the number, as in "42x", and a number too large for 64 bits are both
    // refused.
    if (failure != std::errc() || next != end || sequence < 0 || digits.front() == '+') {
        return std::nullopt;
    }
    return sequence;
}

}  // namespace quorla::local_server
