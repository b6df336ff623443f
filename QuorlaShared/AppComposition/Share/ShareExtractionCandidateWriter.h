// Creates one task on the server from a task draft, without a local database: the create alone in
// one push, then the draft's due and its assignees as one push each. An answer to the create that
// cannot be trusted is never followed by a second create.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "Domain/Core/Identifiers.h"
#include "Runtime/Cancellation.h"
#include "SyncContract/Task/TaskCreationOrigin.h"

namespace quorla::app_composition {

// Main thread only; made by `create` and held by `shared_ptr`. A running add holds it weakly: a
// writer released meanwhile counts as cancelled.
class ShareExtractionCandidateWriter final
    : public std::enable_shared_from_this<ShareExtractionCandidateWriter> {
public:
    // (due failed, assignees failed), told on the main thread after a create whose follow-up
    // failed; never when both were applied or not needed.
    using MetadataFailureHandler = std::function<void(bool, bool)>;

    // Sends nothing. Every identifier is the lower-cased text of one of `uuids`' identifiers.
    [[nodiscard]] static std::shared_ptr<ShareExtractionCandidateWriter> create(
        std::shared_ptr<app_logic::TaskAppRPC> rpc, domain::WorkspaceId workspaceID,
        std::string language, sync::TaskCreationOrigin origin,
        MetadataFailureHandler onMetadataFailure, std::shared_ptr<app_logic::UUIDGenerator> uuids);

    // Creates the draft's task in `listID` and answers its identifier. Before anything is sent:
    // runtime::CancellationError once cancelled, creationUncertain once an earlier create ended
    // so, AIExtractionFailure failed for a blank title (trimmed of white space and line breaks),
    // a title above 200 or a memo above 10000 scalars as given, or subtask lines
    // AIExtractionLogic::validSubtasks refuses, and the DomainError of the subtasks' building.
    // Identifiers are drawn in order: task, subtasks, create, due, assignees. The title goes
    // untrimmed, an empty memo as no note, the reading hint is `ja` for the language "ja" exactly.
    // A rejected create throws AIExtractionFailure rejected with the answer's message, failed
    // without one; any other failure of the create (transport, cancellation, an answer that does
    // not decode, is not exactly one result for this operation or does not fit the command) makes
    // the writer uncertain for good and throws creationUncertain. Follow-ups only report through
    // the handler, at most once. `token` stands for the cancellation of the task running the
    // add; it goes with every push.
    [[nodiscard]] QCoro::Task<domain::TaskId> add(app_logic::AIExtractionDraft draft,
                                                  domain::ListId listID,
                                                  runtime::CancellationToken token = {});

    // Every later step of a running or later add throws runtime::CancellationError; a push in
    // flight is not interrupted.
    void cancel() { cancelled_ = true; }

private:
    ShareExtractionCandidateWriter(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                                   domain::WorkspaceId workspaceID, std::string language,
                                   sync::TaskCreationOrigin origin,
                                   MetadataFailureHandler onMetadataFailure,
                                   std::shared_ptr<app_logic::UUIDGenerator> uuids);

    struct Steps;

    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
    domain::WorkspaceId workspaceID_;
    std::string language_;
    sync::TaskCreationOrigin origin_;
    MetadataFailureHandler onMetadataFailure_;
    std::shared_ptr<app_logic::UUIDGenerator> uuids_;
    bool creationUncertain_ = false;
    bool cancelled_ = false;
};

}  // namespace quorla::app_composition
