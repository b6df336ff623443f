/*
 * Sorts a byte count into whole kilobytes or tenths of a megabyte, using integers only, and turns
 * that value into text later. Equality therefore compares the rounded amounts, not the original
 * byte counts.
 */
#include "AppLogic/Attachments/AttachmentByteSize.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "AppLogic/Attachments/AttachmentNumberText.h"

namespace quorla::app_logic {

namespace {

// The shortest text of the double, "1.5" for 1.5.
std::string plainDecimal(double number) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
    return {buffer.data(), end};
}

}  // namespace

AttachmentByteSize AttachmentByteSize::of(std::int64_t byteCount) {
    const auto bytes = std::max<std::int64_t>(byteCount, 0);
    if (bytes <= 1023 * bytesPerKilobyte) {
        // Adding 1023 before dividing rounds up: 1 byte gives 1, 1025 bytes give 2, and 0 stays 0.
        return {Kilobytes{(bytes + bytesPerKilobyte - 1) / bytesPerKilobyte}};
    }
    if (bytes < bytesPerMegabyte) {
        return {Megabytes{10}};
    }
    const auto remainder = bytes % bytesPerMegabyte;
    // 1200000 bytes leave a remainder of 151424, which rounds to 1 tenth, so the result is 11
    // tenths or 1.1 MB. Splitting off whole megabytes first keeps the multiplication by 10 from
    // overflowing.
    return {Megabytes{(bytes / bytesPerMegabyte) * 10 +
                      (remainder * 10 + bytesPerMegabyte / 2) / bytesPerMegabyte}};
}

std::string AttachmentByteSize::formatted(std::string_view localeIdentifier) const {
    const auto locale = localeIdentifier == "en-XA" ? std::string_view("en") : localeIdentifier;
    if (const auto* megabytes = std::get_if<Megabytes>(&value)) {
        const double number = static_cast<double>(megabytes->tenths) / 10;
        // When no locale text is available, the plain number stands in, so a label is still
        // produced.
        return AttachmentNumberText::decimal(number, 1, 1, locale).value_or(plainDecimal(number)) +
               " MB";
    }
    const auto count = std::get<Kilobytes>(value).count;
    return AttachmentNumberText::decimal(static_cast<double>(count), 0, 0, locale)
               .value_or(std::to_string(count)) +
           " KB";
}

std::string AttachmentByteSize::label(std::int64_t byteCount, std::string_view localeIdentifier) {
    return of(byteCount).formatted(localeIdentifier);
}

}  // namespace quorla::app_logic
