/*
 * Pushes task and list mutations as a client would and reads back what the server stored. A push
 * goes from mutations to a request, through the typed client with a bearer token, and then through
 * responseOf, which turns a failed or undecodable answer into an exception. Tests that expect a
 * refusal can stop at the send functions and inspect the raw answer. The stored readers bypass the
 * network: they take a document straight from the ServerStore and parse it.
 */
#include "LocalServer/testing/PushCalls.h"

#include <stdexcept>

#include "AppLogic/Push/MutationRPCLogic.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/TaskCommentsDocument.h"
#include "FirestoreContract/Documents/TaskDocument.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {
namespace {

StoredDocument documentAt(ServerStore& store, const std::string& path) {
    std::optional<StoredDocument> document;
    // The document is carried out of the callback in a local, so parsing happens after the read
    // has ended. An empty local means that nothing is stored at the path.
    store.read([&](const StoreReader& reader) { document = reader.document(path); });
    if (!document) {
        throw std::runtime_error("no document at " + path);
    }
    return std::move(*document);
}

// Serves both kinds of push, as it needs only a `result` that holds either a response or an error
// with a code and an optional message.
template <class Answer>
auto responseOf(Answer answer) {
    if (!answer.result) {
        throw std::runtime_error("the push failed with " +
                                 std::to_string(answer.result.error().code) + ": " +
                                 answer.result.error().message.value_or(""));
    }
    // The decoded value is only a check and is dropped; the caller gets the response message
    // itself.
    if (!app_logic::MutationRPCLogic::decode(*answer.result)) {
        throw std::runtime_error("the client refuses the push's answer");
    }
    return std::move(*answer.result);
}

}  // namespace

taskapp::v1::PushTaskMutationsRequest taskPushOf(const std::vector<sync::TaskMutation>& mutations) {
    return app_logic::MutationRPCLogic::taskRequest(mutations);
}

taskapp::v1::PushListMutationsRequest listPushOf(const std::vector<sync::ListMutation>& mutations) {
    return app_logic::MutationRPCLogic::listRequest(mutations);
}

rpc::UnaryResponse<taskapp::v1::PushTaskMutationsResponse> sendTaskPush(
    LocalServerClient& client, const taskapp::v1::PushTaskMutationsRequest& request) {
    // Drives the event loop until the call is done, so the caller needs no coroutine. The token is
    // asked of the client for each send because service() adds no authorization of its own.
    return runtime::runToCompletion(
        client.service().pushTaskMutations(request, LocalServerClient::bearer(client.idToken())));
}

rpc::UnaryResponse<taskapp::v1::PushListMutationsResponse> sendListPush(
    LocalServerClient& client, const taskapp::v1::PushListMutationsRequest& request) {
    // As with tasks, a failed call comes back inside the answer and is not turned into an
    // exception here.
    return runtime::runToCompletion(
        client.service().pushListMutations(request, LocalServerClient::bearer(client.idToken())));
}

taskapp::v1::PushTaskMutationsResponse pushTasks(LocalServerClient& client,
                                                 const std::vector<sync::TaskMutation>& mutations) {
    return responseOf(sendTaskPush(client, taskPushOf(mutations)));
}

taskapp::v1::PushListMutationsResponse pushLists(LocalServerClient& client,
                                                 const std::vector<sync::ListMutation>& mutations) {
    return responseOf(sendListPush(client, listPushOf(mutations)));
}

firestore::ParsedPlacedFirestoreEntity<domain::Task> storedTask(ServerStore& store,
                                                                const std::string& workspaceId,
                                                                const std::string& taskId) {
    // For workspace "w1" and task "t1" this is "workspaces/w1/tasks/t1". The ids go to the parser
    // separately, and a document it refuses throws with the path and the field at fault.
    const auto path = "workspaces/" + workspaceId + "/tasks/" + taskId;
    auto parsed = firestore::parseTaskDocument({workspaceId}, taskId, documentAt(store, path).body);
    if (!parsed) {
        throw std::runtime_error(path + " does not read at " + parsed.error().field);
    }
    return std::move(*parsed);
}

firestore::ParsedPlacedFirestoreEntity<domain::List> storedList(ServerStore& store,
                                                                const std::string& workspaceId,
                                                                const std::string& listId) {
    const auto path = "workspaces/" + workspaceId + "/lists/" + listId;
    auto parsed = firestore::parseListDocument({workspaceId}, listId, documentAt(store, path).body);
    if (!parsed) {
        throw std::runtime_error(path + " does not read at " + parsed.error().field);
    }
    return std::move(*parsed);
}

domain::TaskComments storedComments(ServerStore& store, const std::string& workspaceId,
                                    const std::string& taskId) {
    // The comments of a task share one document, whose id is the task's own id.
    const auto path = "workspaces/" + workspaceId + "/comments/" + taskId;
    auto parsed =
        firestore::parseTaskCommentsDocument({workspaceId}, {taskId}, documentAt(store, path).body);
    if (!parsed) {
        throw std::runtime_error(path + " does not read at " + parsed.error().field);
    }
    // Only the entity is answered; the rest of the parsed result, which storedTask and storedList
    // keep, is dropped.
    return std::move(parsed->entity);
}

std::string recordStateAt(ServerStore& store, const std::string& path) {
    std::optional<StoredDocument> document;
    store.read([&](const StoreReader& reader) { document = reader.document(path); });
    // Unlike the readers above, this does not throw: a missing document, a missing field and a
    // value that is not a string each give "". The pointers reach into `document`, so the text is
    // copied out on return.
    const auto* state = document ? document->body.find("recordState") : nullptr;
    const auto* text = state != nullptr ? state->getIf<std::string>() : nullptr;
    return text != nullptr ? *text : std::string();
}

std::int64_t lastSequence(ServerStore& store) {
    std::int64_t sequence = 0;
    // Read before and after a push, the two values show whether the log has moved on.
    store.read([&](const StoreReader& reader) { sequence = reader.lastSequence(); });
    return sequence;
}

}  // namespace quorla::local_server::testing
