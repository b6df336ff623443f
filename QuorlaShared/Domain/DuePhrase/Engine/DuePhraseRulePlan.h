// A grammar's rules prepared for searching, with their required literals numbered in one table so
// that a single pass over a text tells which rules may match in it, and from where on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"

namespace quorla::domain {

class DuePhraseRulePlan {
public:
    explicit DuePhraseRulePlan(const DuePhraseGrammar& grammar);

    // The plan of a locale's grammar (made once, kept for the process), or null for any other.
    static const DuePhraseRulePlan* stored(const DuePhraseGrammar& grammar);

    const DuePhrasePattern::Prepared& pattern(std::size_t rule) const { return patterns_[rule]; }

    // Buffers of one thread's searches, kept between them so a title allocates nothing here.
    struct Scratch {
        std::vector<int32_t> literalStarts;
        std::vector<std::uint32_t> foundLiterals;
        std::vector<int32_t> groupLast;
    };

    // Sets `starts` to hold, for every rule, the last position of `text` from which the text on
    // still holds a literal of each of the rule's literal groups: a match starting later lacks
    // one. -1 when there is none; the largest int32_t for a rule without known literals.
    void lastStarts(std::u16string_view text, Scratch& scratch, std::vector<int32_t>& starts) const;

private:
    std::vector<DuePhrasePattern::Prepared> patterns_;
    DuePhraseLiteralTable literals_;
    // Groups are numbered once per distinct set of literals, since many rules share one (the
    // digits, say); rule r's are ruleGroups_ from groupsOfRule_[r] to groupsOfRule_[r + 1].
    std::uint32_t groups_ = 0;
    std::vector<std::vector<std::uint32_t>> groupsOfLiteral_;
    std::vector<std::uint32_t> ruleGroups_;
    std::vector<std::size_t> groupsOfRule_{0};
};

}  // namespace quorla::domain
