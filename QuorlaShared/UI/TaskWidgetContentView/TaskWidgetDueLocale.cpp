/*
 * Builds one locale tag from two sources, the app's language code and the platform locale's
 * region. The region is parsed first, with an empty string meaning none was found, and is then set
 * on the code by ICU. When either step yields nothing, the plain code is the result.
 */
#include "UI/TaskWidgetContentView/TaskWidgetDueLocale.h"

#include <algorithm>
#include <optional>

#include <unicode/localebuilder.h>
#include <unicode/locid.h>

namespace quorla::ui {
namespace {

// "de_AT" is read as "de-AT" and gives "AT", while a bare "de" parses but gives an empty string,
// the same result as a failed parse.
std::string platformRegion(std::string_view platformLocaleName) {
    std::string tag(platformLocaleName);
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale platform = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || platform.isBogus()) {
        return {};
    }
    return platform.getCountry();
}

// The tag of `code` with `region`; none when the two do not make a locale.
std::optional<std::string> withRegion(std::string_view code, const std::string& region) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocaleBuilder builder;
    // The order matters: setLanguageTag discards what the builder held, so a region set earlier
    // would be lost. Errors from both setters surface in build.
    builder.setLanguageTag(code).setRegion(region);
    const icu::Locale built = builder.build(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string tag = built.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty()) {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::string taskWidgetDueLocale(l10n::AppLocale locale, std::string_view platformLocaleName) {
    const std::string_view code =
        locale == l10n::AppLocale::enXA ? std::string_view("en") : domain::toRawValue(locale);
    const std::string region = platformRegion(platformLocaleName);
    return region.empty() ? std::string(code)
                          : withRegion(code, region).value_or(std::string(code));
}

}  // namespace quorla::ui
