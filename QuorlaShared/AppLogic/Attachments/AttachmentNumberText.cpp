/*
 * Writes numbers as UTF-8 text through ICU for a language tag. Both functions resolve the tag with
 * localeOf and report no ICU error: decimal gives none, and capitalizedZero falls back to a digit.
 */
#include "AppLogic/Attachments/AttachmentNumberText.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/rbnf.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quorla::app_logic::AttachmentNumberText {

namespace {

icu::Locale localeOf(std::string_view tag) {
    // The copy supplies the terminating zero that createCanonical needs and a string_view does not
    // promise.
    const std::string text(tag);
    UErrorCode status = U_ZERO_ERROR;
    auto locale = icu::Locale::forLanguageTag(text, status);
    if (U_FAILURE(status)) {
        locale = icu::Locale::createCanonical(text.c_str());
    }
    return locale;
}

}  // namespace

std::optional<std::string> decimal(double value, int minimumFraction, int maximumFraction,
                                   std::string_view localeTag) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted =
        icu::number::NumberFormatter::withLocale(localeOf(localeTag))
            .precision(icu::number::Precision::minMaxFraction(minimumFraction, maximumFraction))
            .roundingMode(UNUM_ROUND_HALFUP)
            .formatDouble(value, status);
    const auto text = formatted.toString(status);
    // One check covers both calls, since ICU functions leave a failed status in place.
    if (U_FAILURE(status) || text.isEmpty()) {
        return std::nullopt;
    }
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string capitalizedZero(std::string_view localeTag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat spellOut(icu::URBNF_SPELLOUT, localeOf(localeTag), status);
    icu::UnicodeString text;
    // After a failed construction the formatter is not used, and the empty text leads to the digit
    // below.
    if (U_SUCCESS(status)) {
        spellOut.format(static_cast<int32_t>(0), text);
    }
    if (text.isEmpty()) {
        return "0";
    }
    const auto first = text.char32At(0);
    // The first character may take two UTF-16 units, so its full length is replaced; replacing one
    // unit would split a surrogate pair.
    text.replace(0, U16_LENGTH(first), static_cast<UChar32>(u_toupper(first)));
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace quorla::app_logic::AttachmentNumberText
