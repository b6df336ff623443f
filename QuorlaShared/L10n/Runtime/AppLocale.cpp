/*
 * Turns a list of preferred language tags into one display locale. match takes the tags in the
 * order given and stops at the first one that resolve maps to a locale. resolve compares against
 * lower-case, hyphenated literals, so it first passes the tag through normalisedTag and only then
 * cuts it into pieces with subtags. No state is kept between calls.
 */
#include "L10n/Runtime/AppLocale.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Domain/Text/UnicodeText.h"

namespace quorla::l10n {

namespace {

// White space and line terminators as ECMAScript's trim knows them: U+0085 is not among them,
// the byte-order mark is.
bool isEcmaScriptSpace(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

std::string normalisedTag(std::string_view tag) {
    std::u32string scalars = domain::toScalars(tag);
    const auto first = std::find_if_not(scalars.begin(), scalars.end(), isEcmaScriptSpace);
    // For a tag made only of white space, first ends at the end and last at the beginning; the
    // test below then gives an empty string instead of a reversed range.
    const auto last = std::find_if_not(scalars.rbegin(), scalars.rend(), isEcmaScriptSpace).base();
    std::u32string trimmed = first < last ? std::u32string(first, last) : std::u32string();
    std::replace(trimmed.begin(), trimmed.end(), U'_', U'-');
    // The full lower-case mapping, independent of any language's special casing.
    icu::UnicodeString text = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(trimmed.data()), static_cast<int32_t>(trimmed.size()));
    // The root locale keeps the result the same on every system: under Turkish rules the "I" of
    // "ID" would become a dotless i and no longer match "id".
    text.toLower(icu::Locale::getRoot());
    std::string lowered;
    text.toUTF8String(lowered);
    return lowered;
}

// The parts are views into the tag's characters, so the tag must outlive them. There is at least
// one part, even for an empty tag, which makes front() valid for the caller.
std::vector<std::string_view> subtags(std::string_view tag) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = tag.find('-', start);
        // Without a further dash the count is npos - start, which substr cuts down to the rest of
        // the tag.
        parts.push_back(tag.substr(start, dash - start));
        if (dash == std::string_view::npos) {
            return parts;
        }
        start = dash + 1;
    }
}

std::optional<AppLocale> resolve(std::string_view rawTag) {
    const std::string tag = normalisedTag(rawTag);
    // The whole tag must match: "en-xa-x" goes on to the language test and gives en.
    if (tag == "en-xa") {
        return AppLocale::enXA;
    }
    const std::vector<std::string_view> parts = subtags(tag);
    const std::string_view language = parts.front();
    if (language == "zh") {
        if (parts.size() < 2) {
            return AppLocale::zhHans;
        }
        // Only this position is looked at: "zh-Hant-HK" is traditional through "hant", while
        // "zh-Hans-TW" stays simplified despite its region.
        const std::string_view second = parts[1];
        const bool traditional =
            second == "hant" || second == "tw" || second == "hk" || second == "mo";
        return traditional ? AppLocale::zhHant : AppLocale::zhHans;
    }
    if (language == "pt") {
        return AppLocale::ptBR;
    }
    if (language == "in") {
        return AppLocale::id;
    }
    // "en-GB" matches en here. The names "zh-Hans", "zh-Hant" and "pt-BR" can't equal a lone
    // lower-case language subtag, hence the separate branches above.
    for (const AppLocale locale : supportedLocales) {
        if (domain::toRawValue(locale) == language) {
            return locale;
        }
    }
    return std::nullopt;
}

}  // namespace

AppLocale match(std::span<const std::string_view> languageTags) {
    for (const std::string_view tag : languageTags) {
        if (const auto locale = resolve(tag)) {
            return *locale;
        }
    }
    return fallback;
}

}  // namespace quorla::l10n
