/*
 * Picks a guide's image by trying locales from the most specific to the most general. `resolve`
 * scans the whole asset list for each candidate, so an exact locale late in the list beats a bare
 * language early in it. The requested locale and each asset's own pass through `normalizedLocale`,
 * so case, underscores and outer white space do not affect the match.
 */
#include "AppLogic/OnboardingGuide/OnboardingGuideLogic.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "AppLogic/Web/WebUrl.h"

namespace quorla::app_logic::OnboardingGuideLogic {
namespace {

// The white space trimmed from locales: U+0085 is deliberately not among them.
bool isTrimmed(UChar32 c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isEmptyOrAbsent(const std::optional<std::string>& part) {
    return !part || part->empty();
}

bool isPlainHttpsAddress(std::string_view text) {
    const auto parts = appendingURLPath(text);
    return parts && parts->scheme == "https" && isEmptyOrAbsent(parts->user) &&
           isEmptyOrAbsent(parts->password) && isEmptyOrAbsent(parts->query) &&
           isEmptyOrAbsent(parts->fragment);
}

std::vector<std::string> candidateLocales(std::string_view locale) {
    const auto normalized = normalizedLocale(locale);
    // Without a "-", `find` gives npos and `substr` keeps the whole text; the duplicate check
    // below then drops the repeat. "zh_Hant" gives zh-hant, zh, en; "en-US" gives en-us, en; an
    // empty locale gives only en.
    const auto language = normalized.substr(0, normalized.find('-'));
    std::vector<std::string> candidates;
    for (const auto& candidate : {normalized, language, std::string("en")}) {
        if (!candidate.empty() && std::ranges::find(candidates, candidate) == candidates.end()) {
            candidates.push_back(candidate);
        }
    }
    return candidates;
}

}  // namespace

std::optional<OnboardingGuidePlatform> resolvePlatform(const std::optional<std::string>& text) {
    return text ? onboardingGuidePlatformFromRawValue(*text) : std::nullopt;
}

std::string normalizedLocale(std::string_view locale) {
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(locale.data(), static_cast<std::int32_t>(locale.size())));
    // The indices count UTF-16 units, while `char32At` and `moveIndex32` work on whole code
    // points, so a surrogate pair is never split.
    std::int32_t start = 0;
    while (start < text.length() && isTrimmed(text.char32At(start))) {
        start = text.moveIndex32(start, 1);
    }
    std::int32_t end = text.length();
    // For text that is all white space, `start` has already reached the end; `end > start` stops
    // the loop at once and the result is empty.
    while (end > start && isTrimmed(text.char32At(text.moveIndex32(end, -1)))) {
        end = text.moveIndex32(end, -1);
    }
    text.retainBetween(start, end);
    text.findAndReplace(u"_", u"-");
    // The root locale keeps the result independent of the device's language: Turkish rules would
    // turn "I" into a dotless i, and "ID" would no longer match "id".
    text.toLower(icu::Locale::getRoot());
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<PublicOnboardingGuideAsset> resolve(
    const std::vector<PublicOnboardingGuideAsset>& assets,
    const domain::OnboardingGuideReference& guide, std::string_view locale,
    OnboardingGuidePlatform platform) {
    for (const auto& candidate : candidateLocales(locale)) {
        // The address is checked last, so only an asset that matches otherwise is parsed. One that
        // is refused does not end the search: later assets and then the next locale still get
        // their turn.
        const auto found = std::ranges::find_if(assets, [&](const auto& asset) {
            return asset.key == guide.key.value && asset.version == guide.version &&
                   asset.platform == platform && normalizedLocale(asset.locale) == candidate &&
                   isPlainHttpsAddress(asset.publicURL);
        });
        if (found != assets.end()) {
            return *found;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic::OnboardingGuideLogic
