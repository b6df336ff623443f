/*
 * Writes a double as text by taking its shortest digits and decimal exponent from std::to_chars
 * and laying them out again by ECMAScript's rules. The special values leave first, because the
 * rest relies on a finite number with digits, an "e" and an exponent.
 */
#include "L10n/Runtime/L10nNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quorla::l10n {

std::string formatL10nNumber(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal to 0 as well, so it gets no sign.
    if (value == 0) {
        return "0";
    }
    // Shortest round-trip digits in the form d[.ddd]e±x; among equally short digit strings
    // to_chars gives the one nearest the value.
    std::array<char, 32> buffer{};
    // The sign is added later. At most 17 digits, a point and an exponent such as "e-308" make 23
    // characters, which fit the buffer.
    const auto converted = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         std::fabs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), converted.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits;
    digits.reserve(17);
    for (const char c : scientific.substr(0, e)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const auto k = static_cast<int>(digits.size());
    // Position of the decimal point counted from the left of the first digit.
    const int n = exponent + 1;
    std::string text;
    text.reserve(32);
    if (value < 0) {
        text.push_back('-');
    }
    if (n >= -5 && n <= 21) {
        // 0.00015 has digits "15" and n = -3, so three zeros go between "0." and the digits.
        if (n <= 0) {
            text.append("0.");
            text.append(static_cast<std::size_t>(-n), '0');
            text.append(digits);
        } else if (n < k) {
            // 12.5 has digits "125" and n = 2: the point falls after "12".
            text.append(digits, 0, static_cast<std::size_t>(n));
            text.push_back('.');
            text.append(digits, static_cast<std::size_t>(n));
        } else {
            // 1200 has digits "12" and n = 4, so two zeros fill it up.
            text.append(digits);
            text.append(static_cast<std::size_t>(n - k), '0');
        }
        return text;
    }
    // 1e21 has n = 22 and comes out as "1e+21".
    text.push_back(digits.front());
    if (k > 1) {
        text.push_back('.');
        text.append(digits, 1);
    }
    text.push_back('e');
    if (exponent >= 0) {
        text.push_back('+');
    }
    // to_string brings its own minus and no padding, where to_chars writes at least two exponent
    // digits.
    text.append(std::to_string(exponent));
    return text;
}

}  // namespace quorla::l10n
