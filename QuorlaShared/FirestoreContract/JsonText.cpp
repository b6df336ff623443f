#include "FirestoreContract/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "Domain/Text/UnicodeText.h"

namespace quorla::firestore {
namespace {

constexpr double kSmallestPlainMagnitude = 1e-4;
constexpr double kLargestPlainMagnitude = 18014398509481984.0;  // 2^54

}  // namespace

void appendJsonNumber(std::string& out, double value) {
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
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    out.append(buffer.data(), result.ptr);
}

void appendJsonStringLiteral(std::string& out, std::string_view utf8, JsonSlash slash) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out += '"';
    for (std::size_t offset = 0; offset < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[offset]);
        if (byte >= 0x80) {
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
            case '/':
                out += slash == JsonSlash::escaped ? "\\/" : "/";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
}

}  // namespace quorla::firestore
