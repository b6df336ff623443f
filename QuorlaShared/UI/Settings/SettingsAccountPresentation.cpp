/*
 * Reduces an optional user to a link flag and a list of known providers, then turns that list into
 * one line of text. The list is fixed when the presentation is made, while the text is built anew
 * at each call, so one presentation serves several locales.
 */
#include "UI/Settings/SettingsAccountPresentation.h"

#include <memory>

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Domain/Core/RawValue.h"

namespace quorla::ui {
namespace {

using app_logic::FederatedAuthProvider;

// Brand names: the same in every language.
icu::UnicodeString providerName(FederatedAuthProvider provider) {
    // Whatever is not `apple` is named Google here, so a provider added to the enum needs a branch
    // of its own.
    return provider == FederatedAuthProvider::apple ? icu::UnicodeString(u"Apple")
                                                    : icu::UnicodeString(u"Google");
}

}  // namespace

SettingsAccountPresentation SettingsAccountPresentation::from(
    const std::optional<app_logic::AuthenticationUser>& user) {
    if (!user) {
        return {false, {}};
    }
    if (user->isAnonymous) {
        return {true, {}};
    }
    std::vector<FederatedAuthProvider> providers;
    // Identifiers "google.com", "password", "apple.com" give Google and then Apple: the unknown
    // one leaves no gap, and the label later lists the names in this order.
    for (const std::string& identifier : user->providerIDs) {
        if (identifier == "apple.com") {
            providers.push_back(FederatedAuthProvider::apple);
        } else if (identifier == "google.com") {
            providers.push_back(FederatedAuthProvider::google);
        }
    }
    return {false, std::move(providers)};
}

std::string SettingsAccountPresentation::linkedProvidersLabel(l10n::AppLocale locale) const {
    std::vector<icu::UnicodeString> names;
    names.reserve(linkedProviders_.size());
    for (const FederatedAuthProvider provider : linkedProviders_) {
        names.push_back(providerName(provider));
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale =
        icu::Locale::forLanguageTag(std::string(domain::toRawValue(locale)), status);
    const std::unique_ptr<icu::ListFormatter> formatter(
        icu::ListFormatter::createInstance(U_SUCCESS(status) ? icuLocale : icu::Locale::getRoot(),
                                           ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
    icu::UnicodeString joined;
    // For Apple and Google in English this gives "Apple and Google"; the fallback below gives
    // "Apple, Google".
    if (formatter != nullptr && U_SUCCESS(status)) {
        formatter->format(names.data(), static_cast<int32_t>(names.size()), joined, status);
    }
    // ICU's own data cannot fail here; should it, the names still show, comma-separated.
    if (formatter == nullptr || U_FAILURE(status)) {
        // The formatter appends to `joined`, so anything it wrote before failing is removed before
        // the names are added again.
        joined.remove();
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (index > 0) {
                joined.append(icu::UnicodeString(u", "));
            }
            joined.append(names[index]);
        }
    }
    std::string text;
    joined.toUTF8String(text);
    return text;
}

}  // namespace quorla::ui
