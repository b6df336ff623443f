/*
 * Converts between times and their texts with ICU. formatter, dateFrom and text use one fixed
 * locale, for stored forms such as "HH:mm"; the display functions write in the user's locale, and
 * hourFrom and minuteFrom read a typed field back by writing each possible value and comparing.
 * All of it runs in GMT, so a time of day is just milliseconds after the epoch's midnight and no
 * daylight saving change can move it. A formatter is built anew for each use, so nothing is shared
 * between calls.
 */
#include "UI/Editors/TaskScheduleTimeText.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"

namespace quorla::ui::TaskScheduleTimeText {
namespace {

// 0001-01-01T00:00:00Z: from then on every date follows Gregorian rules.
constexpr UDate kTimeTextGregorianChange = -62135596800000.0;

std::unique_ptr<icu::GregorianCalendar> gmtCalendar(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone it is given, while getGMT returns ICU's shared one,
    // hence the clone.
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
    domain::requireIcuSuccess(status, "GMT calendar");
    // By default ICU switches to the Julian calendar for dates before October 1582; moving the
    // change back keeps one set of rules for them.
    calendar->setGregorianChange(kTimeTextGregorianChange, status);
    domain::requireIcuSuccess(status, "Gregorian change date");
    return calendar;
}

std::unique_ptr<icu::SimpleDateFormat> gmtFormatter(const icu::UnicodeString& pattern,
                                                    const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    domain::requireIcuSuccess(status, "time formatter");
    // Replaces the calendar the locale would choose, which need not be Gregorian. The formatter
    // owns it from here, hence the release.
    format->adoptCalendar(gmtCalendar(locale).release());
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

constexpr double kMillisecondsPerMinute = 60000.0;

std::optional<icu::Locale> localeOf(std::string_view localeTag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(localeTag), status);
    // A tag ICU rejects gives no locale; the display functions then return an empty text and the
    // parsing ones no locale match.
    return U_SUCCESS(status) ? std::optional(std::move(locale)) : std::nullopt;
}

// The locale's best pattern for `skeleton`.
icu::UnicodeString bestPattern(const icu::Locale& locale, const icu::UnicodeString& skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    domain::requireIcuSuccess(status, "time pattern generator");
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    domain::requireIcuSuccess(status, "time pattern");
    return pattern;
}

// `minutes` after midnight written by `pattern` in the locale.
std::string writtenMinutes(int minutes, const icu::UnicodeString& pattern,
                           const icu::Locale& locale) {
    icu::UnicodeString written;
    // Minute 570 is 34200000 ms after the epoch, which GMT writes as 09:30.
    gmtFormatter(pattern, locale)->format(minutes * kMillisecondsPerMinute, written);
    return utf8(written);
}

// The hour field of the locale's "jmm" pattern: the pattern without its minutes and the
// separator before them ("h:mm a" gives "h a", "HH:mm" gives "HH"), so the field reads as the
// hour of the times beside it.
icu::UnicodeString hourPattern(const icu::Locale& locale) {
    // In a skeleton `j` stands for the hour form the locale prefers, 12 or 24 hours, with a day
    // period where it needs one.
    icu::UnicodeString pattern = bestPattern(locale, u"jmm");
    const int32_t minutes = pattern.indexOf(u'm');
    if (minutes < 0) {
        return pattern;
    }
    int32_t end = minutes;
    while (end < pattern.length() && pattern[end] == u'm') {
        ++end;
    }
    int32_t start = minutes;
    // Steps back over the separator but stops at a letter or a quote, so the hour field and a
    // quoted literal stay whole. In "h:mm a" the minutes are at 2 to 3 and the colon at 1;
    // removing those three leaves "h a".
    while (start > 0 && !u_isalpha(pattern[start - 1]) && pattern[start - 1] != u'\'') {
        --start;
    }
    pattern.remove(start, end - start);
    return pattern.trim();
}

// The text without white space, case folded: what a typed field is compared by.
icu::UnicodeString comparable(const icu::UnicodeString& text) {
    icu::UnicodeString kept;
    for (int32_t index = 0; index < text.length();) {
        // Goes by code point, so a character made of two UTF-16 units is tested and copied whole.
        const UChar32 character = text.char32At(index);
        // Locale patterns may put a no-break or narrow no-break space before the day period, which
        // a keyboard's plain space would not equal. With spaces gone and case folded, "9 pm" and
        // "9 PM" both compare as "9pm".
        if (!u_isUWhiteSpace(character) && u_charType(character) != U_SPACE_SEPARATOR) {
            kept.append(character);
        }
        index += U16_LENGTH(character);
    }
    return kept.foldCase();
}

// The first of `count` values whose written form reads as `text` once both are comparable.
std::optional<int> matchingValue(std::string_view text, int count,
                                 const std::function<std::string(int)>& written) {
    const icu::UnicodeString typed = comparable(icu::UnicodeString::fromUTF8(text));
    // An empty or blank field is no value, rather than a match for a form that might itself come
    // out empty.
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    for (int value = 0; value < count; ++value) {
        if (comparable(icu::UnicodeString::fromUTF8(written(value))) == typed) {
            return value;
        }
    }
    return std::nullopt;
}

// Plain ASCII digits from 0 to `last`.
std::optional<int> plainNumber(std::string_view text, int last) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // At most two characters, so the value cannot pass 99 and needs no overflow test. With `last`
    // 23, "9" and "09" give 9, while "24", "009" and "-1" give nothing.
    if (text.empty() || text.size() > 2 ||
        !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value <= last ? std::optional(value) : std::nullopt;
}

}  // namespace

std::unique_ptr<icu::SimpleDateFormat> formatter(std::string_view format) {
    // A fixed locale keeps digits and names the same whatever language the user has.
    auto result = gmtFormatter(icu::UnicodeString::fromUTF8(format), icu::Locale("en_US_POSIX"));
    // Without this "25:00" would roll over into the next day instead of failing.
    result->setLenient(false);
    return result;
}

std::optional<double> dateFrom(std::string_view text, std::string_view format) {
    const auto parser = formatter(format);
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate date = parser->parse(input, position);
    // A failed parse sets the error index; an index still at 0 means that nothing was read.
    if (position.getErrorIndex() >= 0 || position.getIndex() == 0) {
        return std::nullopt;
    }
    icu::UnicodeString written;
    parser->format(date, written);
    // ICU stops without an error at text it does not need and accepts a missing leading zero.
    // Comparing the rewritten form with the input refuses both: "09:30x" and "9:30" each come back
    // as "09:30".
    if (written != input) {
        return std::nullopt;
    }
    // Fields the format lacks take the epoch's values, so "09:30" by "HH:mm" is 34200000, on 1
    // January 1970.
    return date;
}

std::string text(double date, std::string_view format) {
    icu::UnicodeString written;
    formatter(format)->format(date, written);
    return utf8(written);
}

std::string displayTime(std::string_view time, std::string_view localeTag) {
    const std::optional<double> date = dateFrom(time, "HH:mm");
    const std::optional<icu::Locale> locale = localeOf(localeTag);
    // A time that is not strict "HH:mm" and an unusable tag both end as an empty text, not as an
    // error.
    if (!date || !locale) {
        return {};
    }
    icu::UnicodeString written;
    gmtFormatter(bestPattern(*locale, u"jmm"), *locale)->format(*date, written);
    return utf8(written);
}

std::string displayHour(int hour, std::string_view localeTag) {
    const std::optional<icu::Locale> locale = localeOf(localeTag);
    if (!locale || hour < 0 || hour > 23) {
        return {};
    }
    // Hour 21 is minute 1260; with the pattern "h a" it reads "9 PM", with "HH" it reads "21".
    return writtenMinutes(hour * 60, hourPattern(*locale), *locale);
}

std::optional<int> hourFrom(std::string_view text, std::string_view localeTag) {
    // Plain digits come first and count on the 24-hour clock in every locale: "9" is 9 in the
    // morning and "21" is 21. They need no locale, so they work with an unusable tag too. Only
    // other texts, such as "9 PM", go on to the comparison.
    if (const std::optional<int> plain = plainNumber(text, 23)) {
        return plain;
    }
    const std::optional<icu::Locale> locale = localeOf(localeTag);
    if (!locale) {
        return std::nullopt;
    }
    // Looked up once, ahead of the up to 24 hours that are written with it.
    const icu::UnicodeString pattern = hourPattern(*locale);
    return matchingValue(text, 24,
                         [&](int hour) { return writtenMinutes(hour * 60, pattern, *locale); });
}

std::string displayMinute(int minute, std::string_view localeTag) {
    const std::optional<icu::Locale> locale = localeOf(localeTag);
    if (!locale || minute < 0 || minute > 59) {
        return {};
    }
    // Two digits in the locale's own numerals, so 5 reads "05" where those are ASCII.
    return writtenMinutes(minute, u"mm", *locale);
}

std::optional<int> minuteFrom(std::string_view text, std::string_view localeTag) {
    if (const std::optional<int> plain = plainNumber(text, 59)) {
        return plain;
    }
    const std::optional<icu::Locale> locale = localeOf(localeTag);
    if (!locale) {
        return std::nullopt;
    }
    // Reached by texts that are not plain ASCII digits in range, which lets a minute written in
    // the locale's own numerals be read back.
    return matchingValue(text, 60,
                         [&](int minute) { return writtenMinutes(minute, u"mm", *locale); });
}

}  // namespace quorla::ui::TaskScheduleTimeText
