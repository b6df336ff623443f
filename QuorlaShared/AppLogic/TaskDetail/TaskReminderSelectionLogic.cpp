/*
 * Keeps a task's list of reminder offsets, in seconds, within its rules and converts single
 * offsets to and from what the user types and reads. Typed text becomes an offset through
 * customSeconds, and adding or toggling then puts it in a list. Both return a new list and leave
 * the one passed in alone. A caller's maximum can lower the built-in limit but not raise it.
 */
#include "AppLogic/TaskDetail/TaskReminderSelectionLogic.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "AppLogic/TaskDetail/TaskDetailErrorCodes.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {
namespace {

// Reminders a task may hold, whatever a caller passes as its maximum.
constexpr std::int64_t kReminderLimit = 3;
constexpr std::int64_t kLargestOffsetSeconds = 4294967295;

TaskScheduleFormError reminderInvalid() {
    return {.code = kTaskScheduleReminderInvalid};
}

bool selectionContains(const std::vector<std::int64_t>& selection, std::int64_t offset) {
    return std::ranges::find(selection, offset) != selection.end();
}

// A maximum of 10 gives 3 and one of 2 stays 2. Clamping at 0 comes before the cast, since a
// negative number would turn into a huge unsigned limit.
std::size_t reminderLimitFor(std::int64_t maximum) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(maximum, 0, kReminderLimit));
}

std::u32string compatibilityComposed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. The status is checked before the
    // pointer is used.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    domain::requireIcuSuccess(status, "the NFKC normaliser");
    const icu::UnicodeString normalized =
        nfkc->normalize(icu::UnicodeString::fromUTF8(text), status);
    domain::requireIcuSuccess(status, "NFKC normalisation");
    std::string utf8;
    normalized.toUTF8String(utf8);
    return domain::toScalars(utf8);
}

// The amount a typed text stands for: decimal digits of any script, by their values.
std::optional<std::int64_t> typedAmount(std::string_view typed) {
    const std::string trimmed = domain::trimWhitespace(typed);
    const std::u32string normalized = compatibilityComposed(trimmed);
    if (normalized.empty()) {
        return std::nullopt;
    }
    // The check runs on the text before normalisation, because NFKC turns characters such as a
    // superscript two into plain digits. Signs and decimal points are refused here as well, so
    // "-5" and "1.5" give no amount.
    for (const char32_t scalar : domain::toScalars(trimmed)) {
        if (u_charType(static_cast<UChar32>(scalar)) != U_DECIMAL_DIGIT_NUMBER) {
            return std::nullopt;
        }
    }
    std::int64_t amount = 0;
    for (const char32_t scalar : normalized) {
        const int32_t digit = u_charDigitValue(static_cast<UChar32>(scalar));
        // Builds the number digit by digit, "15" as 1 and then 1 * 10 + 5. The checked arithmetic
        // refuses a text too long for 64 bits instead of overflowing.
        if (digit < 0 || digit > 9 || __builtin_mul_overflow(amount, 10, &amount) ||
            __builtin_add_overflow(amount, digit, &amount)) {
            return std::nullopt;
        }
    }
    return amount;
}

}  // namespace

std::int64_t seconds(TaskReminderUnit unit) {
    switch (unit) {
        case TaskReminderUnit::minutes:
            return 60;
        case TaskReminderUnit::hours:
            return 3600;
        case TaskReminderUnit::days:
            return 86400;
    }
    // Reached only by a value outside the enumerators; a new unit without its own case would count
    // as minutes.
    return 60;
}

