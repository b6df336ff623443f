// The one date formatter of the task list and task detail: an instant as text for a locale in a
// zone, always on the Gregorian calendar (Thai gets no Buddhist years), with offsets from the zone
// database, never from ICU's own zone data.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

// Formats instants with one pattern in one zone. Not safe for two threads at once; make one per
// thread (makeDueDateFormatter makes a new one on every call).
class DueDateFormatter {
public:
    struct State;

    explicit DueDateFormatter(std::unique_ptr<State> state);
    DueDateFormatter(DueDateFormatter&&) noexcept;
    DueDateFormatter& operator=(DueDateFormatter&&) noexcept;
    ~DueDateFormatter();

    // The text of the instant `milliseconds` since 1970, in the zone's offset at that instant.
    // None for a time that is not finite or at which the zone has no offset.
    [[nodiscard]] std::optional<std::string> string(double milliseconds) const;

private:
    std::unique_ptr<State> state_;
};

// A formatter with the locale's own pattern for the date template (a skeleton such as "jmm" or
// "yMMMMdEEEEjmm"). The locale is a BCP-47 tag, "en-XA" formatted as "en"; a zone text that names
// no zone gives the system's zone.
[[nodiscard]] DueDateFormatter makeDueDateFormatter(
    std::string_view locale, std::string_view timeZone, std::string_view dateTemplate,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// The instant `milliseconds` written with the template in the environment's locale and device
// zone; none as DueDateFormatter::string. Each thread keeps the formatters it made for zones of
// the system's database.
[[nodiscard]] std::optional<std::string> formatDueInstant(
    double milliseconds, const TaskListDueEnvironment& environment, std::string_view dateTemplate,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// A formatter with the locale's short date and short time styles, on which every date, however
// early, follows Gregorian rules; otherwise as makeDueDateFormatter.
[[nodiscard]] DueDateFormatter makeShortDueDateFormatter(
    std::string_view locale, std::string_view timeZone,
    const domain::TimeZoneDatabase& database = domain::systemTimeZoneDatabase());

// Abbreviated ("Mon") or full ("Monday") weekday names.
enum class DueWeekdayWidth { abbreviated, wide };

// The tag the formatters read for a display locale: "en-XA", which has no data of its own, as
// "en"; any other tag as given.
[[nodiscard]] std::string_view dueFormattingLocale(std::string_view locale);

// The locale's weekday names in format context, Sunday first, for the tag exactly as given (no
// pseudo-locale mapping).
[[nodiscard]] std::array<std::string, 7> dueWeekdaySymbols(std::string_view locale,
                                                           DueWeekdayWidth width);

}  // namespace quorla::app_logic
