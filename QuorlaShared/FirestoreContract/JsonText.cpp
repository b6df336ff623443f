/*
 * Writes JSON numbers and string literals as exact text and decodes the body of a literal.
 * appendJsonStringLiteral and jsonStringLiteralSize split the bytes into the same cases and must
 * be changed together, since the size has to match what the writer appends. The decoder is
 * stricter than the writer: ill-formed UTF-8 is replaced when writing but refused when decoding.
 * All functions work on their arguments alone and keep no state between calls.
 */
#include "FirestoreContract/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "Domain/Text/UnicodeText.h"

namespace quorla::firestore {
namespace {

// Both bounds are inclusive and apply to the magnitude. Widening the range lengthens the plain
// text, so the buffer in appendJsonNumber would have to be measured again.
constexpr double kSmallestPlainMagnitude = 1e-4;
constexpr double kLargestPlainMagnitude = 18014398509481984.0;  // 2^54

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly four hex digits at `offset`, either letter case, each shifted in from the right:
// "00e9" gives 0xE9. None when fewer than four bytes remain or one is no hex digit. Surrogate
// halves are returned as they are; the caller judges them.
std::optional<char32_t> hexQuad(std::string_view text, std::size_t offset) {
    if (offset + 4 > text.size()) {
        return std::nullopt;
    }
    char32_t unit = 0;
    for (std::size_t index = offset; index < offset + 4; ++index) {
        const char c = text[index];
        unit <<= 4;
        if (isDecimalDigit(c)) {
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

}  // namespace

void appendJsonNumber(std::string& out, double value) {
    // Also catches -0.0, which would otherwise keep its sign. Zero lies below the plain range, so
    // to_chars would write it in exponent form.
    if (value == 0.0) {
        out += '0';
        return;
    }
    const double magnitude = std::fabs(value);
    const auto format = magnitude >= kSmallestPlainMagnitude && magnitude <= kLargestPlainMagnitude
                            ? std::chars_format::fixed
                            : std::chars_format::scientific;
    // Without a precision to_chars gives the shortest text that reads back as the same double;
    // plain text in this range needs at most 17 digits, a sign, a point and 4 leading zeros.
    std::array<char, 32> buffer{};
    // Exponent text fits the buffer as well: "-1.7976931348623157e+308" takes 24 characters.
    // to_chars writes no terminator, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    out.append(buffer.data(), result.ptr);
}

void appendJsonStringLiteral(std::string& out, std::string_view utf8, JsonSlash slash) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    // Printable ASCII but the quote, the backslash and an escaped slash is written as itself.
    const auto writtenAsItself = [slash](unsigned char byte) {
        // DEL (0x7F) passes as itself, since JSON demands escapes only below 0x20.
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\' &&
               (byte != '/' || slash == JsonSlash::plain);
    };
    out += '"';
    // The loop header has no step, so every branch must move `offset` forward itself.
    for (std::size_t offset = 0; offset < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[offset]);
        if (writtenAsItself(byte)) {
            // The whole run goes at once: most texts are nothing but such a run.
            std::size_t end = offset + 1;
            while (end < utf8.size() && writtenAsItself(static_cast<unsigned char>(utf8[end]))) {
                ++end;
            }
            out.append(utf8.substr(offset, end - offset));
            offset = end;
            continue;
        }
        if (byte >= 0x80) {
            // nextScalar moves `offset` past the bytes it consumed, hence no increment here.
            domain::appendScalar(out, domain::nextScalar(utf8, offset));
            continue;
        }
        ++offset;
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Reached only with JsonSlash::escaped; a plain slash was already taken by the run
            // above.
            case '/':
                out += "\\/";
                break;
            default:
                out += "\\u00";
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 0xF];
        }
    }
    out += '"';
}

// Runs through the writer's cases and adds up lengths. With an escaped slash, the four bytes a,
// slash, quote and newline count 2 + 1 + 2 + 2 + 2 = 9, the first 2 being the enclosing quotes.
std::size_t jsonStringLiteralSize(std::string_view utf8, JsonSlash slash) {
    std::size_t size = 2;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[offset]);
        if (byte >= 0x80) {
            // Short enough for the string's own buffer: a scalar is at most four bytes.
            std::string scalar;
            // The scalar is encoded again rather than counted from the input, because ill-formed
            // bytes are written as U+FFFD, whose length can differ from theirs.
            domain::appendScalar(scalar, domain::nextScalar(utf8, offset));
            size += scalar.size();
            continue;
        }
        ++offset;
        switch (byte) {
            case '"':
            case '\\':
            case '\b':
            case '\f':
            case '\n':
            case '\r':
            case '\t':
                size += 2;
                break;
            case '/':
                size += slash == JsonSlash::escaped ? 2 : 1;
                break;
            default:
                size += byte < 0x20 ? 6 : 1;
        }
    }
    return size;
}

std::optional<std::string> decodeJsonStringBody(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t offset = 0; offset < body.size();) {
        const auto byte = static_cast<unsigned char>(body[offset]);
        if (byte < 0x20) {
            return std::nullopt;
        }
        if (byte >= 0x80) {
            // Both positions are kept to compare the new encoding with the bytes it came from. A
            // genuine U+FFFD in the input encodes to the same bytes and is accepted.
            const std::size_t start = offset;
            const std::size_t before = text.size();
            domain::appendScalar(text, domain::nextScalar(body, offset));
            // Ill-formed input decodes to U+FFFD, whose encoding then differs from the input.
            if (std::string_view(text).substr(before) != body.substr(start, offset - start)) {
                return std::nullopt;
            }
            continue;
        }
        // An unescaped quote would also be taken as text here, so the caller has to cut the body
        // at the closing quote, as TaggedTextCursor::readString does.
        if (byte != '\\') {
            // The run of plain ASCII characters up to the next escape, control or non-ASCII byte
            // is the text itself.
            std::size_t end = offset + 1;
            while (end < body.size()) {
                const auto next = static_cast<unsigned char>(body[end]);
                if (next < 0x20 || next >= 0x80 || next == '\\') {
                    break;
                }
                ++end;
            }
            text.append(body.substr(offset, end - offset));
            offset = end;
            continue;
        }
        if (offset + 1 >= body.size()) {
            return std::nullopt;
        }
        const char escape = body[offset + 1];
        offset += 2;
        // `continue` goes on with the next character of the body; only 'u' breaks out of the
        // switch to the code below it.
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
        // A low surrogate may only follow a high one, so meeting it first means it is unpaired.
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) {
            return std::nullopt;
        }
        offset += 4;
        char32_t scalar = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            // hexQuad has confirmed the four digits, so `offset` is at most body.size() and substr
            // cannot throw; at the end it yields a shorter text that fails the comparison.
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

}  // namespace quorla::firestore
