/*
 * Hashes an accent from the index of its variant alternative together with the preset name or
 * colour it holds.
 */
#include "UI/DisplaySettings/AccentPreference.h"

#include "Domain/Core/Hashing.h"

std::size_t std::hash<quorla::ui::AccentPreference>::operator()(
    const quorla::ui::AccentPreference& preference) const noexcept {
    using quorla::ui::AccentPreference;
    const std::size_t caseHash = preference.value.index();
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&preference.value)) {
        return quorla::domain::hashFields(caseHash, preset->name);
    }
    if (const auto* srgb = std::get_if<AccentPreference::SRGB>(&preference.value)) {
        return quorla::domain::hashFields(caseHash, srgb->color);
    }
    // Ink has no payload, so its index, 2, is the whole hash.
    return caseHash;
}
