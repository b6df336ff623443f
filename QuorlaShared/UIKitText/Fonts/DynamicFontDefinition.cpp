/*
 * Chooses which of a family's files serves a requested weight, by a single pass that needs no
 * sorted order.
 */
#include "UIKitText/Fonts/DynamicFontDefinition.h"

#include <cstdint>
#include <cstdlib>

namespace quorla::uikit_text {

std::optional<DynamicFontFile> DynamicFontDefinition::file(int weight) const {
    if (files.empty()) {
        return std::nullopt;
    }
    // In 64 bits, so no weight overflows the distance.
    const auto distance = [weight](const DynamicFontFile& candidate) {
        return std::llabs(std::int64_t{candidate.weight} - std::int64_t{weight});
    };
    const DynamicFontFile* best = &files.front();
    for (const DynamicFontFile& candidate : files) {
        const auto candidateDistance = distance(candidate);
        const auto bestDistance = distance(*best);
        // On equal distance the lighter file wins wherever it stands: for 500, files 600 and 400
        // are both 100 away, and 400 is taken.
        if (candidateDistance < bestDistance ||
            (candidateDistance == bestDistance && candidate.weight < best->weight)) {
            best = &candidate;
        }
    }
    return *best;
}

}  // namespace quorla::uikit_text
