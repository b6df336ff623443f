#include "Domain/DuePhrase/Engine/DuePhraseLiteralTable.h"

namespace quorla::domain {
namespace {

constexpr std::uint32_t kNoNode = 0;

}  // namespace

std::uint32_t DuePhraseLiteralTable::child(std::uint32_t node, char16_t unit) const {
    // Most nodes lead on by a unit or two, so a plain scan beats a binary search.
    for (const auto& [edge, target] : nodes_[node].next) {
        if (edge == unit) {
            return target;
        }
    }
    return kNoNode;
}

std::uint32_t DuePhraseLiteralTable::add(std::u16string_view literal) {
    std::uint32_t node = 0;
    for (const char16_t unit : literal) {
        std::uint32_t next = child(node, unit);
        if (next == kNoNode) {
            next = static_cast<std::uint32_t>(nodes_.size());
            nodes_.emplace_back();
            nodes_[node].next.emplace_back(unit, next);
            if (node == 0) {
                firstUnits_[unit & 0xFF].emplace_back(unit, next);
            }
        }
        node = next;
    }
    if (nodes_[node].literal < 0) {
        nodes_[node].literal = static_cast<int32_t>(count_++);
    }
    return static_cast<std::uint32_t>(nodes_[node].literal);
}

std::vector<int32_t> DuePhraseLiteralTable::lastStarts(std::u16string_view text) const {
    std::vector<int32_t> starts(count_, -1);
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t start = 0; start < length; ++start) {
        const char16_t first = text[static_cast<std::size_t>(start)];
        std::uint32_t node = kNoNode;
        for (const auto& [unit, target] : firstUnits_[first & 0xFF]) {
            if (unit == first) {
                node = target;
                break;
            }
        }
        for (int32_t index = start + 1; node != kNoNode; ++index) {
            if (const int32_t literal = nodes_[node].literal; literal >= 0) {
                starts[static_cast<std::size_t>(literal)] = start;
            }
            if (index == length) {
                break;
            }
            node = child(node, text[static_cast<std::size_t>(index)]);
        }
    }
    return starts;
}

}  // namespace quorla::domain
