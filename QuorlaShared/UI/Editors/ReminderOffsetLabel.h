// A reminder offset worded as minutes, hours or days before the due.
#pragma once

#include <cstdint>
#include <string>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Which catalog text words an offset.
enum class ReminderOffsetAccessor { oneMinute, oneHour, oneDay, minutes, hours, days };

// The text to use, the count that picks its plural form and the number it shows.
struct ReminderOffsetWording {
    ReminderOffsetAccessor accessor = ReminderOffsetAccessor::minutes;
    std::int64_t count = 0;
    std::string numberText;

    bool operator==(const ReminderOffsetWording&) const = default;
};

// Exactly 60, 3600 and 86400 seconds have texts of their own. Otherwise whole days, else whole
// hours, else minutes, the amount in double precision: whole amounts as plain integers, others in
// the shortest decimal form that reads back (90 s: count 1, "1.5"); the count truncates toward 0.
[[nodiscard]] ReminderOffsetWording reminderOffsetWording(std::int64_t seconds);

// The wording of `seconds` in the app-shell catalog of `locale`.
[[nodiscard]] std::string reminderOffsetLabel(std::int64_t seconds, l10n::AppLocale locale);

}  // namespace quorla::ui
