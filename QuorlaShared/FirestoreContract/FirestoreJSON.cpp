#include "FirestoreContract/FirestoreJSON.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "Domain/Text/UnicodeText.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::firestore {
namespace {

// Returns false, leaving `out` partly written, when the value holds a non-finite double.
bool writeValue(std::string& out, const FirestoreValue& value) {
    return std::visit(
        [&out](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, bool>) {
                out += payload ? "true" : "false";
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                appendJsonNumber(out, static_cast<double>(payload));
            } else if constexpr (std::is_same_v<Case, double>) {
                if (!std::isfinite(payload)) {
                    return false;
                }
                appendJsonNumber(out, payload);
            } else if constexpr (std::is_same_v<Case, std::string>) {
                appendJsonStringLiteral(out, payload);
            } else if constexpr (std::is_same_v<Case, FirestoreTimestampValue>) {
                out += "{\"seconds\":";
                appendJsonNumber(out, static_cast<double>(payload.seconds()));
                out += ",\"nanoseconds\":";
                appendJsonNumber(out, static_cast<double>(payload.nanoseconds()));
                out += '}';
            } else if constexpr (std::is_same_v<Case, FirestoreArray>) {
                out += '[';
                for (std::size_t index = 0; index < payload.size(); ++index) {
                    if (index > 0) {
                        out += ',';
                    }
                    if (!writeValue(out, payload[index])) {
                        return false;
                    }
                }
                out += ']';
            } else if constexpr (std::is_same_v<Case, FirestoreMap>) {
                out += '{';
                bool first = true;
                for (const auto& [key, member] : payload.entries()) {
                    if (!first) {
                        out += ',';
                    }
                    first = false;
                    appendJsonStringLiteral(out, key);
                    out += ':';
                    if (!writeValue(out, member)) {
                        return false;
                    }
                }
                out += '}';
            } else {
                out += "null";
            }
            return true;
        },
        value.storage);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<char32_t> hexQuad(std::string_view text, std::size_t offset) {
    if (offset + 4 > text.size()) {
        return std::nullopt;
    }
    char32_t unit = 0;
    for (std::size_t index = offset; index < offset + 4; ++index) {
        const char c = text[index];
        unit <<= 4;
        if (isDigit(c)) {
            unit |= static_cast<char32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            unit |= static_cast<char32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            unit |= static_cast<char32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
    }
    return unit;
}

// Decodes the text between the quotes of a string literal; none when the literal is not valid
// JSON: an unknown escape, a raw control character, an unpaired surrogate or ill-formed UTF-8.
std::optional<std::string> decodeStringBody(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t offset = 0; offset < body.size();) {
        const auto byte = static_cast<unsigned char>(body[offset]);
        if (byte < 0x20) {
            return std::nullopt;
        }
        if (byte >= 0x80) {
            const std::size_t start = offset;
            const std::size_t before = text.size();
            domain::appendScalar(text, domain::nextScalar(body, offset));
            // Ill-formed input decodes to U+FFFD, whose encoding then differs from the input.
            if (std::string_view(text).substr(before) != body.substr(start, offset - start)) {
                return std::nullopt;
            }
            continue;
        }
        if (byte != '\\') {
            text += static_cast<char>(byte);
            ++offset;
            continue;
        }
        if (offset + 1 >= body.size()) {
            return std::nullopt;
        }
        const char escape = body[offset + 1];
        offset += 2;
        switch (escape) {
            case '"':
            case '\\':
            case '/':
                text += escape;
                continue;
            case 'b':
                text += '\b';
                continue;
            case 'f':
                text += '\f';
                continue;
            case 'n':
                text += '\n';
                continue;
            case 'r':
                text += '\r';
                continue;
            case 't':
                text += '\t';
                continue;
            case 'u':
                break;
            default:
                return std::nullopt;
        }
        auto unit = hexQuad(body, offset);
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
            return std::nullopt;
        }
        offset += 4;
        char32_t scalar = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (body.substr(offset, 2) != "\\u") {
                return std::nullopt;
            }
            const auto low = hexQuad(body, offset + 2);
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return std::nullopt;
            }
            offset += 6;
            scalar = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        }
        domain::appendScalar(text, scalar);
    }
    return text;
}

// A recursive-descent reader over bytes; a failure carries the byte offset it happened at.
class Reader {
public:
    explicit Reader(std::string_view input) : input_(input) {}

    std::expected<FirestoreValue, std::size_t> readDocument() {
        auto value = readValue(0);
        if (!value) {
            return value;
        }
        skipWhitespace();
        if (!atEnd()) {
            return std::unexpected(position_);
        }
        return value;
    }

private:
    bool atEnd() const { return position_ >= input_.size(); }
    char current() const { return input_[position_]; }

