// Task documents of the full fixture task as the server sends them and as the account database
// stores them, for the benchmarks of the sync apply, the rebuild and the opening.
#pragma once

#include <cstdint>
#include <string>

#include "FirestoreContract/FirestoreValue.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

namespace quorla::persistence::testing {

// The body of `domain::testing::fullTask()` under the identifier "task-<100000 + index>"
// (created at 1 s, updated at 2 s, placement revision 3) with its tagged text.
struct SampleTaskDocument {
    firestore::FirestoreMap body;
    std::string taggedPayload;
    std::string documentId;
    std::string documentPath;
    std::string workspaceId;
};

[[nodiscard]] SampleTaskDocument sampleTaskDocument(std::int64_t index);

// The stored row of that document, received at 1,700,000,000,000 ms.
[[nodiscard]] local_db::LocalRawDocumentRecord storedSampleTaskDocument(std::int64_t index);

}  // namespace quorla::persistence::testing
