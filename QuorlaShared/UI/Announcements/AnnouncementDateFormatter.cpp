/*
 * Writes the day on which an instant falls in the device's time zone as a long date in the app's
 * language. The zone and the ICU format are set up once in the constructor, so an existing
 * formatter does not notice a later change of the device's zone. `text` first turns the instant
 * into a local calendar day, then has ICU write that day in a fixed zone, so the device's zone
 * counts only in the first step.
 */
#include "UI/Announcements/AnnouncementDateFormatter.h"

#include <optional>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Domain/Core/RawValue.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "Domain/Time/ZonedCalendarLogic.h"

namespace quorla::ui {
namespace {

// 43,200,000, half a day: it puts the formatted time well away from both midnights.
constexpr double kAnnouncementNoonMilliseconds = 12 * 3600 * 1000.0;

// ICU reports failure through `status` and its calls do nothing once it holds an error; checking
// after each step lets the message name the step that failed.
std::unique_ptr<icu::DateFormat> announcementDateFormat(l10n::AppLocale appLocale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(std::string(domain::toRawValue(appLocale)), status);
    domain::requireIcuSuccess(status, "announcement date locale");
    // Some locales default to another calendar, such as the Buddhist one for Thailand, which would
    // show a different year.
    locale.setKeywordValue("calendar", "gregorian", status);
    domain::requireIcuSuccess(status, "announcement date calendar");
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    domain::requireIcuSuccess(status, "announcement date pattern generator");
    // The skeleton asks for year, full month name and day; the locale decides order and
    // punctuation, as in "March 11, 2024" for American English and "11. März 2024" for German.
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8("yMMMMd"), status);
    domain::requireIcuSuccess(status, "announcement date pattern");
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    domain::requireIcuSuccess(status, "announcement date format");
    // The day is already the device's: ICU only writes it, at noon of a zone without changes.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
    return format;
}

}  // namespace

AnnouncementDateFormatter::AnnouncementDateFormatter(l10n::AppLocale locale)
    : zone_(domain::systemTimeZoneIdentifier()), format_(announcementDateFormat(locale)) {}

AnnouncementDateFormatter::~AnnouncementDateFormatter() = default;

std::string AnnouncementDateFormatter::text(const domain::Instant& publishedAt) const {
    const double milliseconds = static_cast<double>(publishedAt.seconds) * 1000 +
                                static_cast<double>(publishedAt.nanoseconds) / 1e6;
    const std::optional<domain::RecurrenceLocalDate> date =
        domain::ZonedCalendarLogic::localDateOfInstant(zone_, milliseconds);
    // An instant with no local date gives an empty text, not an error.
    if (!date) {
        return {};
    }
    // With the device in Tokyo, 23:30 UTC on 10 March is 08:30 on 11 March; ICU is then given noon
    // of the 11th and writes that day.
    const double noon = domain::ZonedCalendarLogic::localDateStartSeconds(*date) * 1000 +
                        kAnnouncementNoonMilliseconds;
    icu::UnicodeString written;
    format_->format(noon, written);
    std::string text;
    written.toUTF8String(text);
    return text;
}

}  // namespace quorla::ui