namespace TaskReminderSelectionLogic {

// Stops at the first problem: the size of the list, then for each offset its range and whether it
// was seen before.
std::expected<std::vector<std::int64_t>, TaskScheduleFormError> validate(
    const std::vector<std::int64_t>& selection) {
    if (selection.size() > static_cast<std::size_t>(kReminderLimit)) {
        return std::unexpected(TaskScheduleFormError{.code = kTaskScheduleReminderLimitExceeded,
                                                     .maximum = kReminderLimit});
    }
    std::set<std::int64_t> seen;
    for (const std::int64_t offset : selection) {
        if (offset < 1 || offset > kLargestOffsetSeconds) {
            return std::unexpected(reminderInvalid());
        }
        if (!seen.insert(offset).second) {
            return std::unexpected(
                TaskScheduleFormError{.code = kTaskScheduleReminderDuplicated, .value = offset});
        }
    }
    return selection;
}

bool canAdd(const std::vector<std::int64_t>& selected, std::int64_t maximum) {
    return selected.size() < reminderLimitFor(maximum);
}

std::expected<std::vector<std::int64_t>, TaskScheduleFormError> adding(
    std::int64_t offset, const std::vector<std::int64_t>& selection, std::int64_t maximum) {
    // Comes before the limit check, so adding an offset that is already there succeeds even when
    // the list is full.
    if (selectionContains(selection, offset)) {
        return selection;
    }
    if (!canAdd(selection, maximum)) {
        return std::unexpected(
            TaskScheduleFormError{.code = kTaskScheduleReminderLimitExceeded, .maximum = maximum});
    }
    std::vector<std::int64_t> added = selection;
    added.push_back(offset);
    // Checks the whole new list, so an offset out of range fails here, and so does an invalid
    // entry that was already in the list.
    return validate(added);
}

// Removing always works, even above the limit. An addition that is refused gives the selection
// back unchanged, and its error is dropped.
std::vector<std::int64_t> toggling(std::int64_t offset, const std::vector<std::int64_t>& selection,
                                   std::int64_t maximum) {
    if (selectionContains(selection, offset)) {
        std::vector<std::int64_t> removed = selection;
        std::erase(removed, offset);
        return removed;
    }
    return adding(offset, selection, maximum).value_or(selection);
}

// A list over the limit may still shrink or be reordered: with a maximum of 1, going from 60,
// 3600, 86400 to 60, 3600 is allowed, but to 60, 120 is not.
bool permitsChange(const std::vector<std::int64_t>& from, const std::vector<std::int64_t>& to,
                   std::int64_t maximum) {
    return to.size() <= reminderLimitFor(maximum) ||
           std::ranges::all_of(
               to, [&from](std::int64_t offset) { return selectionContains(from, offset); });
}

std::expected<std::int64_t, TaskScheduleFormError> customSeconds(std::string_view value,
                                                                 TaskReminderUnit unit) {
    const auto amount = typedAmount(value);
    // Dividing the bound keeps the multiplication below from exceeding it. For days the largest
    // amount is 49710, which gives 4294944000 seconds.
    if (!amount || *amount <= 0 || *amount > kLargestOffsetSeconds / seconds(unit)) {
        return std::unexpected(reminderInvalid());
    }
    return *amount * seconds(unit);
}

// Takes the largest unit that divides the offset evenly: 172800 is 2 days, 90000 is 25 hours, 5400
// is 90 minutes. Minutes take the rest and may have a fraction, as 90 seconds is 1.5.
TaskReminderAmount displayAmount(std::int64_t offset) {
    for (const TaskReminderUnit unit : {TaskReminderUnit::days, TaskReminderUnit::hours}) {
        if (offset % seconds(unit) == 0) {
            return {.value = static_cast<double>(offset / seconds(unit)), .unit = unit};
        }
    }
    return {.value = static_cast<double>(offset) / 60, .unit = TaskReminderUnit::minutes};
}

// Keeps the order of first appearance and lists a repeated offset once.
std::vector<std::int64_t> customOffsets(const std::vector<std::int64_t>& selection) {
    std::vector<std::int64_t> custom;
    for (const std::int64_t offset : selection) {
        if (std::ranges::find(presets, offset) == presets.end() &&
            !selectionContains(custom, offset)) {
            custom.push_back(offset);
        }
    }
    return custom;
}

}  // namespace TaskReminderSelectionLogic
}  // namespace quorla::app_logic
