/*
 * Builds the sorted attachment list and the storage figures with their texts. items flattens the
 * tasks and hands the result to sorted, while usage converts the policy's limit through
 * clampedInteger. The formatting functions share one routine that differs only in its base, 1024
 * or 1000. That routine picks a unit by whole division, rounds in integers and leaves the digits
 * to AttachmentNumberText.
 */
#include "AppLogic/Attachments/AttachmentManagementLogic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "AppLogic/Attachments/AttachmentNumberText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {

double AttachmentStorageUsage::progress() const {
    // Handled apart because a zero limit cannot be divided by and a negative one would give a
    // meaningless ratio.
    if (limitBytes <= 0) {
        return usedBytes > 0 ? 1 : 0;
    }
    // Both sides become doubles first, as whole division would give 0 for usage below the limit.
    // Usage beyond the limit stays at 1.
    return std::clamp(static_cast<double>(usedBytes) / static_cast<double>(limitBytes), 0.0, 1.0);
}

namespace AttachmentManagementLogic {

namespace {

struct ByteUnit {
    const char* name;
    int fractionDigits;
};

// KB to PB; each is `base` of the one before.
constexpr std::array<ByteUnit, 5> kByteUnits = {
    {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

std::string formatBytesInUnitsOf(std::int64_t bytes, std::int64_t base,
                                 std::string_view localeIdentifier) {
    // Negative counts take the text of zero.
    if (bytes <= 0) {
        return AttachmentNumberText::capitalizedZero(localeIdentifier) + " KB";
    }
    if (bytes < base) {
        const auto number =
            AttachmentNumberText::decimal(static_cast<double>(bytes), 0, 0, localeIdentifier)
                .value_or(std::to_string(bytes));
        return number + (bytes == 1 ? " byte" : " bytes");
    }
    // Exact: no product below fits 64 bits for every count, so the rounding works in 128.
    __extension__ using Wide = __int128;
    std::size_t unit = 0;
    Wide divisor = base;
    // Whole division picks the unit before any rounding: with base 1024, 1048576 bytes reach MB,
    // while 1048575 give 1023 and stay at KB for now.
    while (unit + 1 < kByteUnits.size() && bytes / divisor >= base) {
        divisor *= base;
        ++unit;
    }
    while (true) {
        Wide scale = 1;
        for (int digit = 0; digit < kByteUnits[unit].fractionDigits; ++digit) {
            scale *= 10;
        }
        // Half up: (bytes * scale / divisor) rounded to the nearest whole, halves upward.
        const Wide scaled = (Wide{bytes} * scale * 2 + divisor) / (divisor * 2);
        // For 1048575 bytes the KB figure rounds to 1024, so the loop goes on with MB and gets 10
        // tenths, written "1 MB". Each pass starts again from the byte count, so no rounding
        // builds on another. At PB there is no larger unit and the figure stands.
        if (scaled >= base * scale && unit + 1 < kByteUnits.size()) {
            divisor *= base;
            ++unit;
            continue;
        }
        const double number = static_cast<double>(scaled) / static_cast<double>(scale);
        // The minimum of 0 fraction digits drops trailing zeros. If ICU gives no text, the
        // fallback writes the whole part without grouping.
        return AttachmentNumberText::decimal(number, 0, kByteUnits[unit].fractionDigits,
                                             localeIdentifier)
                   .value_or(std::to_string(static_cast<std::int64_t>(scaled / scale))) +
               " " + kByteUnits[unit].name;
    }
}

}  // namespace

std::vector<AttachmentManagementItem> items(const std::vector<domain::Task>& tasks) {
    std::vector<AttachmentManagementItem> result;
    for (const auto& task : tasks) {
        for (const auto& attachment : task.attachments) {
            result.push_back({attachment, task.id, task.title.value});
        }
    }
    return sorted(std::move(result));
}

std::vector<AttachmentManagementItem> sorted(std::vector<AttachmentManagementItem> items) {
    // Items equal in size and identifier keep their input order, because the sort is stable.
    std::ranges::stable_sort(items, [](const auto& a, const auto& b) {
        if (a.attachment.byteSize != b.attachment.byteSize) {
            return a.attachment.byteSize > b.attachment.byteSize;
        }
        return domain::utf16CodeUnitsPrecede(a.id(), b.id());
    });
    return items;
}

AttachmentStorageUsage usage(std::int64_t attachmentBytesUsed,
                             const domain::AttachmentUploadPolicy& policy) {
    return {attachmentBytesUsed, clampedInteger(policy.storageBytesPerWorkspace)};
}

std::string formatBytes(std::int64_t bytes, std::string_view localeIdentifier) {
    return formatBytesInUnitsOf(bytes, 1024, localeIdentifier);
}

std::string formatFileBytes(std::int64_t bytes, std::string_view localeIdentifier) {
    return formatBytesInUnitsOf(bytes, 1000, localeIdentifier);
}

std::string formatUsage(const AttachmentStorageUsage& usage, std::string_view localeIdentifier) {
    return formatBytes(usage.usedBytes, localeIdentifier) + " / " +
           formatBytes(usage.limitBytes, localeIdentifier);
}

std::int64_t clampedInteger(double value) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exact as a double; anything at or beyond it is out of range.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strictly less, because -2^63 is itself a valid 64-bit value, unlike 2^63 above.
    if (value < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace AttachmentManagementLogic

}  // namespace quorla::app_logic
