#include "FirestoreContract/TaggedTextCursor.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::firestore {
namespace {

// No escape, control or non-ASCII byte; the loop has no early exit, so it compiles to wide
// comparisons.
bool isPlainAscii(std::string_view body) {
    unsigned char special = 0;
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        special |= static_cast<unsigned char>(byte < 0x20 || byte >= 0x80 || byte == '\\');
    }
    return special == 0;
}

// Digits with an optional sign, few enough that every whole number of them is exactly a double,
// so summing them gives what the general reader's conversion does ("-0" reads as 0).
std::optional<double> shortWholeNumber(const char* first, const char* last) {
    constexpr std::ptrdiff_t kExactDigits = 15;
    const bool negative = *first == '-';
    const char* digits = negative ? first + 1 : first;
    if (last - digits > kExactDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char* digit = digits; digit != last; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (*digit - '0');
    }
    const auto magnitude = static_cast<double>(value);
    return negative && value != 0 ? -magnitude : magnitude;
}

}  // namespace

// A body of plain ASCII without escapes, nearly every key and value, is the text itself and is
// copied once instead of decoded a second time; its closing quote is the first quote, found
// without looking at each byte for escapes.
bool TaggedTextCursor::readString(std::string& text) {
    if (position_ >= text_.size() || text_[position_] != '"') {
        return false;
    }
    const std::string_view rest = text_.substr(position_ + 1);
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos) {
        return false;
    }
    if (const std::string_view body = rest.substr(0, quote); isPlainAscii(body)) {
        position_ += quote + 2;
        text.assign(body);
        return true;
    }
    std::size_t close = 0;
    while (close < rest.size() && rest[close] != '"') {
        close += rest[close] == '\\' ? 2 : 1;
    }
    if (close >= rest.size()) {
        return false;
    }
    position_ += close + 2;
    auto decoded = decodeJsonStringBody(rest.substr(0, close));
    if (!decoded) {
        return false;
    }
    text = std::move(*decoded);
    return true;
}

bool TaggedTextCursor::skipDigits() {
    const std::size_t start = position_;
    while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
        ++position_;
    }
    return position_ > start;
}

std::optional<double> TaggedTextCursor::readNumber() {
    const std::size_t start = position_;
    skip('-');
    if (!skip('0') && !skipDigits()) {
        return std::nullopt;
    }
    if (skip('.') && !skipDigits()) {
        return std::nullopt;
    }
    if (skip('e') || skip('E')) {
        if (!skip('+')) {
            skip('-');
        }
        if (!skipDigits()) {
            return std::nullopt;
        }
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + position_;
    if (const auto whole = shortWholeNumber(first, last)) {
        return *whole;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return FirestoreValue::number(value).numberValue();
}

std::optional<FirestoreTimestampValue> TaggedTextCursor::readTimestampBody() {
    const auto seconds = readNumber();
    if (!seconds || !skip(R"(,"nanoseconds":)")) {
        return std::nullopt;
    }
    const auto nanoseconds = readNumber();
    if (!nanoseconds) {
        return std::nullopt;
    }
    auto timestamp = createFirestoreTimestampValue(*seconds, *nanoseconds);
    if (!timestamp) {
        return std::nullopt;
    }
    return *timestamp;
}

}  // namespace quorla::firestore
