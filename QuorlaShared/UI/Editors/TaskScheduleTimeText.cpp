#include "UI/Editors/TaskScheduleTimeText.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"

namespace quorla::ui::TaskScheduleTimeText {
namespace {

// 0001-01-01T00:00:00Z: from then on every date follows Gregorian rules.
constexpr UDate kTimeTextGregorianChange = -62135596800000.0;

std::unique_ptr<icu::GregorianCalendar> gmtCalendar(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
    domain::requireIcuSuccess(status, "GMT calendar");
    calendar->setGregorianChange(kTimeTextGregorianChange, status);
    domain::requireIcuSuccess(status, "Gregorian change date");
    return calendar;
}

std::unique_ptr<icu::SimpleDateFormat> gmtFormatter(const icu::UnicodeString& pattern,
                                                    const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    domain::requireIcuSuccess(status, "time formatter");
    format->adoptCalendar(gmtCalendar(locale).release());
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

std::unique_ptr<icu::SimpleDateFormat> formatter(std::string_view format) {
    auto result = gmtFormatter(icu::UnicodeString::fromUTF8(format), icu::Locale("en_US_POSIX"));
    result->setLenient(false);
    return result;
}

std::optional<double> dateFrom(std::string_view text, std::string_view format) {
    const auto parser = formatter(format);
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate date = parser->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() == 0) {
        return std::nullopt;
    }
    icu::UnicodeString written;
    parser->format(date, written);
    if (written != input) {
        return std::nullopt;
    }
    return date;
}

std::string text(double date, std::string_view format) {
    icu::UnicodeString written;
    formatter(format)->format(date, written);
    return utf8(written);
}

std::string displayTime(std::string_view time, std::string_view localeTag) {
    const std::optional<double> date = dateFrom(time, "HH:mm");
    if (!date) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(std::string(localeTag), status);
    if (U_FAILURE(status)) {
        return {};
    }
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    domain::requireIcuSuccess(status, "time pattern generator");
    const icu::UnicodeString pattern = generator->getBestPattern(u"jmm", status);
    domain::requireIcuSuccess(status, "time pattern");
    icu::UnicodeString written;
    gmtFormatter(pattern, locale)->format(*date, written);
    return utf8(written);
}

}  // namespace quorla::ui::TaskScheduleTimeText
