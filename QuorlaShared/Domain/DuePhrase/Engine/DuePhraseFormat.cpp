/*
 * Writes dates and times as text. A date is filled from the end of a fixed buffer towards its
 * start, since the length of the year is known only once its digits are out; a time is appended
 * field by field.
 */
#include "Domain/DuePhrase/Engine/DuePhraseFormat.h"

#include <cstddef>

namespace quorla::domain::DuePhraseFormat {
namespace {

// Writes `value` (0...99) as two digits ending at `end`.
void putTwoDigits(char* end, std::int64_t value) {
    end[-2] = static_cast<char>('0' + value / 10);
    end[-1] = static_cast<char>('0' + value % 10);
}

void appendTimeField(std::string& text, std::int64_t value) {
    if (value >= 0 && value <= 99) {
        char digits[2];
        // The pointer passed is one past the second digit, as putTwoDigits counts back from it.
        putTwoDigits(digits + 2, value);
        text.append(digits, 2);
    } else {
        text += std::to_string(value);
    }
}

}  // namespace

std::string date(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Sign, 20 digits of the largest magnitude, "-MM-DD".
    char buffer[27];
    char* const end = buffer + sizeof buffer;
    putTwoDigits(end, day);
    end[-3] = '-';
    putTwoDigits(end - 3, month);
    end[-6] = '-';
    char* cursor = end - 6;
    // The magnitude is taken unsigned so that the smallest year has one.
    auto magnitude = static_cast<unsigned long long>(year);
    if (year < 0) {
        // Unsigned negation wraps modulo 2^64, so -5 becomes 5 and the smallest year
        // 9223372036854775808.
        magnitude = 0ULL - magnitude;
    }
    const char* const fourDigitsStart = cursor - 4;
    // Runs at least once, so year 0 yields a digit, which the padding below turns into 0000.
    do {
        *--cursor = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (cursor > fourDigitsStart) {
        *--cursor = '0';
    }
    if (year < 0) {
        *--cursor = '-';
    }
    return std::string(cursor, static_cast<std::size_t>(end - cursor));
}

std::string time(std::int64_t hour, std::int64_t minute) {
    std::string text;
    appendTimeField(text, hour);
    text += ':';
    appendTimeField(text, minute);
    return text;
}

}  // namespace quorla::domain::DuePhraseFormat
