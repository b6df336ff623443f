/*
 * Builds one task document from the full fixture task, both as a field map and as tagged text, and
 * can repackage it as the record the database stores. A fixture that fails to serialise or encode
 * throws, so a caller never gets a half-filled sample.
 */
#include "Persistence/testing/SampleTaskDocuments.h"

#include <stdexcept>
#include <utility>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace quorla::persistence::testing {

SampleTaskDocument sampleTaskDocument(std::int64_t index) {
    domain::Task task = domain::testing::fullTask();
    // Index 7 gives `task-100007`. From index 0 to 899999 the number keeps six digits, so the ids
    // sort as text in index order.
    task.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    auto body = firestore::serializeTaskDocument(task, firestore::testing::documentTime(1),
                                                 firestore::testing::documentTime(2), 3);
    if (!body) {
        throw std::logic_error("the sample task does not serialise");
    }
    auto payload = firestore::encodeFirestoreRawDocument(*body);
    if (!payload) {
        throw std::logic_error("the sample task has no tagged form");
    }
    // The payload was encoded from the body above, so the body can be moved out only now.
    return {.body = std::move(*body),
            .taggedPayload = std::move(*payload),
            .documentId = task.id.value,
            .documentPath = "workspaces/" + task.workspaceId.value + "/tasks/" + task.id.value,
            .workspaceId = task.workspaceId.value};
}

local_db::LocalRawDocumentRecord storedSampleTaskDocument(std::int64_t index) {
    SampleTaskDocument document = sampleTaskDocument(index);
    // The update time of 2 s and 0 ns repeats the one serialised into the body, so the two should
    // change together.
    return {.documentId = std::move(document.documentId),
            .documentPath = std::move(document.documentPath),
            .entityKind = local_db::LocalSyncEntityKind::task,
            .receivedAtMilliseconds = 1700000000000,
            .recordState = local_db::LocalSyncRecordState::active,
            .taggedPayload = std::move(document.taggedPayload),
            .updatedAtNanoseconds = 0,
            .updatedAtSeconds = 2,
            .workspaceId = std::move(document.workspaceId)};
}

}  // namespace quorla::persistence::testing
