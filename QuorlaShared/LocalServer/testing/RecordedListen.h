// A Listen stream of the client's own document client whose every response a test reads back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "Runtime/Cancellation.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::local_server::testing {

class LocalServerClient;

// Every response of one Listen stream, in order, and how it ended.
struct RecordedListen {
    std::vector<google::firestore::v1::ListenResponse> responses;
    std::optional<firebase_adapters::CloudListenEnd> end;
    runtime::CancellationSource stop;

    // The NO_CHANGE responses for every target with a read time: the consistent points.
    [[nodiscard]] std::vector<std::string> consistentTokens() const;
    // The ids of the documents the stream sent, in order.
    [[nodiscard]] std::vector<std::string> changedIds() const;
    // The cause of the REMOVE that ended the target; none before one came.
    [[nodiscard]] std::optional<int> removalCode() const;
    // The target changes naming the stream's target, in order.
    [[nodiscard]] std::vector<google::firestore::v1::TargetChange::TargetChangeType> targetChanges()
        const;
};

// Opens a Listen of `target` (its id set to 1, with `resumeToken` when given) through the client's
// document client; the stream lives until the server ends it or the record's `stop` is cancelled.
[[nodiscard]] std::shared_ptr<RecordedListen> listenRaw(LocalServerClient& client,
                                                        google::firestore::v1::Target target,
                                                        const std::string& resumeToken = {});

// A target of the one document at `path`.
[[nodiscard]] google::firestore::v1::Target documentTarget(const LocalServerClient& client,
                                                           const std::string& path);

// A query target of the tasks of the workspace whose document is named `workspaceName`, ordered as
// the client's collection listener asks.
[[nodiscard]] google::firestore::v1::Target workspaceTasksTarget(const std::string& workspaceName);

}  // namespace quorla::local_server::testing
