/*
 * Collects the pending members from a map nested two levels down in the workspace body and returns
 * them in a fixed order. Each level that is missing or of another type ends in an empty list, and
 * bad entries are passed over one at a time, so the caller has no error to handle.
 */
#include "FirestoreContract/Documents/WorkspacePendingMembers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::firestore {
namespace {

// The map under `key`; a timestamp does not count here.
const FirestoreMap* nestedMap(const FirestoreMap& map, std::string_view key) {
    const FirestoreValue* value = map.find(key);
    return value == nullptr ? nullptr : value->getIf<FirestoreMap>();
}

std::optional<std::string> pendingDisplayName(const FirestoreMap& entry) {
    const FirestoreValue* value = entry.find("displayName");
    const auto* text = value == nullptr ? nullptr : value->getIf<std::string>();
    // Trimming serves the test alone: "  Ann " is returned with its spaces, while a name of spaces
    // gives none. The member is kept either way.
    if (text == nullptr || domain::trimWhitespaceAndLineBreaks(*text).empty()) {
        return std::nullopt;
    }
    return *text;
}

bool pendingMemberPrecedes(const domain::WorkspacePendingMember& a,
                           const domain::WorkspacePendingMember& b) {
    // Seconds are compared first and nanoseconds break the tie, so 5 s 900 ns comes before 6 s 0
    // ns. Equal instants fall through to the member key.
    const auto instantA = std::tie(a.joinedAt.seconds, a.joinedAt.nanoseconds);
    const auto instantB = std::tie(b.joinedAt.seconds, b.joinedAt.nanoseconds);
    if (instantA != instantB) {
        return instantA < instantB;
    }
    return domain::utf16CodeUnitsPrecede(a.memberKey, b.memberKey);
}

}  // namespace

std::vector<domain::WorkspacePendingMember> parseWorkspacePendingMembers(const FirestoreMap& body) {
    const FirestoreMap* migration = nestedMap(body, "legacyMigration");
    const FirestoreMap* pending =
        migration == nullptr ? nullptr : nestedMap(*migration, "pendingMembers");
    if (pending == nullptr) {
        return {};
    }
    std::vector<domain::WorkspacePendingMember> members;
    for (const auto& [key, value] : pending->entries()) {
        const auto* entry = value.getIf<FirestoreMap>();
        const FirestoreValue* joinedAtValue = entry == nullptr ? nullptr : entry->find("joinedAt");
        // Covers both an entry that is not a map and one without "joinedAt", so `entry` is known
        // to be non-null below.
        if (joinedAtValue == nullptr) {
            continue;
        }
        const auto joinedAt = parseFirestoreTimestampValue(*joinedAtValue);
        if (!joinedAt) {
            continue;
        }
        members.push_back(
            domain::WorkspacePendingMember{.memberKey = key,
                                           .displayName = pendingDisplayName(*entry),
                                           .joinedAt = instantFromFirestoreTimestamp(*joinedAt)});
    }
    std::ranges::sort(members, pendingMemberPrecedes);
    return members;
}

}  // namespace quorla::firestore
