/*
 * Starts a Listen through the client's document client and appends each response to a record
 * shared by the running coroutine and the caller. The record's query methods scan that list anew
 * on each call, so their answers grow as responses arrive. Small builders make the targets to
 * listen to: one document by path, or the ordered tasks of a workspace.
 */
#include "LocalServer/testing/RecordedListen.h"

#include "LocalServer/testing/LocalServerClient.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_server::testing {

namespace firestore_v1 = google::firestore::v1;

std::vector<std::string> RecordedListen::consistentTokens() const {
    std::vector<std::string> tokens;
    for (const auto& response : responses) {
        // All four conditions matter: an empty id list means the change speaks for every target,
        // and the read time sets a snapshot point apart from a bare keep-alive.
        if (response.has_target_change() &&
            response.target_change().target_change_type() ==
                firestore_v1::TargetChange::NO_CHANGE &&
            response.target_change().target_ids().empty() &&
            response.target_change().has_read_time()) {
            tokens.push_back(response.target_change().resume_token());
        }
    }
    return tokens;
}

std::vector<std::string> RecordedListen::changedIds() const {
    std::vector<std::string> ids;
    for (const auto& response : responses) {
        if (response.has_document_change()) {
            const auto& name = response.document_change().document().name();
            // Keeps what follows the last slash: a name ending in "/tasks/t00007" gives "t00007".
            // A document sent twice is listed twice.
            ids.push_back(name.substr(name.rfind('/') + 1));
        }
    }
    return ids;
}

// Answers from the first REMOVE; one without a cause reads as code 0, the protobuf default.
std::optional<int> RecordedListen::removalCode() const {
    for (const auto& response : responses) {
        if (response.has_target_change() &&
            response.target_change().target_change_type() == firestore_v1::TargetChange::REMOVE) {
            return response.target_change().cause().code();
        }
    }
    return std::nullopt;
}

std::vector<firestore_v1::TargetChange::TargetChangeType> RecordedListen::targetChanges() const {
    std::vector<firestore_v1::TargetChange::TargetChangeType> types;
    for (const auto& response : responses) {
        // Changes with no ids are left out here, so the points `consistentTokens` collects do not
        // appear among these types.
        if (response.has_target_change() && !response.target_change().target_ids().empty()) {
            types.push_back(response.target_change().target_change_type());
        }
    }
    return types;
}

std::shared_ptr<RecordedListen> listenRaw(LocalServerClient& client, firestore_v1::Target target,
                                          const std::string& resumeToken) {
    auto recorded = std::make_shared<RecordedListen>();
    target.set_target_id(1);
    if (!resumeToken.empty()) {
        // Without a token passed in, the target keeps any resume token it already had.
        target.set_resume_token(resumeToken);
    }
    // The listen holds the record until it ends: the server's stop or the record's own `stop`.
    runtime::spawn([documents = client.documents(), target, recorded]() -> QCoro::Task<void> {
        // Built before the co_await: GCC 12 destroys a lambda made in its operand twice.
        auto onResponse = [recorded](const firestore_v1::ListenResponse& response) {
            recorded->responses.push_back(response);
        };
        auto listening =
            documents->listen(target, false, std::move(onResponse), recorded->stop.token());
        // Cancelling through `stop` ends the coroutine quietly and leaves `end` empty; an end the
        // listen returns is stored.
        try {
            recorded->end = co_await std::move(listening);
        } catch (const runtime::CancellationError&) {
        }
    });
    // The caller gets the record while the stream may still be running, so it has to drive the
    // event loop before expecting responses.
    return recorded;
}

firestore_v1::Target documentTarget(const LocalServerClient& client, const std::string& path) {
    firestore_v1::Target target;
    target.mutable_documents()->add_documents(client.documentName(path));
    return target;
}

firestore_v1::Target workspaceTasksTarget(const std::string& workspaceName) {
    firestore_v1::Target target;
    auto* query = target.mutable_query();
    query->set_parent(workspaceName);
    auto* structured = query->mutable_structured_query();
    structured->add_from()->set_collection_id("tasks");
    // The document name breaks ties between tasks with an equal `updatedAt`, which gives the query
    // a total order.
    for (const char* field : {"updatedAt", "__name__"}) {
        auto* order = structured->add_order_by();
        order->mutable_field()->set_field_path(field);
        order->set_direction(firestore_v1::StructuredQuery::ASCENDING);
    }
    return target;
}

}  // namespace quorla::local_server::testing
