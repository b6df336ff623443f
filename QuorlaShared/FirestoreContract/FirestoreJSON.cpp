/*
 * Converts document values to compact JSON text and back. Writing visits the value recursively and
 * appends to one string, and a non-finite double stops it with a false that passes up through
 * every level. Reading moves a single byte position forward through the input, one method per JSON
 * form, and the first failure returns its byte offset unchanged to the top, where it becomes the
 * message. The two directions are not exact mirrors: a timestamp is written as an object and reads
 * back as a map.
 */
#include "FirestoreContract/FirestoreJSON.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "FirestoreContract/JsonText.h"

namespace quorla::firestore {
namespace {

// Returns false, leaving `out` partly written, when the value holds a non-finite double.
bool writeValue(std::string& out, const FirestoreValue& value) {
    // The branches match the stored type exactly, so a bool is never taken for a number through an
    // implicit conversion.
    return std::visit(
        [&out](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Case, bool>) {
                out += payload ? "true" : "false";
            } else if constexpr (std::is_same_v<Case, std::int64_t>) {
                // Above 2^53 neighbouring integers can share a double: 9007199254740993 is passed
                // on as 9007199254740992.
                appendJsonNumber(out, static_cast<double>(payload));
            } else if constexpr (std::is_same_v<Case, double>) {
                // JSON has no notation for infinity or NaN, so the whole write fails here instead
                // of producing text that could not be read back.
                if (!std::isfinite(payload)) {
                    return false;
                }
                appendJsonNumber(out, payload);
            } else if constexpr (std::is_same_v<Case, std::string>) {
                appendJsonStringLiteral(out, payload);
            } else if constexpr (std::is_same_v<Case, FirestoreTimestampValue>) {
                // Seconds come first here, whereas the map view given by readMapField lists
                // nanoseconds first.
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
                // entries() puts array-index keys ahead of the others, so an object read with "b"
                // before "2" is written with "2" first.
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
                // Takes whatever the branches above do not name, FirestoreNull among them. A case
                // added to the variant needs its own branch before this one.
                out += "null";
            }
            return true;
        },
        value.storage);
}

// Unlike std::isdigit, this accepts negative char values, which the bytes of multi-byte UTF-8 text
// are where char is signed.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A recursive-descent reader over bytes; a failure carries the byte offset it happened at.
class Reader {
public:
    explicit Reader(std::string_view input) : input_(input) {}

    // Meant for one call per Reader, as the position is never reset.
    std::expected<FirestoreValue, std::size_t> readDocument() {
        auto value = readValue(0);
        if (!value) {
            return value;
        }
        skipWhitespace();
        // Anything but whitespace after the value is an error: "1 2" fails at byte 2.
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
                // The outermost array has depth 0, so 512 nested brackets are read and the 513th
                // is refused, at byte 512 when nothing else precedes it. The check comes before
                // the recursion, which is what bounds the stack.
                if (depth >= kMaximumJsonNestingDepth) {
                    return std::unexpected(position_);
                }
                // The opening bracket is still current here; readArray and readObject step over it
                // themselves.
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
        // Stops at the first byte that differs, so "trux" fails at byte 3. What follows the
        // literal is left to the caller: "nullx" matches here and is then refused by readDocument
        // at byte 4.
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
            // A backslash takes the next byte with it, so an escaped quote does not end the string
            // while a quote after an escaped backslash does. Stepping by bytes is sound because no
            // byte of a multi-byte UTF-8 character equals a quote or a backslash.
            close += input_[close] == '\\' ? 2 : 1;
        }
        // After a final backslash, close lies one past the end, hence >= and the input size as the
        // reported offset.
        if (close >= input_.size()) {
            return std::unexpected(input_.size());
        }
        // Moved before decoding, so a bad escape is reported just after the closing quote and not
        // at the escape itself.
        position_ = close + 1;
        auto text = decodeJsonStringBody(input_.substr(open + 1, close - open - 1));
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

    // Walks the JSON grammar before converting, because from_chars alone would also take forms
    // JSON forbids, such as "01", "1." or "inf".
    std::expected<FirestoreValue, std::size_t> readNumber() {
        const std::size_t start = position_;
        if (current() == '-') {
            ++position_;
        }
        // A leading zero stands alone: in "01" the number ends after the 0, and the caller then
        // refuses the 1 at byte 1.
        if (!atEnd() && current() == '0') {
            ++position_;
        } else if (!requireDigits()) {
            return std::unexpected(position_);
        }
        if (!atEnd() && current() == '.') {
            ++position_;
            // At least one digit must follow the point, so "1." fails at byte 2.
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
        // A literal such as 1e400 is well formed but out of range, and fails here at the byte
        // after its last digit.
        if (result.ec != std::errc{} || result.ptr != last) {
            return std::unexpected(position_);
        }
        return FirestoreValue::number(number);
    }

    std::expected<FirestoreValue, std::size_t> readArray(std::size_t depth) {
        ++position_;
        FirestoreArray elements;
        skipWhitespace();
        // The empty array is recognised only here, before the first element. After a comma
        // readValue must find a value, so "[1,]" fails at byte 3.
        if (!atEnd() && current() == ']') {
            ++position_;
            return FirestoreValue{std::move(elements)};
        }
        while (true) {
            // The depth already includes this array, so it is passed on without adding to it.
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
            // Checked before readString, which assumes it stands on a quote. This also refuses a
            // trailing comma: {"a":1,} fails at byte 7.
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
            // Uses set and not an append, so keys stay unique: {"a":1,"b":2,"a":3} gives a = 3,
            // then b = 2.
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

    // Only a view, so the text must outlive the Reader. The values it returns own their strings
    // and do not refer to it.
    std::string_view input_;
    std::size_t position_ = 0;
};

}  // namespace

std::expected<std::string, FirestoreJSONError> jsonString(const FirestoreValue& value) {
    std::string out;
    // On failure the text written so far is dropped along with the local string.
    if (!writeValue(out, value)) {
        return std::unexpected(FirestoreJSONError{"JSON numbers must be finite."});
    }
    return out;
}

std::expected<FirestoreValue, FirestoreJSONError> firestoreValueFromJson(std::string_view json) {
    // Empty or all-whitespace input fails at its end, so an empty text gives "Invalid JSON at byte
    // 0.".
    auto value = Reader(json).readDocument();
    if (!value) {
        return std::unexpected(
            FirestoreJSONError{"Invalid JSON at byte " + std::to_string(value.error()) + "."});
    }
    return std::move(*value);
}

}  // namespace quorla::firestore