    void skipWhitespace() {
        while (!atEnd() &&
               (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r')) {
            ++position_;
        }
    }

    // `depth` counts the arrays and objects that enclose the value.
    std::expected<FirestoreValue, std::size_t> readValue(std::size_t depth) {
        skipWhitespace();
        if (atEnd()) {
            return std::unexpected(position_);
        }
        switch (current()) {
            case '"': {
                auto text = readString();
                if (!text) {
                    return std::unexpected(text.error());
                }
                return FirestoreValue{std::move(*text)};
            }
            case '[':
            case '{':
                if (depth >= kMaximumJsonNestingDepth) {
                    return std::unexpected(position_);
                }
                return current() == '[' ? readArray(depth + 1) : readObject(depth + 1);
            case 't':
                return readLiteral("true", FirestoreValue{true});
            case 'f':
                return readLiteral("false", FirestoreValue{false});
            case 'n':
                return readLiteral("null", FirestoreValue{});
            default:
                if (current() == '-' || isDigit(current())) {
                    return readNumber();
                }
                return std::unexpected(position_);
        }
    }

    std::expected<FirestoreValue, std::size_t> readLiteral(std::string_view literal,
                                                           FirestoreValue value) {
        for (char expected : literal) {
            if (atEnd() || current() != expected) {
                return std::unexpected(position_);
            }
            ++position_;
        }
        return value;
    }

    // Precondition: the current byte is a quote.
    std::expected<std::string, std::size_t> readString() {
        const std::size_t open = position_;
        std::size_t close = open + 1;
        while (close < input_.size() && input_[close] != '"') {
            close += input_[close] == '\\' ? 2 : 1;
        }
        if (close >= input_.size()) {
            return std::unexpected(input_.size());
        }
        position_ = close + 1;
        auto text = decodeStringBody(input_.substr(open + 1, close - open - 1));
        if (!text) {
            return std::unexpected(position_);
        }
        return std::move(*text);
    }

    void skipDigits() {
        while (!atEnd() && isDigit(current())) {
            ++position_;
        }
    }

    // Fails just after the character that needs a digit when none follows.
    bool requireDigits() {
        if (atEnd() || !isDigit(current())) {
            return false;
        }
        skipDigits();
        return true;
    }

    std::expected<FirestoreValue, std::size_t> readNumber() {
        const std::size_t start = position_;
        if (current() == '-') {
            ++position_;
        }
        if (!atEnd() && current() == '0') {
            ++position_;
        } else if (!requireDigits()) {
            return std::unexpected(position_);
        }
        if (!atEnd() && current() == '.') {
            ++position_;
            if (!requireDigits()) {
                return std::unexpected(position_);
            }
        }
        if (!atEnd() && (current() == 'e' || current() == 'E')) {
            ++position_;
            if (!atEnd() && (current() == '+' || current() == '-')) {
                ++position_;
            }
            if (!requireDigits()) {
                return std::unexpected(position_);
            }
        }
        const char* first = input_.data() + start;
        const char* last = input_.data() + position_;
        double number = 0;
        // from_chars ignores the locale; it refuses magnitudes beyond the range of a double.
        const auto result = std::from_chars(first, last, number);
        if (result.ec != std::errc{} || result.ptr != last) {
            return std::unexpected(position_);
        }
        return FirestoreValue::number(number);
    }

    std::expected<FirestoreValue, std::size_t> readArray(std::size_t depth) {
        ++position_;
        FirestoreArray elements;
        skipWhitespace();
        if (!atEnd() && current() == ']') {
            ++position_;
            return FirestoreValue{std::move(elements)};
        }
        while (true) {
            auto element = readValue(depth);
            if (!element) {
                return element;
            }
            elements.push_back(std::move(*element));
            skipWhitespace();
            if (atEnd()) {
                return std::unexpected(position_);
            }
            if (current() == ']') {
                ++position_;
                return FirestoreValue{std::move(elements)};
            }
            if (current() != ',') {
                return std::unexpected(position_);
            }
            ++position_;
        }
    }

    std::expected<FirestoreValue, std::size_t> readObject(std::size_t depth) {
        ++position_;
        FirestoreMap members;
        skipWhitespace();
        if (!atEnd() && current() == '}') {
            ++position_;
            return FirestoreValue{std::move(members)};
        }
        while (true) {
            skipWhitespace();
            if (atEnd() || current() != '"') {
                return std::unexpected(position_);
            }
            auto key = readString();
            if (!key) {
                return std::unexpected(key.error());
            }
            skipWhitespace();
            if (atEnd() || current() != ':') {
                return std::unexpected(position_);
            }
            ++position_;
            auto member = readValue(depth);
            if (!member) {
                return member;
            }
            members.set(std::move(*key), std::move(*member));
            skipWhitespace();
            if (atEnd()) {
                return std::unexpected(position_);
            }
            if (current() == '}') {
                ++position_;
                return FirestoreValue{std::move(members)};
            }
            if (current() != ',') {
                return std::unexpected(position_);
            }
            ++position_;
        }
    }

    std::string_view input_;
    std::size_t position_ = 0;
};

}  // namespace

std::expected<std::string, FirestoreJSONError> jsonString(const FirestoreValue& value) {
    std::string out;
    if (!writeValue(out, value)) {
        return std::unexpected(FirestoreJSONError{"JSON numbers must be finite."});
    }
    return out;
}

std::expected<FirestoreValue, FirestoreJSONError> firestoreValueFromJson(std::string_view json) {
    auto value = Reader(json).readDocument();
    if (!value) {
        return std::unexpected(
            FirestoreJSONError{"Invalid JSON at byte " + std::to_string(value.error()) + "."});
    }
    return std::move(*value);
}

}  // namespace quorla::firestore
