#include "LocalDBModel/Projection/CanonicalJson.h"

#include <cmath>
#include <cstdint>

#include "Domain/Core/InvariantError.h"
#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::local_db::canonical_json {
namespace {

// Whole numbers of up to 15 digits are exact in a double, whichever way a reader takes them.
constexpr std::size_t kMostWholeNumberDigits = 15;

// Room for a task's attachment or recurrence column, the longest the writer usually writes.
constexpr std::size_t kTextWithMembersCapacity = 256;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void CanonicalJsonWriter::separate() {
    if (followsValue_) {
        out_ += ',';
    }
}

void CanonicalJsonWriter::beginObject() {
    separate();
    out_ += '{';
    followsValue_ = false;
}

void CanonicalJsonWriter::endObject() {
    out_ += '}';
    followsValue_ = true;
}

void CanonicalJsonWriter::beginArray() {
    separate();
    out_ += '[';
    followsValue_ = false;
}

void CanonicalJsonWriter::endArray() {
    out_ += ']';
    followsValue_ = true;
}

void CanonicalJsonWriter::key(std::string_view name) {
    // A text with members outgrows the string's own buffer: one allocation takes the columns'
    // usual length, where growing by doubling would take four or five, each copying the text.
    if (out_.capacity() < kTextWithMembersCapacity) {
        out_.reserve(kTextWithMembersCapacity);
    }
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    followsValue_ = false;
}

void CanonicalJsonWriter::number(double value) {
    if (!std::isfinite(value)) {
        throw domain::InvariantError("a projection JSON column holds a number that is not finite");
    }
    separate();
    firestore::appendJsonNumber(out_, value);
    followsValue_ = true;
}

void CanonicalJsonWriter::text(std::string_view utf8) {
    separate();
    firestore::appendJsonStringLiteral(out_, utf8);
    followsValue_ = true;
}

bool CanonicalJsonReader::consume(char expected) {
    if (position_ < text_.size() && text_[position_] == expected) {
        ++position_;
        return true;
    }
    return false;
}

bool CanonicalJsonReader::open(char bracket) {
    if (!consume(bracket)) {
        return false;
    }
    followsValue_ = false;
    return true;
}

bool CanonicalJsonReader::close(char bracket) {
    if (!consume(bracket)) {
        return false;
    }
    followsValue_ = true;
    return true;
}

bool CanonicalJsonReader::beginObject() {
    return open('{');
}

bool CanonicalJsonReader::endObject() {
    return close('}');
}

bool CanonicalJsonReader::beginArray() {
    return open('[');
}

bool CanonicalJsonReader::endArray() {
    return close(']');
}

bool CanonicalJsonReader::key(std::string_view name) {
    std::size_t at = position_;
    if (followsValue_) {
        if (at >= text_.size() || text_[at] != ',') {
            return false;
        }
        ++at;
    }
    const std::string_view rest = text_.substr(at);
    if (rest.size() < name.size() + 3 || rest[0] != '"' || rest.substr(1, name.size()) != name ||
        rest[name.size() + 1] != '"' || rest[name.size() + 2] != ':') {
        return false;
    }
    position_ = at + name.size() + 3;
    followsValue_ = false;
    return true;
}

bool CanonicalJsonReader::nextElement() {
    return consume(',');
}

std::optional<double> CanonicalJsonReader::number() {
    std::size_t at = position_;
    const bool negative = at < text_.size() && text_[at] == '-';
    if (negative) {
        ++at;
    }
    const std::size_t first = at;
    std::int64_t magnitude = 0;
    while (at < text_.size() && isDigit(text_[at])) {
        magnitude = magnitude * 10 + (text_[at] - '0');
        ++at;
        if (at - first > kMostWholeNumberDigits) {
            return std::nullopt;
        }
    }
    const std::size_t digits = at - first;
    const bool leadingZero = digits > 1 && text_[first] == '0';
    if (digits == 0 || leadingZero || (negative && magnitude == 0)) {
        return std::nullopt;
    }
    if (at < text_.size() && (text_[at] == '.' || text_[at] == 'e' || text_[at] == 'E')) {
        return std::nullopt;
    }
    position_ = at;
    followsValue_ = true;
    return static_cast<double>(negative ? -magnitude : magnitude);
}

std::optional<std::string_view> CanonicalJsonReader::text() {
    if (position_ >= text_.size() || text_[position_] != '"') {
        return std::nullopt;
    }
    const std::size_t first = position_ + 1;
    const std::size_t end = text_.find('"', first);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view body = text_.substr(first, end - first);
    // One pass with no early exit over bytes, not flags, which the compiler takes many bytes at a
    // time; the top bit of `all` marks a byte beyond ASCII. A backslash (an escaped quote's
    // included) or a control byte refuses the text, leaving it to a general reader.
    unsigned char all = 0;
    unsigned char refused = 0;
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        all |= byte;
        refused |= static_cast<unsigned char>((byte < 0x20) | (byte == '\\'));
    }
    if (refused != 0 || (all >= 0x80 && !domain::isWellFormedUtf8(body))) {
        return std::nullopt;
    }
    position_ = end + 1;
    followsValue_ = true;
    return body;
}

}  // namespace quorla::local_db::canonical_json
