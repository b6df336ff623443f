// Literal texts of many patterns, found all together in one pass over a text, so rules can be
// ruled out by their required literals without a scan per rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::domain {

class DuePhraseLiteralTable {
public:
    // A table of no literals.
    DuePhraseLiteralTable();

    // A table of `literals` (distinct, none empty), numbered by their place in the list.
    explicit DuePhraseLiteralTable(const std::vector<std::u16string>& literals);

    // How many literals the table holds.
    std::uint32_t size() const { return static_cast<std::uint32_t>(lengths_.size()); }

    // Sets `starts` to hold, for every literal by number, the UTF-16 offset in `text` where its
    // last occurrence starts, -1 when it does not occur (occurrences may overlap), and `found` to
    // the numbers of the literals that occur, each once, in no particular order. Both are the
    // caller's buffers so that a search per title reuses them.
    void lastStarts(std::u16string_view text, std::vector<int32_t>& starts,
                    std::vector<std::uint32_t>& found) const;

    // How many states the automaton has; states are numbered from 0.
    std::uint32_t states() const { return static_cast<std::uint32_t>(literalAt_.size()); }

    // The numbers of the literals that end where the automaton reaches `state`, longest first.
    std::vector<std::uint32_t> literalsEndingIn(std::uint32_t state) const;

    // Calls `visit(state, index)` for every unit of `text` at which a literal ends, by the state
    // the automaton reaches there (literalsEndingIn tells which literals) and the unit's offset,
    // in text order.
    template <class Visit>
    void forEachEnd(std::u16string_view text, Visit visit) const {
        if (narrowNext_.empty()) {
            forEachEndBy(next_, text, visit);
        } else {
            forEachEndBy(narrowNext_, text, visit);
        }
    }

    // Calls `visit(state, index)` as forEachEnd does, for the same ends, in no particular order. A
    // long text is read as two halves at once, the second from the longest literal's length
    // before its start, by when its reading is in the state one from the text's start would be:
    // each reading waits on its last lookup at every unit, and two of them wait side by side.
    template <class Visit>
    void forEachEndInAnyOrder(std::u16string_view text, Visit visit) const {
        if (narrowNext_.empty()) {
            forEachEndInHalvesBy(next_, text, visit);
        } else {
            forEachEndInHalvesBy(narrowNext_, text, visit);
        }
    }

    // Calls `visit(literal, start)` for every occurrence of a literal in `text`, by the number of
    // the literal and the UTF-16 offset where that occurrence starts, in order of where they end.
    template <class Visit>
    void forEachOccurrence(std::u16string_view text, Visit visit) const {
        forEachEnd(text, [&](std::uint32_t state, std::size_t index) {
            for (std::uint32_t spelling = firstLiteral_[state]; spelling != 0;
                 spelling = shorterLiteral_[spelling]) {
                const auto literal = static_cast<std::uint32_t>(literalAt_[spelling]);
                visit(literal, static_cast<int32_t>(index + 1 - lengths_[literal]));
            }
        });
    }

private:
    template <class Entry, class Visit>
    void forEachEndBy(const std::vector<Entry>& next, std::u16string_view text,
                      Visit& visit) const {
        std::uint32_t entry = 0;
        for (std::size_t index = 0; index < text.size(); ++index) {
            entry = next[(entry >> 1) + classOf(text[index])];
            if ((entry & 1U) != 0) {
                visit(stateOfRow(entry >> 1), index);
            }
        }
    }

    template <class Entry, class Visit>
    void forEachEndInHalvesBy(const std::vector<Entry>& next, std::u16string_view text,
                              Visit& visit) const {
        const std::size_t size = text.size();
        // A shorter text gains less from the halves than the second costs it.
        if (size < 2 * longest_ + kShortestHalf) {
            forEachEndBy(next, text, visit);
            return;
        }
        // The first reading ends at `half`, the second starts `longest_` before it and reports
        // from there on.
        const std::size_t half = (size + longest_) / 2;
        const std::size_t second = half - longest_;
        std::uint32_t first = 0;
        std::uint32_t other = 0;
        for (std::size_t index = 0; index < half; ++index) {
            first = next[(first >> 1) + classOf(text[index])];
            other = next[(other >> 1) + classOf(text[second + index])];
            if ((first & 1U) != 0) {
                visit(stateOfRow(first >> 1), index);
            }
            if ((other & 1U) != 0 && index >= longest_) {
                visit(stateOfRow(other >> 1), second + index);
            }
        }
        for (std::size_t index = second + half; index < size; ++index) {
            other = next[(other >> 1) + classOf(text[index])];
            if ((other & 1U) != 0) {
                visit(stateOfRow(other >> 1), index);
            }
        }
    }

    static constexpr std::size_t kShortestHalf = 16;

    // `row` / stride_ for a row's start, a multiple of stride_: by its odd factor's inverse modulo
    // 2^32, which costs a shift and a multiplication where a division would stall the scan.
    std::uint32_t stateOfRow(std::uint32_t row) const {
        return (row >> strideTwos_) * strideOddInverse_;
    }

    std::uint32_t classOf(char16_t unit) const {
        return unit < 0x100 ? classes_[unit]
                            : classes_[pageOfHighByte_[unit >> 8] * 256U + (unit & 0xFFU)];
    }

    // Units are read through a class, numbered from 1 (0 for a unit no literal holds), so that a
    // state leads on by one lookup in a short row: page by high byte, then low byte. Page 0 holds
    // the units below 0x100, read without the page lookup; page 1 is all 0, the page of every high
    // byte no literal uses.
    std::array<std::uint32_t, 256> pageOfHighByte_{};
    std::vector<std::uint32_t> classes_;
    // The automaton of the literals' trie with its fall-back edges folded in: row `state` of
    // `stride_` entries gives the state after each class, as where its row starts, times two, plus
    // one when a literal ends in it. A state stands for the longest end of the text read so far
    // that begins a literal; state 0 for none.
    std::uint32_t stride_ = 1;
    // stride_ as 2^strideTwos_ times an odd factor, and that factor's inverse modulo 2^32.
    std::uint32_t strideTwos_ = 0;
    std::uint32_t strideOddInverse_ = 1;
    std::vector<std::uint32_t> next_;
    // `next_` in 16 bits, and `next_` emptied, where every entry fits.
    std::vector<std::uint16_t> narrowNext_;
    // The literal a state spells, or -1; the state itself when it spells one, else the longest
    // shorter end of it that does (0 for none); and the longest shorter end of it that spells
    // one: the literals ending at a position are read along these links.
    std::vector<int32_t> literalAt_;
    std::vector<std::uint32_t> firstLiteral_;
    std::vector<std::uint32_t> shorterLiteral_;
    std::vector<std::uint32_t> lengths_;
    std::size_t longest_ = 0;
};

}  // namespace quorla::domain
