// Runs one legacy-data migration for its screen: from a migration link (or an execution that was
// interrupted earlier) through the preview, the user's choice, the execution and its progress to
// completion, repeating a failed step on request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "AppLogic/LegacyMigration/LegacyMigrationClientPort.h"
#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"
#include "AppLogic/LegacyMigration/LegacyMigrationResumeStatePort.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`); a running operation holds it weakly.
// Every server call is one attempt in a task of its own; starting one cancels the previous, and a
// result is applied only while its attempt is the latest and the controller is not disposed.
// Failures end in a published `failed` or `rejected` state; nothing is thrown. Publishing stores
// the state, then calls `onStateChange` with it, also when it did not change.
//
// The identifier of an execution that was started is kept through `resumeState` until it is seen
// to finish, so a later controller resumes it. Asynchronous operations end after the step they
// started (the requests it chains included) has ended; `ignored` when they did nothing.
class LegacyMigrationController : public std::enable_shared_from_this<LegacyMigrationController> {
public:
    // Whole seconds since 1970-01-01T00:00:00Z; may throw.
    using NowUnixSeconds = std::function<std::int64_t()>;
    // The identifier of one execution request; may throw.
    using CreateRequestId = std::function<std::string()>;
    using StateChangeCallback = std::function<void(const LegacyMigrationControllerState&)>;
    using ActionResult = LegacyMigrationControllerActionResult;

    // The state starts as `waiting`; nothing is published.
    [[nodiscard]] static std::shared_ptr<LegacyMigrationController> create(
        std::shared_ptr<LegacyMigrationClientPort> client,
        std::shared_ptr<LegacyMigrationResumeStatePort> resumeState, NowUnixSeconds nowUnixSeconds,
        CreateRequestId createRequestId, StateChangeCallback onStateChange);

    LegacyMigrationController(const LegacyMigrationController&) = delete;
    LegacyMigrationController& operator=(const LegacyMigrationController&) = delete;

    [[nodiscard]] const LegacyMigrationControllerState& state() const { return state_; }
    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    // In `waiting` only. Resumes the stored execution when there is one and `input` is none or of
    // the same migration (its grant unchecked); otherwise previews `input` while its grant has not
    // expired (a stored execution of another migration is forgotten once that preview succeeds),
    // or publishes `missingGrant` without either.
    QCoro::Task<ActionResult> begin(std::optional<LegacyMigrationInput> input);

    // In `ready` with a group selected and no member limit exceeded: draws a request identifier,
    // stores the migration for resuming, then executes and follows the execution to its end.
    QCoro::Task<ActionResult> execute();

    // Repeats the failed step of a retryable `failed` or `rejected` state, or continues in
    // `inProgress`. A repeated execution sends the same request identifier; a repeated resume
    // starts from a placeholder without groups. After a failed read of the stored identifier it
    // begins again with the same input, and after a failed save of it it executes the failed
    // state's choice again with a new request identifier.
    QCoro::Task<ActionResult> retry();

    // In `ready`: previews again, keeping the choices for the groups still offered and ready.
    QCoro::Task<ActionResult> refreshPreview();

    // In `ready`: selects or deselects a ready group.
    ActionResult toggleGroup(std::string_view legacyGroupId);

    // In `ready`: chooses or drops a member of a selected, ready copied group; never the
    // signed-in user's member.
    ActionResult toggleMember(std::string_view legacyMemberKey, std::string_view legacyGroupId);

    // Stops the controller for good: cancels the running attempt, forgets the link, and sets the
    // state to `waiting` without publishing it. The stored identifier stays for a later
    // controller.
    void dispose();

private:
    // An execution, kept so that it can be repeated under the same request identifier.
    struct PendingExecution {
        LegacyMigrationLoadedState loaded;
        std::string requestId;
    };
    // The input of a start whose read of the stored identifier failed.
    struct PendingBegin {
        std::optional<LegacyMigrationInput> input;
    };

    LegacyMigrationController(std::shared_ptr<LegacyMigrationClientPort> client,
                              std::shared_ptr<LegacyMigrationResumeStatePort> resumeState,
                              NowUnixSeconds nowUnixSeconds, CreateRequestId createRequestId,
                              StateChangeCallback onStateChange);

    QCoro::Task<ActionResult> start(std::optional<LegacyMigrationInput> input);
    QCoro::Task<ActionResult> startExecution(LegacyMigrationLoadedState loaded);
    QCoro::Task<ActionResult> runPreview(std::optional<LegacyMigrationLoadedState> previous);
    QCoro::Task<ActionResult> runExecution(PendingExecution pending);
    QCoro::Task<ActionResult> runResume(std::string migrationId,
                                        std::optional<LegacyMigrationLoadedState> loaded);
    QCoro::Task<ActionResult> retryFailedStep(LegacyMigrationOperation operation, bool failedState);

    // Runs `call` (taking the attempt's token) in a task of its own, which cancelActiveAttempt_
    // cancels; its result, or none when the attempt is no longer current once it is in.
    template <class ClientResult, class Call>
    QCoro::Task<std::optional<ClientResult>> callAsAttempt(std::uint64_t attempt, Call call);
    // Clears the stored identifier (a failure of the store is ignored); answers whether the
    // attempt is still current afterwards.
    QCoro::Task<bool> clearStoredResume(std::uint64_t attempt);
    // The same, then forgets the execution and the migration it would resume.
    QCoro::Task<bool> forgetExecution(std::uint64_t attempt);
    // Answers whether the grant is usable; publishes the reason when it is not.
    bool checkGrantExpiry(std::int64_t expiresAtUnixSeconds);
    // Cancels the running attempt and returns the number of the next one.
    std::uint64_t startAttempt();
    [[nodiscard]] bool isCurrent(std::uint64_t attempt) const;
    void publish(LegacyMigrationControllerState state);

    LegacyMigrationControllerState state_;
    StateChangeCallback onStateChange_;
    std::shared_ptr<LegacyMigrationClientPort> client_;
    std::shared_ptr<LegacyMigrationResumeStatePort> resumeState_;
    NowUnixSeconds nowUnixSeconds_;
    CreateRequestId createRequestId_;
    bool active_ = true;
    std::uint64_t generation_ = 0;
    std::function<void()> cancelActiveAttempt_;
    std::optional<std::string> grant_;
    // The link's migration, which the preview must answer with.
    std::optional<std::string> expectedMigrationId_;
    // A stored identifier of another migration, to be cleared once a preview succeeds.
    bool clearStoredResumeAfterPreview_ = false;
    // The choice a running or failed preview carries over.
    std::optional<LegacyMigrationLoadedState> pendingPreview_;
    std::optional<PendingExecution> pendingExecution_;
    // The migration a resumption continues.
    std::optional<std::string> pendingMigrationId_;
    // What retry() repeats where no request is pending: a start whose read of the stored
    // identifier failed, or an execution whose identifier could not be stored.
    std::optional<PendingBegin> beginToRepeat_;
    bool executionStartToRepeat_ = false;
};

}  // namespace quorla::app_logic
