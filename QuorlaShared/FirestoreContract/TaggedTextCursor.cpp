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
    // Up to this many digits every whole number is exactly a double, so summing them gives what
    // the general reader's conversion does.
    constexpr std::size_t kExactDigits = 15;
    const std::size_t start = position_;
    const bool negative = skip('-');
    const std::size_t digits = position_;
    std::int64_t whole = 0;
    if (!skip('0')) {
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9') {
            if (position_ - digits < kExactDigits) {
                whole = whole * 10 + (text_[position_] - '0');
            }
            ++position_;
        }
        if (position_ == digits) {
            return std::nullopt;
        }
    }
    // A short whole number, nearly every number written, is read in that one pass ("-0" reads
    // as 0).
    const char next = peek();
    if (next != '.' && next != 'e' && next != 'E' && position_ - digits <= kExactDigits) {
        const auto magnitude = static_cast<double>(whole);
        return negative && whole != 0 ? -magnitude : magnitude;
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
