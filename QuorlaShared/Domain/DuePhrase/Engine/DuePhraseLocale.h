// The locales whose due-phrase rules exist, identified by their raw language tags.
#pragma once

#include <array>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class DuePhraseLocale {
    ja,
    en,
    zhHans,
    hi,
    es,
    ar,
    it,
    zhHant,
    fr,
    ptBR,
    id,
    de,
    vi,
    tr,
    ko,
    th
};

template <>
struct RawValues<DuePhraseLocale> {
    using enum DuePhraseLocale;
    // The tag is not always the enumerator's spelling: zhHans is written zh-Hans and ptBR is
    // written pt-BR, as an identifier cannot hold a hyphen. The enum and this table are two
    // separate lists, so a locale added to the one needs its own row in the other.
    static constexpr auto cases = std::to_array<RawValueCase<DuePhraseLocale>>({
        {ja, "ja"},
        {en, "en"},
        {zhHans, "zh-Hans"},
        {hi, "hi"},
        {es, "es"},
        {ar, "ar"},
        {it, "it"},
        {zhHant, "zh-Hant"},
        {fr, "fr"},
        {ptBR, "pt-BR"},
        {id, "id"},
        {de, "de"},
        {vi, "vi"},
        {tr, "tr"},
        {ko, "ko"},
        {th, "th"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllDuePhraseLocales = allCases<DuePhraseLocale>();

}  // namespace quorla::domain
