// Whether a list repeats a key, in time that stays linear however long the list a document brings.
#pragma once

#include <cstddef>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace quorla::domain {

// Up to this many elements, a task's usual handful, keys are compared pairwise: fewer steps than
// hashing them into a set that allocates.
inline constexpr std::size_t kMostComparedPairwise = 16;

// True when some element's key, taken in order, equals an earlier one's.
template <class Element, class KeyOf>
bool hasDuplicate(const std::vector<Element>& elements, KeyOf keyOf) {
    if (elements.size() <= kMostComparedPairwise) {
        for (std::size_t later = 1; later < elements.size(); ++later) {
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                if (keyOf(elements[earlier]) == keyOf(elements[later])) {
                    return true;
                }
            }
        }
        return false;
    }
    std::unordered_set<std::decay_t<decltype(keyOf(elements.front()))>> seen;
    seen.reserve(elements.size());
    for (const Element& element : elements) {
        if (!seen.insert(keyOf(element)).second) {
            return true;
        }
    }
    return false;
}

}  // namespace quorla::domain
