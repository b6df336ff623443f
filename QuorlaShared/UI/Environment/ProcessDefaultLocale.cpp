/*
 * Works out one locale on demand by matching a list of preferred languages, and keeps it.
 */
#include "UI/Environment/ProcessDefaultLocale.h"

#include <string_view>
#include <utility>

#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::ui {

ProcessDefaultLocale::ProcessDefaultLocale(
    std::function<std::vector<std::string>()> preferredLanguages)
    : preferredLanguages_(std::move(preferredLanguages)) {}

ProcessDefaultLocale& ProcessDefaultLocale::shared() {
    static ProcessDefaultLocale locale(systemPreferredLanguages);
    return locale;
}

l10n::AppLocale ProcessDefaultLocale::value() {
    // If the callable throws, the flag stays unset and the next call tries again.
    std::call_once(once_, [this] {
        const std::vector<std::string> languages = preferredLanguages_();
        // The tags only view the strings, so `languages` must outlive the match.
        const std::vector<std::string_view> tags(languages.begin(), languages.end());
        value_ = l10n::match(tags);
    });
    return value_;
}

}  // namespace quorla::ui
