#include "AppLogic/TaskList/DueDateFormatter.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include "AppLogic/TaskDetail/TaskScheduleDateTimeLogic.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"

namespace quorla::app_logic {

struct DueDateFormatter::State {
    std::unique_ptr<icu::SimpleDateFormat> format;
    TaskScheduleZoneCalendar zone;
    const domain::TimeZoneDatabase* database = nullptr;
};

namespace {

// The pseudo-locale for layout testing has no data of its own.
constexpr std::string_view kPseudoLocale = "en-XA";
constexpr std::string_view kPseudoLocaleFormattedAs = "en";
// 0001-01-01T00:00:00Z: from then on every date follows Gregorian rules.
constexpr UDate kGregorianChangeMilliseconds = -62135596800000.0;
// Locales are few (the display languages); the bound only keeps odd callers from growing it.
constexpr std::size_t kMostCachedPatternGenerators = 32;
// Formatters kept per thread, each of a locale, a zone and a template.
constexpr std::size_t kMostCachedFormatters = 64;

// The locale of a BCP-47 tag (or, failing that, an ICU locale name) on the Gregorian calendar,
// whatever calendar the locale prefers.
icu::Locale gregorianLocale(std::string_view tag) {
    const std::string text(tag);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(text, status);
    if (U_FAILURE(status)) {
        locale = icu::Locale::createCanonical(text.c_str());
    }
    status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    domain::requireIcuSuccess(status, "Gregorian calendar keyword");
    return locale;
}

icu::Locale formattingLocale(std::string_view tag) {
    return gregorianLocale(dueFormattingLocale(tag));
}

// The locale's pattern for a skeleton. Pattern generators are costly to build, so one per locale
// is kept; getBestPattern changes the generator, hence the lock around the whole use.
icu::UnicodeString bestPattern(const icu::Locale& locale, std::string_view skeleton) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    const std::lock_guard lock(mutex);
    auto found = generators.find(locale.getName());
    if (found == generators.end()) {
        if (generators.size() >= kMostCachedPatternGenerators) {
            generators.clear();
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        domain::requireIcuSuccess(status, "date pattern generator");
        found = generators.emplace(locale.getName(), std::move(generator)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern =
        found->second->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    domain::requireIcuSuccess(status, "date template");
    return pattern;
}

// The zone of the text, else the system's zone, else UTC.
TaskScheduleZoneCalendar zoneOrSystemZone(std::string_view timeZone,
                                          const domain::TimeZoneDatabase& database) {
    if (auto calendar = TaskScheduleDateTimeLogic::calendar(timeZone, database)) {
        return std::move(*calendar);
    }
    if (auto calendar = TaskScheduleDateTimeLogic::calendar(
            domain::systemTimeZoneIdentifier(database), database)) {
        return std::move(*calendar);
    }
    return TaskScheduleZoneCalendar{.zone = domain::FixedOffsetTimeZone{0}};
}

std::unique_ptr<icu::GregorianCalendar> gregorianCalendar(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(locale, status);
    domain::requireIcuSuccess(status, "Gregorian calendar");
    return calendar;
}

DueDateFormatter makeFormatter(std::unique_ptr<icu::SimpleDateFormat> format,
                               std::unique_ptr<icu::GregorianCalendar> calendar,
                               std::string_view timeZone,
                               const domain::TimeZoneDatabase& database) {
    format->adoptCalendar(calendar.release());
    return DueDateFormatter(std::make_unique<DueDateFormatter::State>(
        DueDateFormatter::State{.format = std::move(format),
                                .zone = zoneOrSystemZone(timeZone, database),
                                .database = &database}));
}

}  // namespace

DueDateFormatter::DueDateFormatter(std::unique_ptr<State> state) : state_(std::move(state)) {}
DueDateFormatter::DueDateFormatter(DueDateFormatter&&) noexcept = default;
DueDateFormatter& DueDateFormatter::operator=(DueDateFormatter&&) noexcept = default;
DueDateFormatter::~DueDateFormatter() = default;

std::optional<std::string> DueDateFormatter::string(double milliseconds) const {
    if (!std::isfinite(milliseconds)) {
        return std::nullopt;
    }
    // A fixed offset is read as UTC plus that offset.
    const double extra = state_->zone.extraOffsetSeconds;
    const auto offset =
        state_->database->offsetSeconds(state_->zone.zone, milliseconds / 1000 + extra);
    if (!offset) {
        return std::nullopt;
    }
    const icu::SimpleTimeZone zone(static_cast<std::int32_t>((*offset + extra) * 1000),
                                   icu::UnicodeString(u"Quorla/Due"));
    state_->format->setTimeZone(zone);
    icu::UnicodeString text;
    state_->format->format(milliseconds, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

DueDateFormatter makeDueDateFormatter(std::string_view locale, std::string_view timeZone,
                                      std::string_view dateTemplate,
                                      const domain::TimeZoneDatabase& database) {
    const icu::Locale formatting = formattingLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(bestPattern(formatting, dateTemplate),
                                                          formatting, status);
    domain::requireIcuSuccess(status, "date format");
    return makeFormatter(std::move(format), gregorianCalendar(formatting), timeZone, database);
}

std::optional<std::string> formatDueInstant(double milliseconds,
                                            const TaskListDueEnvironment& environment,
                                            std::string_view dateTemplate,
                                            const domain::TimeZoneDatabase& database) {
    // A list formats a due per row, and ICU takes about a tenth of a millisecond to make a
    // formatter: each thread keeps those of the system's database for the zones it names. A zone
    // text that names none stands for the system's zone of the moment, and another database may
    // not outlive its formatter: both are made anew.
    const bool kept = &database == &domain::systemTimeZoneDatabase() &&
                      TaskScheduleDateTimeLogic::calendar(environment.deviceTimeZone, database);
    if (!kept) {
        return makeDueDateFormatter(environment.locale, environment.deviceTimeZone, dateTemplate,
                                    database)
            .string(milliseconds);
    }
    thread_local std::map<std::tuple<std::string, std::string, std::string>, DueDateFormatter>
        formatters;
    auto key = std::tuple(std::string(environment.locale), std::string(environment.deviceTimeZone),
                          std::string(dateTemplate));
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        if (formatters.size() >= kMostCachedFormatters) {
            formatters.clear();
        }
        found = formatters
                    .emplace(std::move(key),
                             makeDueDateFormatter(environment.locale, environment.deviceTimeZone,
                                                  dateTemplate, database))
                    .first;
    }
    return found->second.string(milliseconds);
}

DueDateFormatter makeShortDueDateFormatter(std::string_view locale, std::string_view timeZone,
                                           const domain::TimeZoneDatabase& database) {
    const icu::Locale formatting = formattingLocale(locale);
    std::unique_ptr<icu::DateFormat> styled(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kShort, formatting));
    // ICU's styled formats are pattern formats; anything else means ICU's data is missing.
    if (!dynamic_cast<icu::SimpleDateFormat*>(styled.get())) {
        domain::requireIcuSuccess(U_MISSING_RESOURCE_ERROR, "short date and time format");
    }
    std::unique_ptr<icu::SimpleDateFormat> format(
        static_cast<icu::SimpleDateFormat*>(styled.release()));
    auto calendar = gregorianCalendar(formatting);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setGregorianChange(kGregorianChangeMilliseconds, status);
    domain::requireIcuSuccess(status, "Gregorian change");
    return makeFormatter(std::move(format), std::move(calendar), timeZone, database);
}

std::string_view dueFormattingLocale(std::string_view locale) {
    return locale == kPseudoLocale ? kPseudoLocaleFormattedAs : locale;
}

std::array<std::string, 7> dueWeekdaySymbols(std::string_view locale, DueWeekdayWidth width) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(gregorianLocale(locale), status);
    domain::requireIcuSuccess(status, "date format symbols");
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT,
                            width == DueWeekdayWidth::wide ? icu::DateFormatSymbols::WIDE
                                                           : icu::DateFormatSymbols::ABBREVIATED);
    // ICU counts the days from UCAL_SUNDAY = 1; entry 0 is empty.
    std::array<std::string, 7> result;
    for (int32_t day = UCAL_SUNDAY; day <= UCAL_SATURDAY && day < count; ++day) {
        names[day].toUTF8String(result[static_cast<std::size_t>(day - UCAL_SUNDAY)]);
    }
    return result;
}

}  // namespace quorla::app_logic
