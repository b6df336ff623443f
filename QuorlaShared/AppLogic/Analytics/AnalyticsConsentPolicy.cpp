/*
 * Decides consent from two inputs, the region code and the stored choice, without keeping state.
 * The code is normalized, checked for shape and looked up in the opt-in set, which gives the
 * region's default; a choice then replaces the default's `enabled` and source. Doubt falls on the
 * side of no collection: a code that can't be read as a region is treated as opt-in.
 */
#include "AppLogic/Analytics/AnalyticsConsentPolicy.h"

#include <string_view>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "AppLogic/Analytics/AnalyticsConsentRegions.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::AnalyticsConsentPolicy {
namespace {

bool isRegionCodeBlank(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

// The code as compared: trimmed of the blanks, then upper-cased in the root locale.
std::string normalizedRegionCode(std::string_view code) {
    // Trimming works on scalars, because several of the blanks take more than one byte in UTF-8.
    const std::u32string scalars = domain::toScalars(code);
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isRegionCodeBlank(scalars[begin])) {
        ++begin;
    }
    while (end > begin && isRegionCodeBlank(scalars[end - 1])) {
        --end;
    }
    const std::string trimmed =
        domain::fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
    std::string upper;
    // The root locale keeps the result independent of the user's language: "it" becomes "IT",
    // where Turkish rules would give a dotted capital I.
    icu::UnicodeString::fromUTF8(trimmed).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

}  // namespace

ResolvedAnalyticsConsent resolveInitial(const std::optional<std::string>& regionCode) {
    const std::string code = normalizedRegionCode(regionCode.value_or(""));
    // The size counts bytes, so "É" passes it with two bytes and is turned away by the letter
    // test; an absent code is "" and fails on size.
    const bool valid = code.size() == 2 && !containsNonCapitalLetter(code);
    // For example " us " becomes "US", is not in the set and starts enabled, while "de" becomes
    // "DE" and starts disabled.
    if (valid && !optInRegionCodes().contains(code)) {
        return {.enabled = true,
                .mode = AnalyticsConsentMode::optOut,
                .source = AnalyticsConsentSource::regionDefault};
    }
    return {.enabled = false,
            .mode = AnalyticsConsentMode::optIn,
            .source = AnalyticsConsentSource::regionDefault};
}

ResolvedAnalyticsConsent resolve(const std::optional<std::string>& regionCode,
                                 const std::optional<AnalyticsConsentChoice>& choice) {
    // Resolved even when a choice exists, since the mode is still taken from the region.
    const ResolvedAnalyticsConsent regionDefault = resolveInitial(regionCode);
    if (!choice) {
        return regionDefault;
    }
    return {.enabled = choice->enabled,
            .mode = regionDefault.mode,
            .source = AnalyticsConsentSource::userChoice};
}

bool shouldPrompt(const ResolvedAnalyticsConsent& consent) {
    return consent.mode == AnalyticsConsentMode::optIn &&
           consent.source == AnalyticsConsentSource::regionDefault;
}

}  // namespace quorla::app_logic::AnalyticsConsentPolicy
