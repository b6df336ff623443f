/*
 * Turns a grammar's rules into lookup tables once, so that a search can discard most rules and
 * start positions before running a pattern. The constructor numbers the literals the rules need,
 * files each rule under one of its literal groups, and sets per-rule bits telling by first units
 * where an anchored rule may start. A locale's plan comes from stored, which builds it on first
 * use and shares it between threads. For each text, lastStarts then reads those tables without
 * changing them and writes only to the caller's buffers.
 */
#include "Domain/DuePhrase/Engine/DuePhraseRulePlan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace quorla::domain {

DuePhraseRulePlan::DuePhraseRulePlan(const DuePhraseGrammar& grammar)
    : DuePhraseRulePlan(grammar, false) {}

// A rule's number is its position in grammar.rules in every table here, and the steps build on
// each other: literals and groups are numbered first, then lead groups are chosen, then the ends
// per table state are listed, and the start bits come last.
DuePhraseRulePlan::DuePhraseRulePlan(const DuePhraseGrammar& grammar, bool checkStartsTogether) {
    std::map<std::u16string, std::uint32_t, std::less<>> literalNumbers;
    std::vector<std::u16string> literals;
    std::map<std::vector<std::uint32_t>, std::uint32_t> groupNumbers;
    std::vector<std::vector<std::uint32_t>> groupsOfLiteral;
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
            // Sorted numbers make the key independent of the order a pattern lists its literals
            // in, so two rules needing the same set share one group and lastStarts tracks it once.
            std::ranges::sort(numbers);
            const auto [entry, added] = groupNumbers.try_emplace(numbers, groups_);
            if (added) {
                groupsOfLiteral.resize(literals.size());
                for (const std::uint32_t number : numbers) {
                    groupsOfLiteral[number].push_back(groups_);
                }
                ++groups_;
            }
            ruleGroups_.push_back(entry->second);
        }
        // Pushed even for a rule without groups, whose range is then empty; that is how the loop
        // below recognises an unconditional rule.
        groupsOfRule_.push_back(ruleGroups_.size());
    }
    literals_ = DuePhraseLiteralTable(literals);
    groupsOfLiteral.resize(literals.size());
    std::vector<std::size_t> shortestOfGroup(groups_, std::numeric_limits<std::size_t>::max());
    for (std::uint32_t literal = 0; literal < literals.size(); ++literal) {
        for (const std::uint32_t group : groupsOfLiteral[literal]) {
            shortestOfGroup[group] = std::min(shortestOfGroup[group], literals[literal].size());
        }
    }
    std::vector<std::vector<std::uint32_t>> led(groups_);
    for (std::size_t rule = 0; rule + 1 < groupsOfRule_.size(); ++rule) {
        const auto first = ruleGroups_.begin() + static_cast<std::ptrdiff_t>(groupsOfRule_[rule]);
        const auto last =
            ruleGroups_.begin() + static_cast<std::ptrdiff_t>(groupsOfRule_[rule + 1]);
        if (first == last) {
            unconditionalRules_.push_back(static_cast<std::uint32_t>(rule));
            continue;
        }
        // A rule whose groups have shortest literals of 1 and 4 units is led by the second. Each
        // rule with groups lands in exactly one list, so lastStarts visits it at most once.
        const auto lead = std::max_element(first, last, [&](std::uint32_t a, std::uint32_t b) {
            return shortestOfGroup[a] < shortestOfGroup[b];
        });
        led[*lead].push_back(static_cast<std::uint32_t>(rule));
    }
    // With the leading 0, groups leading 2, 0 and 1 rules give the offsets 0, 2, 2, 3, and a group
    // that leads none has an empty range.
    rulesLedBy_.push_back(0);
    for (const auto& rules : led) {
        ledRules_.insert(ledRules_.end(), rules.begin(), rules.end());
        rulesLedBy_.push_back(ledRules_.size());
    }
    // Where literals end, each of their groups once, with the shortest of its literals ending
    // there: that one starts last.
    for (std::uint32_t state = 0; state < literals_.states(); ++state) {
        // The duplicate check below starts here, as the same group may also be listed for earlier
        // states, with another length.
        const std::size_t first = endGroups_.size();
        for (const std::uint32_t literal : literals_.literalsEndingIn(state)) {
            const auto length = static_cast<std::uint32_t>(literals[literal].size());
            for (const std::uint32_t group : groupsOfLiteral[literal]) {
                const auto same = std::find_if(
                    endGroups_.begin() + static_cast<std::ptrdiff_t>(first), endGroups_.end(),
                    [&](const GroupEnd& each) { return each.group == group; });
                if (same == endGroups_.end()) {
                    endGroups_.push_back({.group = group, .length = length});
                } else {
                    same->length = std::min(same->length, length);
                }
            }
        }
        endGroupsOfState_.push_back(endGroups_.size());
    }
    // Rounded up to whole words: 64 rules take one word, 65 take two, and an empty grammar none.
    words_ = (patterns_.size() + 63) / 64;
    startingWith_.assign(256 * words_, 0);
    singleStarts_.assign(256 * words_, 0);
    pairStarts_.assign(4096 * words_, 0);
    for (std::size_t rule = 0; rule < patterns_.size(); ++rule) {
        const DuePhrasePattern::Prepared& pattern = patterns_[rule];
        // A rule goes either to searched_ or into the start tables, never both, so its hits are
        // not found twice.
        const bool anchored = grammar.anchorAtWordStarts && grammar.wordBoundary &&
                              DuePhrasePattern::ignoresTextBefore(pattern);
        if (!anchored) {
            searched_.push_back(rule);
        }
        const std::uint64_t bit = std::uint64_t{1} << (rule % 64);
        const auto& units = DuePhrasePattern::startUnits(pattern);
        const auto& prefixes = DuePhrasePattern::startPrefixes(pattern);
        for (std::size_t low = 0; anchored && low < 256; ++low) {
            // Unknown start units set the bit in every row, so the rule is not ruled out wrongly.
            // With two words per row, rule 70 and low byte 97 set bit 6 of word 97 * 2 + 1 = 195.
            if (!units || units->test(low)) {
                startingWith_[low * words_ + rule / 64] |= bit;
                anyStartingWith_.set(low);
            }
            if (!prefixes || prefixes->single.test(low)) {
                singleStarts_[low * words_ + rule / 64] |= bit;
            }
        }
        for (std::size_t pair = 0; anchored && prefixes && pair < prefixes->pairs.size(); ++pair) {
            if (prefixes->pairs.test(pair)) {
                pairStarts_[pair * words_ + rule / 64] |= bit;
            }
        }
    }
    // The joint check answers with a single 64-bit mask and replaces the searches of unanchored
    // rules too, so it needs exactly one word and no searched rule.
    if (checkStartsTogether && searched_.empty() && words_ == 1) {
        std::vector<std::string> rewritten;
        for (const auto& rule : grammar.rules) {
            rewritten.push_back(DuePhrasePattern::rewrite(rule.pattern));
        }
        startsTogether_ = DuePhraseStartCheck::ofAll(rewritten);
    }
}

