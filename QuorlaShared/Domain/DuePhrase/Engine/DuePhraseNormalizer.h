// Brings a title into the one form the due-phrase rules are written for, remembering where every
// unit of that form came from in the title as typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"

namespace quorla::domain {

// `text` in UTF-16; for each of its code units, `startMap`/`endMap` hold the UTF-16 offsets in the
// typed title where the grapheme cluster that produced the unit starts and ends.
struct NormalizedDuePhraseText {
    std::u16string text;
    std::vector<std::int64_t> startMap;
    std::vector<std::int64_t> endMap;

    bool operator==(const NormalizedDuePhraseText&) const = default;
};

// Per grapheme cluster, never across one: NFKC, lowercase (Turkish rules for `tr`, the root
// mapping otherwise), Arabic-Indic, extended Arabic-Indic and Devanagari digits to ASCII, then
// the locale step: marks stripped after NFD for es, it and pt-BR; harakat, tatweel and
// superscript alef dropped and hamza/madda alefs folded to alef for ar; Thai digits to ASCII for
// th. A cluster that normalises to nothing leaves no units. Never fails.
NormalizedDuePhraseText normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale);

// Fills `result` with what normalizeDuePhraseText gives, reusing its storage.
void normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale,
                            NormalizedDuePhraseText& result);

// What normalizeDuePhraseText gives, found the long way: every cluster from the break iterator,
// every cluster through the whole normalisation. The yardstick its shortcuts are checked against.
NormalizedDuePhraseText normalizeDuePhraseTextWithoutShortcuts(std::string_view title,
                                                               DuePhraseLocale locale);

}  // namespace quorla::domain
