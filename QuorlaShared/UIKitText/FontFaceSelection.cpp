/*
 * Picks a PostScript name by nearest weight from a sorted map that the constructor guarantees has
 * an entry.
 */
#include "UIKitText/FontFaceSelection.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "UIKitText/FontFaceSelectionInvariantError.h"

namespace quorla::uikit_text {

FontFaceSelection::FontFaceSelection(std::map<int, std::string> namesByWeight, bool isVariable)
    : namesByWeight_(std::move(namesByWeight)), isVariable_(isVariable) {
    if (namesByWeight_.empty()) {
        throw FontFaceSelectionInvariantError(
            FontFaceSelectionInvariantError::Case::emptyNamesByWeight);
    }
}

// Compares the first key not below `weight` with the key before it. With keys 400 and 700, 550 is
// 150 from both and gives 400, while 551 gives 700.
const std::string& FontFaceSelection::postScriptName(int weight) const {
    const auto heavier = namesByWeight_.lower_bound(weight);
    // At or below the lightest weight; `begin()` can be dereferenced because the map is not empty.
    if (heavier == namesByWeight_.begin()) {
        return heavier->second;
    }
    const auto lighter = std::prev(heavier);
    if (heavier == namesByWeight_.end()) {
        return lighter->second;
    }
    // Distances in 64 bits: the keys and the weight may be any int.
    const std::int64_t below = std::int64_t{weight} - lighter->first;
    const std::int64_t above = std::int64_t{heavier->first} - weight;
    return above < below ? heavier->second : lighter->second;
}

}  // namespace quorla::uikit_text