// The locales' grammars live as long as the process and never change, so their plans are made
// once. Each on its locale's first search: compiling every locale's rules at once kept the first
// title typed waiting for fifteen locales it does not use.
const DuePhraseRulePlan* DuePhraseRulePlan::stored(const DuePhraseGrammar& grammar) {
    struct Stored {
        std::once_flag made;
        std::optional<DuePhraseRulePlan> plan;
        // The plan once made: a title reads it without call_once's bookkeeping, which costs more
        // than a short title's search of its own rules.
        std::atomic<const DuePhraseRulePlan*> ready{nullptr};
    };
    static std::array<Stored, kAllDuePhraseLocales.size()> plans;
    // A null result makes DuePhraseRuleSearch::search build a plan for that one search.
    const auto locale = DuePhraseGrammar::localeOf(grammar);
    if (!locale) {
        return nullptr;
    }
    Stored& stored = plans[static_cast<std::size_t>(*locale)];
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished plan.
    if (const DuePhraseRulePlan* plan = stored.ready.load(std::memory_order_acquire)) {
        return plan;
    }
    std::call_once(stored.made, [&] {
        // The constructor is private, so the plan is made here and moved in; emplace could not
        // call it itself. If building throws, call_once leaves the flag unset and the next caller
        // tries again.
        stored.plan.emplace(DuePhraseRulePlan(grammar, true));
        stored.ready.store(&*stored.plan, std::memory_order_release);
    });
    return &*stored.plan;
}

void DuePhraseRulePlan::lastStarts(std::u16string_view text, Scratch& scratch,
                                   std::vector<int32_t>& starts) const {
    std::vector<int32_t>& groupLast = scratch.groupLast;
    groupLast.assign(groups_, -1);
    // An occurrence ending later may start earlier, when its literal is longer. Inlined into
    // both readings of the scan, which as a call would spill them at every end.
    literals_.forEachEndInAnyOrder(
        text, [&] [[gnu::always_inline]] (std::uint32_t state, std::size_t index) {
            for (std::size_t each = endGroupsOfState_[state]; each < endGroupsOfState_[state + 1];
                 ++each) {
                const GroupEnd& end = endGroups_[each];
                int32_t& last = groupLast[end.group];
                // A literal of 3 units ending at index 6 starts at 6 + 1 - 3 = 4.
                last = std::max(last, static_cast<int32_t>(index + 1 - end.length));
            }
        });
    const std::size_t rules = groupsOfRule_.size() - 1;
    // Rules whose lead group is absent are not visited below and keep this -1.
    starts.assign(rules, -1);
    // Only the search of anchored rules reads which rules are present and the latest start, found
    // in the same pass over the rules.
    const bool anchored = anyAnchored();
    if (anchored) {
        scratch.present.assign(words_, 0);
    }
    std::uint64_t* const present = scratch.present.data();
    int32_t latest = -1;
    const auto take = [&](std::size_t rule, int32_t last) {
        starts[rule] = last;
        if (anchored && last >= 0) {
            present[rule / 64] |= std::uint64_t{1} << (rule % 64);
            latest = std::max(latest, last);
        }
    };
    for (const std::uint32_t rule : unconditionalRules_) {
        // This can make latest the largest int32_t, so a reader must widen it before adding 1, as
        // runAnchoredRules does.
        take(rule, std::numeric_limits<int32_t>::max());
    }
    for (std::uint32_t group = 0; group < groups_; ++group) {
        if (groupLast[group] < 0) {
            continue;
        }
        for (std::size_t led = rulesLedBy_[group]; led < rulesLedBy_[group + 1]; ++led) {
            const std::uint32_t rule = ledRules_[led];
            int32_t last = std::numeric_limits<int32_t>::max();
            // Another group the text lacks decides at once.
            for (std::size_t index = groupsOfRule_[rule];
                 index < groupsOfRule_[rule + 1] && last >= 0; ++index) {
                // Groups last starting at 4 and 9 give 4, since from 5 on the first is missing.
                // The lead group is among them, so the initial maximum never remains.
                last = std::min(last, groupLast[ruleGroups_[index]]);
            }
            take(rule, last);
        }
    }
    scratch.latest = latest;
}

}  // namespace quorla::domain
