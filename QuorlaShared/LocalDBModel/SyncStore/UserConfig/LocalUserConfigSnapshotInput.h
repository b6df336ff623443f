// What the initial account sync hands the user-configuration store: one snapshot of the user's
// configuration document, or the news that there is none.
#pragma once

#include "FirestoreContract/UserConfig/UserConfig.h"
#include "LocalDBModel/SyncStore/LocalSnapshot.h"
#include "LocalDBModel/SyncStore/LocalSyncEnums.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

namespace quorla::local_db {

// The raw form of the configuration document: `documentId` is the user's id, `documentPath`
// "userConfigs/" followed by it, no workspace; a missing document is a deleted tombstone. Built
// unchecked.
using LocalUserConfigRawDocumentInput = LocalRawDocumentInput<LocalUserConfigEntityKind>;
// The stored raw configuration document, and the failure of one that did not parse.
using LocalUserConfigRawDocumentRecord = LocalRawDocumentRow<LocalUserConfigEntityKind>;
using LocalUserConfigFailureRecord = LocalSyncFailureRow<LocalUserConfigEntityKind>;

// One snapshot to apply: the parsed configuration, the code of a failed parse, or `deleted` when
// the user has no configuration document.
struct ApplyLocalUserConfigSnapshotInput {
    LocalDeletableSnapshot<firestore::UserConfig> conversion;
    LocalUserConfigRawDocumentInput raw;

    bool operator==(const ApplyLocalUserConfigSnapshotInput&) const = default;
};

}  // namespace quorla::local_db
