// A grammar's rules prepared for searching, with their required literals numbered in one table so
// that a single pass over a text tells which rules may match in it, and from where on.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"
#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseStartCheck.h"

namespace quorla::domain {

class DuePhraseRulePlan {
public:
    // A plan for searches of `grammar` while it lives; it never checksStartsTogether.
    explicit DuePhraseRulePlan(const DuePhraseGrammar& grammar);

    // The plan of a locale's grammar (made once, kept for the process), or null for any other.
    static const DuePhraseRulePlan* stored(const DuePhraseGrammar& grammar);

    const DuePhrasePattern::Prepared& pattern(std::size_t rule) const { return patterns_[rule]; }

    // The rules whose hits are searched for, in order. Every other rule is anchored: its hits are
    // exactly its matches anchored at word starts, since the grammar takes hits at word starts
    // only, with word boundaries, and the pattern ignores the text before a start.
    const std::vector<std::size_t>& searchedRules() const { return searched_; }
    bool anyAnchored() const { return searched_.size() < patterns_.size(); }

    // Word `word` of the anchored rules a non-empty match may start for at `position` of `text`
    // (not inside a surrogate pair) by its first units: the unit is one it may start with
    // (DuePhrasePattern::startUnits) and, where its start prefixes are known, a one-unit prefix or
    // the first of a two-unit one with the next. Bit r % 64 of word r / 64 stands for rule r.
    std::uint64_t anchoredStartingAt(std::u16string_view text, std::size_t position,
                                     std::size_t word) const {
        const std::size_t low = text[position] & 0xFFU;
        std::uint64_t prefixed = singleStarts_[low * words_ + word];
        if (position + 1 < text.size()) {
            prefixed |=
                pairStarts_[DuePhrasePattern::pairIndex(text[position], text[position + 1]) *
                                words_ +
                            word];
        }
        return startingWith_[low * words_ + word] & prefixed;
    }

    // True, for a locale's plan, when every rule is anchored and one automaton of their start
    // checks tells at once which may match from a start (64 rules at most): one walk per start
    // costs less than lastStarts and a walk per rule, so neither is asked then. Only a plan kept
    // for the process has one, as its walks keep their steps per thread for good.
    bool checksStartsTogether() const { return startsTogether_.has_value(); }

    // With checksStartsTogether: the rules (bit r for rule r) whose start check may pass at
    // `position` (not inside a surrogate pair) of `text`.
    std::uint64_t mayStartAt(std::u16string_view text, std::size_t position) const {
        return startsTogether_->mayMatchWhichAt(text, position);
    }

    // The words of rule bits there are.
    std::size_t ruleWords() const { return words_; }

    // True when an anchored rule may start at `unit`, by its low byte.
    bool anyAnchoredStartingWith(char16_t unit) const { return anyStartingWith_[unit & 0xFFU]; }

    // Buffers of one thread's searches, kept between them so a title allocates nothing here, and
    // what lastStarts found besides its starts for a plan with anchored rules: the rules with a
    // start of 0 or more, as bits like anchoredStartingAt's, and the latest start of any rule
    // (-1 for none; no rule and none present for a plan without anchored rules).
    struct Scratch {
        std::vector<int32_t> groupLast;
        std::vector<std::uint64_t> present;
        int32_t latest = -1;
    };

    // Sets `starts` to hold, for every rule, the last position of `text` from which the text on
    // still holds a literal of each of the rule's literal groups: a match starting later lacks
    // one. -1 when there is none; the largest int32_t for a rule without known literals.
    void lastStarts(std::u16string_view text, Scratch& scratch, std::vector<int32_t>& starts) const;

private:
    // The plan, with its rules' start checks read together where checksStartsTogether allows.
    DuePhraseRulePlan(const DuePhraseGrammar& grammar, bool checkStartsTogether);

    std::vector<DuePhrasePattern::Prepared> patterns_;
    std::vector<std::size_t> searched_;
    // 256 rows, one per low byte, of `words_` words of rule bits.
    std::size_t words_ = 0;
    std::vector<std::uint64_t> startingWith_;
    // The anchored rules whose matches may start with a unit by its first unit alone (256 rows as
    // startingWith_'s: no prefixes known, or the unit a one-unit prefix), and by it and the next
    // (4096 rows by pairIndex).
    std::vector<std::uint64_t> singleStarts_;
    std::vector<std::uint64_t> pairStarts_;
    std::bitset<256> anyStartingWith_;
    DuePhraseLiteralTable literals_;
    // Groups are numbered once per distinct set of literals, since many rules share one (the
    // digits, say); rule r's are ruleGroups_ from groupsOfRule_[r] to groupsOfRule_[r + 1].
    std::uint32_t groups_ = 0;
    // A group some literal of which ends where the literal table reaches a state, with the length
    // of its shortest literal ending there. State s's are endGroups_ from endGroupsOfState_[s] to
    // endGroupsOfState_[s + 1].
    struct GroupEnd {
        std::uint32_t group;
        std::uint32_t length;
    };
    std::vector<GroupEnd> endGroups_;
    std::vector<std::size_t> endGroupsOfState_{0};
    std::vector<std::uint32_t> ruleGroups_;
    std::vector<std::size_t> groupsOfRule_{0};
    // A rule can start nowhere unless the text holds its lead group, the one of its groups whose
    // shortest literal is longest (the rarest, as a rule): group g leads the rules of ledRules_
    // from rulesLedBy_[g] to rulesLedBy_[g + 1]. Most titles hold the lead groups of few rules,
    // so lastStarts looks at those rules only. The rules without groups start anywhere.
    std::vector<std::uint32_t> ledRules_;
    std::vector<std::size_t> rulesLedBy_;
    std::vector<std::uint32_t> unconditionalRules_;
    std::optional<DuePhraseStartCheck> startsTogether_;
};

}  // namespace quorla::domain
