// The fixed "HH:mm" reading and writing of times of day, and their display in a locale. Every
// call makes its own ICU objects, so any thread may call them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/smpdtfmt.h>

namespace quorla::ui::TaskScheduleTimeText {

// A new formatter of `format` for machine-readable texts: "en_US_POSIX", a Gregorian calendar in
// GMT that is Gregorian for every year from 0001-01-01, not lenient.
[[nodiscard]] std::unique_ptr<icu::SimpleDateFormat> formatter(std::string_view format);

// The date (milliseconds since 1970, GMT) of a text that `formatter(format)` reads and writes back
// exactly; none otherwise ("9:05", "24:00" and "09:05 " are not "HH:mm").
[[nodiscard]] std::optional<double> dateFrom(std::string_view text, std::string_view format);

// `date` written by `formatter(format)`.
[[nodiscard]] std::string text(double date, std::string_view format);

// A strict "HH:mm" text in the locale's preferred form of hour and minutes (its pattern for
// "jmm"), in GMT so the wall-clock time is kept; empty when the text is no strict time.
[[nodiscard]] std::string displayTime(std::string_view time, std::string_view localeTag);

// An hour of the day (0 to 23) in the locale's hour cycle as displayTime shows it (its pattern
// for "j": "9 AM" in English, "09" in German), and read back from that form or from plain digits
// 0 to 23; none for anything else, and for a locale tag that does not read.
[[nodiscard]] std::string displayHour(int hour, std::string_view localeTag);
[[nodiscard]] std::optional<int> hourFrom(std::string_view text, std::string_view localeTag);
// A minute (0 to 59) in two of the locale's digits, and read back from those or plain digits.
[[nodiscard]] std::string displayMinute(int minute, std::string_view localeTag);
[[nodiscard]] std::optional<int> minuteFrom(std::string_view text, std::string_view localeTag);

}  // namespace quorla::ui::TaskScheduleTimeText
