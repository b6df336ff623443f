/*
 * Formats a wall-clock time through ICU, either by a skeleton's best pattern or in the short date
 * and time styles. Both paths first force the locale onto the Gregorian calendar and end in one
 * helper that formats in GMT, so neither the locale's own calendar nor the machine's time zone
 * changes the text.
 */
#include "AppLogic/testing/TaskList/IcuDateText.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

#include "Domain/Text/IcuStatus.h"

namespace quorla::app_logic::testing {
namespace {

icu::Locale gregorianTestLocale(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(tag), status);
    domain::requireIcuSuccess(status, "test locale");
    // Without this keyword a locale such as th-TH would use its default Buddhist calendar and show
    // other year numbers.
    locale.setKeywordValue("calendar", "gregorian", status);
    domain::requireIcuSuccess(status, "test calendar keyword");
    return locale;
}

std::string textInUtc(icu::DateFormat& format, double wallClockMilliseconds) {
    // The format takes ownership of the zone it adopts, while getGMT() returns a shared one, hence
    // the clone. In GMT a reading of 3600000 shows as one o'clock on any machine.
    format.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    icu::UnicodeString text;
    format.format(wallClockMilliseconds, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace

std::string icuTemplateText(std::string_view locale, std::string_view skeleton,
                            double wallClockMilliseconds) {
    const icu::Locale gregorian = gregorianTestLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(gregorian, status));
    domain::requireIcuSuccess(status, "test pattern generator");
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    icu::SimpleDateFormat format(pattern, gregorian, status);
    // This check also covers getBestPattern, because ICU calls leave an earlier failure in the
    // status.
    domain::requireIcuSuccess(status, "test date format");
    return textInUtc(format, wallClockMilliseconds);
}

std::string icuShortDateTimeText(std::string_view locale, double wallClockMilliseconds) {
    const icu::Locale gregorian = gregorianTestLocale(locale);
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kShort, gregorian));
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(gregorian, status);
    // Proleptic: Gregorian rules back to the year 1.
    calendar->setGregorianChange(-62135596800000.0, status);
    domain::requireIcuSuccess(status, "test Gregorian calendar");
    // Ownership passes to the format here. The calendar must be adopted before textInUtc sets the
    // zone, since the zone is kept in the calendar and would be replaced with it.
    format->adoptCalendar(calendar.release());
    return textInUtc(*format, wallClockMilliseconds);
}

}  // namespace quorla::app_logic::testing
