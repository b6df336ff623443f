// Texts made at random from a locale's rule literals, its corpus words and pieces that sit at
// word and number edges, for tests that compare a shortcut with the general path on many inputs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"

namespace quorla::domain {

// The pieces texts of `locale` are made of: every literal its rules require, every word of its
// corpus titles, and separators, digits, apostrophes and a surrogate pair.
inline std::vector<std::u16string> duePhraseTextPieces(DuePhraseLocale locale) {
    std::vector<std::u16string> pieces{u" ", u", ", u"1", u"23",     u"12:30", u".",
                                       u"'", u"x",  u"😀", u"\u0301", u"(",     u"\u2019"};
    for (const auto& rule : DuePhraseGrammar::grammar(locale).rules) {
        for (const auto& group :
             DuePhrasePattern::literalGroups(DuePhrasePattern::Prepared(rule.pattern))) {
            pieces.insert(pieces.end(), group.begin(), group.end());
        }
    }
    for (const auto& corpus : duePhraseCorpus()) {
        if (corpus.locale != locale) {
            continue;
        }
        for (const auto& title : corpus.titles) {
            const std::u16string text = toUtf16(title);
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t space = std::min(text.find(u' ', from), text.size());
                if (space > from) {
                    pieces.push_back(text.substr(from, space - from));
                }
                from = space + 1;
            }
        }
    }
    return pieces;
}

// `count` texts of up to twelve pieces each, the same ones for the same seed.
inline std::vector<std::u16string> generatedDuePhraseTexts(DuePhraseLocale locale,
                                                           std::size_t count) {
    const std::vector<std::u16string> pieces = duePhraseTextPieces(locale);
    std::mt19937_64 random(static_cast<std::uint64_t>(locale) + 56);
    std::vector<std::u16string> texts;
    for (std::size_t index = 0; index < count; ++index) {
        std::u16string text;
        for (std::size_t piece = random() % 13; piece > 0; --piece) {
            text += pieces[random() % pieces.size()];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace quorla::domain
