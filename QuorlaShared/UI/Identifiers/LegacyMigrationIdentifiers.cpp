/*
 * Builds the numbered identifiers of group and member rows.
 */
#include "UI/Identifiers/LegacyMigrationIdentifiers.h"

#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::LegacyMigrationIdentifiers {

std::string group(std::int64_t number) {
    return identifier_internal::joined({"legacy-migration-group-", std::to_string(number)});
}

// Extends `group`, so 3 gives "legacy-migration-group-3-select-members". The temporary strings
// live until `joined` has copied them.
std::string selectMembers(std::int64_t groupNumber) {
    return identifier_internal::joined({group(groupNumber), "-select-members"});
}

std::string member(std::int64_t number) {
    return identifier_internal::joined({"legacy-migration-member-", std::to_string(number)});
}

}  // namespace quorla::ui::LegacyMigrationIdentifiers
