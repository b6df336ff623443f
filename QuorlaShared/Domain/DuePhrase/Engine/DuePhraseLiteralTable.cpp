#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace quorla::domain {
namespace {

constexpr std::uint32_t kStart = 0;
constexpr std::uint32_t kUnusedPage = 1;

}  // namespace

DuePhraseLiteralTable::DuePhraseLiteralTable()
    : DuePhraseLiteralTable(std::vector<std::u16string>{}) {}

DuePhraseLiteralTable::DuePhraseLiteralTable(const std::vector<std::u16string>& literals)
    : classes_(2 * 256, 0) {
    pageOfHighByte_.fill(kUnusedPage);
    pageOfHighByte_[0] = 0;
    for (const auto& literal : literals) {
        for (const char16_t unit : literal) {
            std::uint32_t& page = pageOfHighByte_[unit >> 8];
            if (page == kUnusedPage) {
                page = static_cast<std::uint32_t>(classes_.size() / 256);
                classes_.resize(classes_.size() + 256, 0);
            }
            std::uint32_t& unitClass = classes_[page * 256U + (unit & 0xFFU)];
            if (unitClass == 0) {
                unitClass = stride_++;
            }
        }
    }
    strideTwos_ = static_cast<std::uint32_t>(std::countr_zero(stride_));
    const std::uint32_t odd = stride_ >> strideTwos_;
    // Each Newton step doubles the low bits that are right; an odd number is its own inverse
    // modulo 8, so four steps give 48 right bits, more than the 32 kept.
    strideOddInverse_ = odd;
    for (int step = 0; step < 4; ++step) {
        strideOddInverse_ *= 2U - odd * strideOddInverse_;
    }
    // The trie first: a row's entries are its children, 0 where it has none.
    next_.assign(stride_, kStart);
    literalAt_.assign(1, -1);
    for (std::size_t number = 0; number < literals.size(); ++number) {
        std::uint32_t state = kStart;
        for (const char16_t unit : literals[number]) {
            const std::size_t entry = state * stride_ + classOf(unit);
            if (next_[entry] == kStart) {
                next_[entry] = static_cast<std::uint32_t>(literalAt_.size());
                literalAt_.push_back(-1);
                next_.resize(next_.size() + stride_, kStart);
            }
            state = next_[entry];
        }
        literalAt_[state] = static_cast<int32_t>(number);
        lengths_.push_back(static_cast<std::uint32_t>(literals[number].size()));
        longest_ = std::max(longest_, literals[number].size());
    }
    // Then, shallowest states first, each missing child becomes the state its fall-back (the
    // longest shorter end that is a state) leads to; a fall-back is always shallower, so its row
    // is complete by then.
    std::vector<std::uint32_t> fallBack(literalAt_.size(), kStart);
    shorterLiteral_.assign(literalAt_.size(), kStart);
    firstLiteral_.assign(literalAt_.size(), kStart);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t unitClass = 0; unitClass < stride_; ++unitClass) {
        if (const std::uint32_t child = next_[unitClass]; child != kStart) {
            queue.push_back(child);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t state = queue[head];
        const std::uint32_t back = fallBack[state];
        shorterLiteral_[state] = firstLiteral_[back];
        firstLiteral_[state] = literalAt_[state] >= 0 ? state : shorterLiteral_[state];
        for (std::uint32_t unitClass = 0; unitClass < stride_; ++unitClass) {
            std::uint32_t& entry = next_[state * stride_ + unitClass];
            const std::uint32_t backNext = next_[back * stride_ + unitClass];
            if (entry == kStart) {
                entry = backNext;
            } else {
                fallBack[entry] = backNext;
                queue.push_back(entry);
            }
        }
    }
    // Last, each entry becomes the place of its state's row, doubled, plus one when a literal
    // ends there: a step then takes one lookup, and literals are read only where they end.
    for (std::uint32_t& entry : next_) {
        entry = (entry * stride_) << 1 | (firstLiteral_[entry] != kStart ? 1U : 0U);
    }
    // Half as wide where every entry fits, which keeps a locale's table in the nearest cache.
    if (std::ranges::all_of(next_, [](std::uint32_t entry) { return entry <= 0xFFFF; })) {
        narrowNext_.assign(next_.begin(), next_.end());
        next_.clear();
    }
}

std::vector<std::uint32_t> DuePhraseLiteralTable::literalsEndingIn(std::uint32_t state) const {
    std::vector<std::uint32_t> literals;
    for (std::uint32_t spelling = firstLiteral_[state]; spelling != kStart;
         spelling = shorterLiteral_[spelling]) {
        literals.push_back(static_cast<std::uint32_t>(literalAt_[spelling]));
    }
    return literals;
}

void DuePhraseLiteralTable::lastStarts(std::u16string_view text, std::vector<int32_t>& starts,
                                       std::vector<std::uint32_t>& found) const {
    starts.assign(lengths_.size(), -1);
    found.clear();
    // A later occurrence of a literal starts later, so each one found overwrites the last.
    forEachOccurrence(text, [&](std::uint32_t literal, int32_t start) {
        if (starts[literal] < 0) {
            found.push_back(literal);
        }
        starts[literal] = start;
    });
}

}  // namespace quorla::domain
