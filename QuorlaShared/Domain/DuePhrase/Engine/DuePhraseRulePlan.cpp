#include "Domain/DuePhrase/Engine/DuePhraseRulePlan.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>

namespace quorla::domain {

DuePhraseRulePlan::DuePhraseRulePlan(const DuePhraseGrammar& grammar) {
    std::map<std::u16string, std::uint32_t, std::less<>> literalNumbers;
    std::vector<std::u16string> literals;
    std::map<std::vector<std::uint32_t>, std::uint32_t> groupNumbers;
    patterns_.reserve(grammar.rules.size());
    for (const auto& rule : grammar.rules) {
        const auto& pattern = patterns_.emplace_back(rule.pattern);
        for (const auto& group : DuePhrasePattern::literalGroups(pattern)) {
            std::vector<std::uint32_t> numbers;
            for (const auto& literal : group) {
                const auto [entry, added] = literalNumbers.try_emplace(
                    literal, static_cast<std::uint32_t>(literals.size()));
                if (added) {
                    literals.push_back(literal);
                }
                numbers.push_back(entry->second);
            }
            std::ranges::sort(numbers);
            const auto [entry, added] = groupNumbers.try_emplace(numbers, groups_);
            if (added) {
                groupsOfLiteral_.resize(literals.size());
                for (const std::uint32_t number : numbers) {
                    groupsOfLiteral_[number].push_back(groups_);
                }
                ++groups_;
            }
            ruleGroups_.push_back(entry->second);
        }
        groupsOfRule_.push_back(ruleGroups_.size());
    }
    literals_ = DuePhraseLiteralTable(literals);
    words_ = (patterns_.size() + 63) / 64;
    startingWith_.assign(256 * words_, 0);
    for (std::size_t rule = 0; rule < patterns_.size(); ++rule) {
        const DuePhrasePattern::Prepared& pattern = patterns_[rule];
        const bool anchored = grammar.anchorAtWordStarts && grammar.wordBoundary &&
                              DuePhrasePattern::ignoresTextBefore(pattern);
        if (!anchored) {
            searched_.push_back(rule);
        }
        const auto& units = DuePhrasePattern::startUnits(pattern);
        for (std::size_t low = 0; anchored && low < 256; ++low) {
            if (!units || units->test(low)) {
                startingWith_[low * words_ + rule / 64] |= std::uint64_t{1} << (rule % 64);
            }
        }
    }
}

// The locales' grammars live as long as the process and never change, so their plans are made
// once.
const DuePhraseRulePlan* DuePhraseRulePlan::stored(const DuePhraseGrammar& grammar) {
    static const std::vector<std::pair<const DuePhraseGrammar*, DuePhraseRulePlan>> plans = [] {
        std::vector<std::pair<const DuePhraseGrammar*, DuePhraseRulePlan>> made;
        for (const DuePhraseLocale locale : kAllDuePhraseLocales) {
            const DuePhraseGrammar& each = DuePhraseGrammar::grammar(locale);
            made.emplace_back(&each, DuePhraseRulePlan(each));
        }
        return made;
    }();
    for (const auto& [owner, plan] : plans) {
        if (owner == &grammar) {
            return &plan;
        }
    }
    return nullptr;
}

void DuePhraseRulePlan::lastStarts(std::u16string_view text, Scratch& scratch,
                                   std::vector<int32_t>& starts) const {
    literals_.lastStarts(text, scratch.literalStarts, scratch.foundLiterals);
    // Only the literals the text holds are visited.
    scratch.groupLast.assign(groups_, -1);
    for (const std::uint32_t literal : scratch.foundLiterals) {
        const int32_t start = scratch.literalStarts[literal];
        for (const std::uint32_t group : groupsOfLiteral_[literal]) {
            int32_t& last = scratch.groupLast[group];
            last = std::max(last, start);
        }
    }
    starts.clear();
    for (std::size_t rule = 0; rule + 1 < groupsOfRule_.size(); ++rule) {
        int32_t last = std::numeric_limits<int32_t>::max();
        for (std::size_t index = groupsOfRule_[rule]; index < groupsOfRule_[rule + 1]; ++index) {
            last = std::min(last, scratch.groupLast[ruleGroups_[index]]);
        }
        starts.push_back(last);
    }
}

}  // namespace quorla::domain
