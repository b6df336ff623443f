/*
 * Words an offset in two steps: reminderOffsetWording picks the unit, the plural count and the
 * number text, and reminderOffsetLabel hands these to the matching catalog text. The number text
 * is made here without regard to the locale.
 */
#include "UI/Editors/ReminderOffsetLabel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {
namespace {

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// Whole values go through the integer form, which needs them within the 64-bit range; 120 s as
// minutes gives "2". Fractions use the fixed form, so no exponent appears.
std::string wordingNumberText(double value) {
    std::array<char, 64> buffer{};
    const bool whole = std::trunc(value) == value;
    const auto result = whole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                              static_cast<std::int64_t>(value))
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed);
    // to_chars writes no terminating null, so the text ends at result.ptr.
    return {buffer.data(), result.ptr};
}

}  // namespace

ReminderOffsetWording reminderOffsetWording(std::int64_t seconds) {
    using enum ReminderOffsetAccessor;
    // The three exact amounts must be caught before the divisions below, which would word 86400 as
    // days with count 1. The match is on the sign too: -86400 goes on and becomes -1 days.
    if (seconds == kSecondsPerDay) {
        return {oneDay, 1, "1"};
    }
    if (seconds == kSecondsPerHour) {
        return {oneHour, 1, "1"};
    }
    if (seconds == kSecondsPerMinute) {
        return {oneMinute, 1, "1"};
    }
    ReminderOffsetAccessor accessor = minutes;
    double value = static_cast<double>(seconds) / kSecondsPerMinute;
    // Days are tested before hours because a whole number of days is also a whole number of hours:
    // 172800 gives 2 days, not 48 hours. 5400 divides by neither and stays at 90 minutes, while 0
    // divides by a day and becomes 0 days.
    if (seconds % kSecondsPerDay == 0) {
        accessor = days;
        value = static_cast<double>(seconds) / kSecondsPerDay;
    } else if (seconds % kSecondsPerHour == 0) {
        accessor = hours;
        value = static_cast<double>(seconds) / kSecondsPerHour;
    }
    // |value| stays below 2^63 for every 64-bit offset, so the conversion is defined.
    return {accessor, static_cast<std::int64_t>(std::trunc(value)), wordingNumberText(value)};
}

std::string reminderOffsetLabel(std::int64_t seconds, l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::TaskDetail;
    const ReminderOffsetWording wording = reminderOffsetWording(seconds);
    // A view into `wording`, which therefore has to stay alive until the catalog call returns.
    const std::string_view number = wording.numberText;
    switch (wording.accessor) {
        case ReminderOffsetAccessor::oneMinute:
            return texts::reminderOneMinuteBeforeDue(locale);
        case ReminderOffsetAccessor::oneHour:
            return texts::reminderOneHourBeforeDue(locale);
        case ReminderOffsetAccessor::oneDay:
            return texts::reminderOneDayBeforeDue(locale);
        case ReminderOffsetAccessor::minutes:
            return texts::reminderMinutesBeforeDue(locale, wording.count, number);
        case ReminderOffsetAccessor::hours:
            return texts::reminderHoursBeforeDue(locale, wording.count, number);
        case ReminderOffsetAccessor::days:
            return texts::reminderDaysBeforeDue(locale, wording.count, number);
    }
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace quorla::ui
