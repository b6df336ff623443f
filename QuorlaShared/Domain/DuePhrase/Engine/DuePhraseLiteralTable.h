// Literal texts of many patterns, numbered once, and found all together in one pass over a text,
// so rules can be ruled out by their required literals without a scan per rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::domain {

class DuePhraseLiteralTable {
public:
    // The number of `literal` (not empty), from 0 in order of first addition.
    std::uint32_t add(std::u16string_view literal);

    // For every literal by number, the UTF-16 offset in `text` where its last occurrence starts;
    // -1 when it does not occur. Occurrences may overlap.
    std::vector<int32_t> lastStarts(std::u16string_view text) const;

private:
    // A node of the literals' trie: the units leading on and the literal ending here.
    struct Node {
        std::vector<std::pair<char16_t, std::uint32_t>> next;
        int32_t literal = -1;
    };

    std::uint32_t child(std::uint32_t node, char16_t unit) const;

    std::vector<Node> nodes_{Node{}};
    // The root's edges by the low byte of their unit: most units of a text start no literal and
    // find an empty list, the others a short one.
    std::array<std::vector<std::pair<char16_t, std::uint32_t>>, 256> firstUnits_{};
    std::uint32_t count_ = 0;
};

}  // namespace quorla::domain
