/*
 * Writes an instant as a short date with ICU. The constructor does the costly work once, choosing
 * the locale, its best pattern and the zone; `format` then only converts the instant to ICU's time
 * unit and the result to UTF-8.
 */
#include "UI/AttachmentManagement/AttachmentManagementDateText.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"

namespace quorla::ui {

// Complete only in this file, which is why the destructor and moves are defaulted here:
// `unique_ptr` needs the full type to delete it.
struct AttachmentManagementDateText::Format {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

AttachmentManagementDateText::AttachmentManagementDateText(std::string_view localeTag,
                                                           std::string_view timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = localeTag == "en-XA" ? std::string("en") : std::string(localeTag);
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    // A tag ICU cannot read falls back to English. The status must be reset, since ICU calls
    // return without working when handed a failed one.
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        locale = icu::Locale("en");
    }
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Each status is checked before its result is used, as a failed `createInstance` leaves no
    // generator to call.
    domain::requireIcuSuccess(status, "date pattern generator");
    const icu::UnicodeString pattern = generator->getBestPattern(u"yMMMd", status);
    domain::requireIcuSuccess(status, "date pattern");
    format_ = std::make_unique<Format>(
        Format{std::make_unique<icu::SimpleDateFormat>(pattern, locale, status)});
    domain::requireIcuSuccess(status, "date formatter");
    // An unknown zone comes back as ICU's unknown zone, which counts from UTC.
    format_->format->adoptTimeZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(std::string(timeZone))));
}

AttachmentManagementDateText::~AttachmentManagementDateText() = default;
AttachmentManagementDateText::AttachmentManagementDateText(
    AttachmentManagementDateText&&) noexcept = default;
AttachmentManagementDateText& AttachmentManagementDateText::operator=(
    AttachmentManagementDateText&&) noexcept = default;

// Needs an object that has not been moved from, since a move leaves `format_` null.
std::string AttachmentManagementDateText::format(const domain::Instant& instant) const {
    // UDate is a double in milliseconds: 2 seconds and 500,000,000 nanoseconds give 2000 + 500 =
    // 2500.
    const UDate milliseconds = static_cast<double>(instant.seconds) * 1000.0 +
                               static_cast<double>(instant.nanoseconds) / 1'000'000.0;
    icu::UnicodeString written;
    format_->format->format(milliseconds, written);
    std::string result;
    written.toUTF8String(result);
    return result;
}

}  // namespace quorla::ui
