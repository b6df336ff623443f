// The members a legacy-data migration imported into a workspace who have not joined yet, read
// from the workspace document's "legacyMigration"."pendingMembers" map.
#pragma once

#include <vector>

#include "Domain/Workspace/WorkspacePendingMember.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Never fails: a missing or malformed container gives the empty list, and an entry that is not a
// map or whose "joinedAt" is no valid timestamp is skipped. "displayName" is kept untrimmed when
// trimming white space and line breaks leaves a character, else none. Sorted by joinedAt seconds,
// nanoseconds, then member key in UTF-16 code units.
[[nodiscard]] std::vector<domain::WorkspacePendingMember> parseWorkspacePendingMembers(
    const FirestoreMap& body);

}  // namespace quorla::firestore
