// The task and list pushes of one client of a server, built by the client's own push logic and
// sent by its typed client with the signed-in user's token; and the stored documents the pushes
// leave, read with the client's own document readers.
#pragma once

#include <string>
#include <vector>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"
#include "RPC/Protocol/UnaryResponse.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Task/TaskMutation.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
class ServerStore;
}

namespace quorla::local_server::testing {

class LocalServerClient;

// The request the client's push logic makes of `mutations`.
[[nodiscard]] taskapp::v1::PushTaskMutationsRequest taskPushOf(
    const std::vector<sync::TaskMutation>& mutations);
[[nodiscard]] taskapp::v1::PushListMutationsRequest listPushOf(
    const std::vector<sync::ListMutation>& mutations);

// Sends the request; the answer as the typed client gives it.
[[nodiscard]] rpc::UnaryResponse<taskapp::v1::PushTaskMutationsResponse> sendTaskPush(
    LocalServerClient& client, const taskapp::v1::PushTaskMutationsRequest& request);
[[nodiscard]] rpc::UnaryResponse<taskapp::v1::PushListMutationsResponse> sendListPush(
    LocalServerClient& client, const taskapp::v1::PushListMutationsRequest& request);

// Pushes `mutations` and answers the response; throws std::runtime_error when the call fails or
// the client's own reading of the answer refuses it.
taskapp::v1::PushTaskMutationsResponse pushTasks(LocalServerClient& client,
                                                 const std::vector<sync::TaskMutation>& mutations);
taskapp::v1::PushListMutationsResponse pushLists(LocalServerClient& client,
                                                 const std::vector<sync::ListMutation>& mutations);

// The live task, list or comments stored now; throws std::runtime_error when there is none.
[[nodiscard]] firestore::ParsedPlacedFirestoreEntity<domain::Task> storedTask(
    ServerStore& store, const std::string& workspaceId, const std::string& taskId);
[[nodiscard]] firestore::ParsedPlacedFirestoreEntity<domain::List> storedList(
    ServerStore& store, const std::string& workspaceId, const std::string& listId);
[[nodiscard]] domain::TaskComments storedComments(ServerStore& store,
                                                  const std::string& workspaceId,
                                                  const std::string& taskId);
// The "recordState" of the document at `path`, "" when there is no document.
[[nodiscard]] std::string recordStateAt(ServerStore& store, const std::string& path);
// The change log's last sequence.
[[nodiscard]] std::int64_t lastSequence(ServerStore& store);

}  // namespace quorla::local_server::testing
