/*
 * Hashes a migration identity by mixing its parts into one seed in a fixed order.
 */
#include "Quorla/Root/LegacyMigration/LegacyMigrationPresentationIdentity.h"

#include <cstdint>
#include <functional>

namespace {

// The shifted seed enters each step, so the order of the values matters. The sums may overflow;
// unsigned arithmetic wraps.
void legacyIdentityCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6U) + (seed >> 2U);
}

}  // namespace

// Equal identities must hash alike, so only fields that the equality compares may be mixed in
// here.
std::size_t std::hash<quorla::app::LegacyMigrationPresentationIdentity>::operator()(
    const quorla::app::LegacyMigrationPresentationIdentity& identity) const {
    std::size_t seed = 0;
    legacyIdentityCombine(seed, std::hash<bool>{}(identity.userID.has_value()));
    if (identity.userID) {
        legacyIdentityCombine(seed, std::hash<std::string>{}(*identity.userID));
    }
    legacyIdentityCombine(seed, std::hash<bool>{}(identity.input.has_value()));
    if (identity.input) {
        legacyIdentityCombine(seed,
                              std::hash<std::int64_t>{}(identity.input->expiresAtUnixSeconds));
        legacyIdentityCombine(seed, std::hash<std::string>{}(identity.input->grant));
        legacyIdentityCombine(seed, std::hash<std::string>{}(identity.input->migrationId));
    }
    return seed;
}
