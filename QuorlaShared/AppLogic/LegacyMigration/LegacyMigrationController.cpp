/*
 * Drives a migration from its link to its end: begin loads the stored identifier and either
 * resumes that migration or previews the link's offer, the toggles adjust the selection, and
 * execute sends it and then resumes until the server is done. Outcomes are told through the
 * published state; the returned value says only whether a call was acted on. Each request is an
 * attempt numbered by generation_, and an answer whose number is no longer current is dropped.
 * Coroutines that use members after an await first test that the controller still exists.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationController.h"

#include <utility>
#include <variant>

#include "AppLogic/LegacyMigration/LegacyMigrationOutcomes.h"
#include "AppLogic/LegacyMigration/LegacyMigrationSelectionLogic.h"
#include "Domain/Text/WholeMatchPattern.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

namespace {

using MigrationState = LegacyMigrationControllerState;
using MigrationActionResult = LegacyMigrationControllerActionResult;
using MigrationError = LegacyMigrationClientError;

// A clock reading beyond this many seconds either side of 1970 expires every grant.
constexpr std::int64_t kLargestUsableUnixSeconds = 9007199254740991;

const domain::WholeMatchPattern& executionRequestIdPattern() {
    // Built once, on the first call. Accepts 1 to 128 characters that begin with a letter or
    // digit: a 36-character UUID text passes, while an empty string or "-a" does not.
    static const domain::WholeMatchPattern pattern("[A-Za-z0-9][A-Za-z0-9._:-]{0,127}",
                                                   "the execution request id pattern");
    return pattern;
}

// Clears the stored resume identifier; answers whether that worked.
QCoro::Task<bool> clearStoredResumeState(std::shared_ptr<LegacyMigrationResumeStatePort> store) {
    try {
        co_await store->clear();
    } catch (...) {
        co_return false;
    }
    co_return true;
}

}  // namespace

std::shared_ptr<LegacyMigrationController> LegacyMigrationController::create(
    std::shared_ptr<LegacyMigrationClientPort> client,
    std::shared_ptr<LegacyMigrationResumeStatePort> resumeState, NowUnixSeconds nowUnixSeconds,
    CreateRequestId createRequestId, StateChangeCallback onStateChange) {
    // Shared ownership is required: the coroutines that use members after an await take
    // weak_from_this(), and for an object no shared_ptr owns that pointer is expired from the
    // start, so they would stop after their first await.
    return std::shared_ptr<LegacyMigrationController>(new LegacyMigrationController(
        std::move(client), std::move(resumeState), std::move(nowUnixSeconds),
        std::move(createRequestId), std::move(onStateChange)));
}

LegacyMigrationController::LegacyMigrationController(
    std::shared_ptr<LegacyMigrationClientPort> client,
    std::shared_ptr<LegacyMigrationResumeStatePort> resumeState, NowUnixSeconds nowUnixSeconds,
    CreateRequestId createRequestId, StateChangeCallback onStateChange)
    : state_(MigrationState::waiting()),
      onStateChange_(std::move(onStateChange)),
      client_(std::move(client)),
      resumeState_(std::move(resumeState)),
      nowUnixSeconds_(std::move(nowUnixSeconds)),
      createRequestId_(std::move(createRequestId)) {}

QCoro::Task<MigrationActionResult> LegacyMigrationController::begin(
    std::optional<LegacyMigrationInput> input) {
    // Any state but Waiting means a migration is already under way or has ended, and a further
    // link is then ignored.
    if (!active_ || !std::holds_alternative<MigrationState::Waiting>(state_.value)) {
        co_return MigrationActionResult::ignored;
    }
    auto started = start(std::move(input));
    co_return co_await std::move(started);
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::execute() {
    const auto* ready = std::get_if<MigrationState::Ready>(&state_.value);
    // An empty selection or one over a member limit is refused here, before a request id is made
    // or anything is stored.
    if (!active_ || ready == nullptr || ready->loaded.selectedGroups().empty() ||
        ready->loaded.hasExceededMemberLimit()) {
        co_return MigrationActionResult::ignored;
    }
    // loaded is copied into the callee, which matters because publishing there replaces the state
    // that ready points into.
    auto started = startExecution(ready->loaded);
    co_return co_await std::move(started);
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::retry() {
    if (!active_) {
        co_return MigrationActionResult::ignored;
    }
    if (std::holds_alternative<MigrationState::InProgress>(state_.value)) {
        // The pending execution goes first: it repeats the same requestId and selection, and only
        // without one is the migration id resumed.
        if (pendingExecution_) {
            auto running = runExecution(*pendingExecution_);
            co_return co_await std::move(running);
        }
        if (pendingMigrationId_) {
            auto resuming = runResume(*pendingMigrationId_, std::nullopt);
            co_return co_await std::move(resuming);
        }
        co_return MigrationActionResult::ignored;
    }
    if (const auto* failure = std::get_if<MigrationState::Failed>(&state_.value);
        failure != nullptr && failure->retryable) {
        // Failed and Rejected take the same path except for a preview, which is repeated only
        // after a failure.
        auto repeated = retryFailedStep(failure->operation, true);
        co_return co_await std::move(repeated);
    }
    if (const auto* rejection = std::get_if<MigrationState::Rejected>(&state_.value);
        rejection != nullptr && rejection->retryable) {
        auto repeated = retryFailedStep(rejection->operation, false);
        co_return co_await std::move(repeated);
    }
    co_return MigrationActionResult::ignored;
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::retryFailedStep(
    LegacyMigrationOperation operation, bool failedState) {
    switch (operation) {
        case LegacyMigrationOperation::execute:
            if (pendingExecution_) {
                auto running = runExecution(*pendingExecution_);
                co_return co_await std::move(running);
            }
            // Left by a failed save: nothing was sent, so the whole start is repeated with a new
            // requestId. The exchange clears the flag so that it serves one retry; another failed
            // save sets it again.
            if (std::exchange(executionStartToRepeat_, false) && state_.loaded() != nullptr) {
                auto started = startExecution(*state_.loaded());
                co_return co_await std::move(started);
            }
            break;
        case LegacyMigrationOperation::resume:
            if (pendingMigrationId_) {
                auto resuming = runResume(*pendingMigrationId_, std::nullopt);
                co_return co_await std::move(resuming);
            }
            // Set when the stored identifier could not be loaded, which is published as a resume
            // failure; the retry repeats the load with the input first given to begin.
            if (auto pending = std::exchange(beginToRepeat_, std::nullopt)) {
                auto started = start(std::move(pending->input));
                co_return co_await std::move(started);
            }
            break;
        case LegacyMigrationOperation::preview:
            // pendingPreview_ still holds the earlier selection, since runPreview releases it only
            // on success, so the retry passes it on again.
            if (failedState) {
                auto previewing = runPreview(pendingPreview_);
                co_return co_await std::move(previewing);
            }
            break;
    }
    co_return MigrationActionResult::ignored;
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::refreshPreview() {
    const auto* ready = std::get_if<MigrationState::Ready>(&state_.value);
    if (!active_ || ready == nullptr) {
        co_return MigrationActionResult::ignored;
    }
    auto previewing = runPreview(ready->loaded);
    co_return co_await std::move(previewing);
}

MigrationActionResult LegacyMigrationController::toggleGroup(std::string_view legacyGroupId) {
    const auto* ready = std::get_if<MigrationState::Ready>(&state_.value);
    if (!active_ || ready == nullptr) {
        return MigrationActionResult::ignored;
    }
    auto toggled = LegacyMigrationSelectionLogic::toggleGroup(ready->loaded, legacyGroupId);
    if (!toggled) {
        // No value means the toggle does not apply, so nothing is published and the callback is
        // not called.
        return MigrationActionResult::ignored;
    }
    publish(MigrationState::ready(std::move(*toggled)));
    return MigrationActionResult::started;
}

MigrationActionResult LegacyMigrationController::toggleMember(std::string_view legacyMemberKey,
                                                              std::string_view legacyGroupId) {
    const auto* ready = std::get_if<MigrationState::Ready>(&state_.value);
    if (!active_ || ready == nullptr) {
        return MigrationActionResult::ignored;
    }
    auto toggled =
        LegacyMigrationSelectionLogic::toggleMember(ready->loaded, legacyMemberKey, legacyGroupId);
    if (!toggled) {
        return MigrationActionResult::ignored;
    }
    // Publishing replaces the state that ready points into, so ready must not be used after this.
    publish(MigrationState::ready(std::move(*toggled)));
    return MigrationActionResult::started;
}

void LegacyMigrationController::dispose() {
    if (!active_) {
        return;
    }
    // The attempt is made stale before it is cancelled: code that resumes during cancel() then
    // finds active_ false and publishes nothing.
    active_ = false;
    ++generation_;
    if (auto cancel = std::exchange(cancelActiveAttempt_, nullptr)) {
        cancel();
    }
    grant_.reset();
    expectedMigrationId_.reset();
    pendingPreview_.reset();
    pendingExecution_.reset();
    pendingMigrationId_.reset();
    clearStoredResumeAfterPreview_ = false;
    beginToRepeat_.reset();
    executionStartToRepeat_ = false;
    // Assigned directly instead of through publish, so the callback is not told about the
    // disposal.
    state_ = MigrationState::waiting();
}

// The awaits on the stored identifier are no attempts: after them only `active_` is tested.
QCoro::Task<MigrationActionResult> LegacyMigrationController::start(
    std::optional<LegacyMigrationInput> input) {
    // Taken before the await, because afterwards this object may be gone. expired() is tested
    // before active_ for the same reason, as reading a member of a destroyed object is undefined
    // behavior.
    const auto weak = weak_from_this();
    const auto store = resumeState_;
    std::optional<std::string> stored;
    bool loaded = true;
    try {
        stored = co_await store->load();
    } catch (...) {
        // Only noted here: publishing has to wait until the controller is known to be alive.
        loaded = false;
    }
    if (weak.expired() || !active_) {
        co_return MigrationActionResult::started;
    }
    if (!loaded) {
        // Kept before publishing so that a retry made from inside the callback already finds it.
        beginToRepeat_ = PendingBegin{std::move(input)};
        publish(MigrationState::failed(MigrationError::unexpected, std::nullopt,
                                       LegacyMigrationOperation::resume, true));
        co_return MigrationActionResult::started;
    }
    // With m1 stored, a link for m1 or no link resumes m1, without a grant and without an expiry
    // check. A link for m2 goes on to a preview, and m1 is cleared from the store once that is
    // answered.
    if (stored && (!input || input->migrationId == *stored)) {
        pendingMigrationId_ = *stored;
        auto resuming = runResume(*stored, std::nullopt);
        co_return co_await std::move(resuming);
    }
    if (!input) {
        publish(MigrationState::missingGrant());
        co_return MigrationActionResult::started;
    }
    if (!checkGrantExpiry(input->expiresAtUnixSeconds)) {
        co_return MigrationActionResult::started;
    }
    // The old identifier is not cleared yet: as long as the new preview has not succeeded, a
    // controller begun later can still resume it.
    clearStoredResumeAfterPreview_ = stored.has_value();
    grant_ = input->grant;
    expectedMigrationId_ = input->migrationId;
    auto previewing = runPreview(std::nullopt);
    co_return co_await std::move(previewing);
}

// Publishes the reason itself when it answers false, so the caller only returns.
bool LegacyMigrationController::checkGrantExpiry(std::int64_t expiresAtUnixSeconds) {
    std::int64_t now = 0;
    try {
        now = nowUnixSeconds_();
    } catch (...) {
        publish(MigrationState::failed(MigrationError::unexpected, std::nullopt,
                                       LegacyMigrationOperation::preview, false));
        return false;
    }
    // The comparison is strict: with an expiry of 1000, a clock at 999 passes and one at 1000 is
    // expired.
    if (now >= -kLargestUsableUnixSeconds && now <= kLargestUsableUnixSeconds &&
        now < expiresAtUnixSeconds) {
        return true;
    }
    publish(MigrationState::rejected(LegacyMigrationExecuteRejection::grantExpired, std::nullopt,
                                     LegacyMigrationOperation::preview, false));
    return false;
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::startExecution(
    LegacyMigrationLoadedState loaded) {
    const auto weak = weak_from_this();
    std::optional<std::string> requestId;
    try {
        requestId = createRequestId_();
    } catch (...) {
        // A throwing generator and an unusable id end alike: a final failure before anything is
        // stored or sent.
        requestId.reset();
    }
    if (!requestId || !executionRequestIdPattern().matchesWhole(*requestId)) {
        publish(MigrationState::failed(MigrationError::unexpected, std::move(loaded),
                                       LegacyMigrationOperation::execute, false));
        co_return MigrationActionResult::started;
    }
    PendingExecution pending{.loaded = std::move(loaded), .requestId = std::move(*requestId)};
    // A copy stays in this frame, because the member may be reset while the save is awaited.
    pendingExecution_ = pending;

    const auto store = resumeState_;
    bool saved = true;
    try {
        // The id is stored before the server is asked to execute, so that an execution cut short
        // can be found and resumed by a later begin.
        co_await store->save(pending.loaded.migrationId);
    } catch (...) {
        saved = false;
    }
    if (weak.expired() || !active_) {
        co_return MigrationActionResult::started;
    }
    if (!saved) {
        pendingExecution_.reset();
        executionStartToRepeat_ = true;
        publish(MigrationState::failed(MigrationError::unexpected, std::move(pending.loaded),
                                       LegacyMigrationOperation::execute, true));
        co_return MigrationActionResult::started;
    }
    pendingMigrationId_ = pending.loaded.migrationId;
    auto running = runExecution(std::move(pending));
    co_return co_await std::move(running);
}

// The port throws only when cancelled; that outcome, like any other throw, is an unexpected
// failure, which the generation check then drops.
template <class ClientResult, class Call>
QCoro::Task<std::optional<ClientResult>> LegacyMigrationController::callAsAttempt(
    std::uint64_t attempt, Call call) {
    // The callback ran in publish just before this and may have disposed the controller or started
    // another attempt; then no request is sent.
    if (!isCurrent(attempt)) {
        co_return std::nullopt;
    }
    const auto weak = weak_from_this();
    auto running = runtime::spawn(
        [call = std::move(call)](runtime::CancellationToken token) -> QCoro::Task<ClientResult> {
            // Exceptions end here, so the awaiting side gets a ClientResult in either case and
            // needs no handler of its own.
            try {
                auto answer = call(std::move(token));
                co_return co_await std::move(answer);
            } catch (...) {
            }
            co_return ClientResult{LegacyMigrationClientError::unexpected};
        });
    cancelActiveAttempt_ = [running] { running.cancel(); };
    ClientResult result = co_await running.value();
    // A stale attempt leaves cancelActiveAttempt_ alone, since by now it may belong to a newer
    // one. The empty answer tells the caller to return without publishing or touching a member.
    if (weak.expired() || !isCurrent(attempt)) {
        co_return std::nullopt;
    }
    cancelActiveAttempt_ = nullptr;
    co_return result;
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::runPreview(
    std::optional<LegacyMigrationLoadedState> previous) {
    // Without a grant there is nothing to ask with; it is dropped on disposal, after a completed
    // execution and when an answer names another migration.
    if (!active_ || !grant_) {
        co_return MigrationActionResult::ignored;
    }
    const auto weak = weak_from_this();
    pendingPreview_ = std::move(previous);
    // A new preview replaces the offer the old execution was chosen from, so a later retry must
    // not send that one again.
    pendingExecution_.reset();
    const auto attempt = startAttempt();
    publish(MigrationState::previewing());
    auto call = [client = client_, request = LegacyMigrationPreviewRequest{.grant = *grant_}](
                    runtime::CancellationToken token) {
        return client->preview(request, std::move(token));
    };
    auto answer = callAsAttempt<LegacyMigrationPreviewResult>(attempt, std::move(call));
    const auto answered = co_await std::move(answer);
    if (!answered) {
        co_return MigrationActionResult::started;
    }
    const LegacyMigrationPreviewResult& result = *answered;

    if (const auto* rejection = std::get_if<LegacyMigrationPreviewRejection>(&result)) {
        // Converted to the execution's rejection type, the one the state carries; no preview
        // rejection can be retried.
        publish(MigrationState::rejected(executeRejection(*rejection), std::nullopt,
                                         LegacyMigrationOperation::preview, false));
        co_return MigrationActionResult::started;
    }
    if (const auto* error = std::get_if<LegacyMigrationClientError>(&result)) {
        publish(MigrationState::failed(*error, std::nullopt, LegacyMigrationOperation::preview,
                                       *error != MigrationError::configuration));
        co_return MigrationActionResult::started;
    }
    const auto& response = std::get<LegacyMigrationPreviewResponse>(result);
    // expectedMigrationId_ is an optional, so an empty one also counts as a mismatch. Dropping the
    // grant makes later runs of the preview or execution stop at their first test.
    if (expectedMigrationId_ != response.migrationId) {
        grant_.reset();
        expectedMigrationId_.reset();
        publish(MigrationState::failed(MigrationError::unexpected, std::nullopt,
                                       LegacyMigrationOperation::preview, false));
        co_return MigrationActionResult::started;
    }
    // Reached only with a matching answer for the new link. A failed clear leaves the flag set, so
    // the retry repeats both the preview and the clear.
    if (clearStoredResumeAfterPreview_) {
        const bool cleared = co_await clearStoredResumeState(resumeState_);
        if (weak.expired() || !isCurrent(attempt)) {
            co_return MigrationActionResult::started;
        }
        if (!cleared) {
            publish(MigrationState::failed(MigrationError::unexpected, std::nullopt,
                                           LegacyMigrationOperation::preview, true));
            co_return MigrationActionResult::started;
        }
        clearStoredResumeAfterPreview_ = false;
    }
    // The earlier selection is used and released only now, after the steps that could still fail
    // and be retried.
    auto loaded = LegacyMigrationSelectionLogic::loadedState(response, pendingPreview_);
    pendingPreview_.reset();
    publish(MigrationState::ready(std::move(loaded)));
    co_return MigrationActionResult::started;
}

QCoro::Task<MigrationActionResult> LegacyMigrationController::runExecution(
    PendingExecution pending) {
    if (!active_ || !grant_) {
        co_return MigrationActionResult::ignored;
    }
    const auto attempt = startAttempt();
    // Refers to the copy in this coroutine's frame, so it stays valid after pendingExecution_ is
    // reset or the state replaced.
    const auto& loaded = pending.loaded;
    publish(MigrationState::executing(loaded));
    auto call = [client = client_,
                 request = LegacyMigrationExecuteRequest{
                     .grant = *grant_,
                     .requestId = pending.requestId,
                     .selectedGroups = loaded.selectedGroups()}](runtime::CancellationToken token) {
        return client->execute(request, std::move(token));
    };
    auto answer = callAsAttempt<LegacyMigrationExecutionResult>(attempt, std::move(call));
    const auto answered = co_await std::move(answer);
    if (!answered) {
        co_return MigrationActionResult::started;
    }
    const LegacyMigrationExecutionResult& result = *answered;

    if (const auto* rejection = std::get_if<LegacyMigrationExecuteRejection>(&result)) {
        // A retryable rejection keeps pendingExecution_ and the stored id for the retry. A final
        // one forgets them first, and is published only if the attempt is still current after that
        // await.
        if (retryable(*rejection)) {
            publish(MigrationState::rejected(*rejection, loaded, LegacyMigrationOperation::execute,
                                             true));
        } else if (co_await forgetExecution(attempt)) {
            publish(MigrationState::rejected(*rejection, loaded, LegacyMigrationOperation::execute,
                                             false));
        }
        co_return MigrationActionResult::started;
    }
    if (const auto* error = std::get_if<LegacyMigrationClientError>(&result)) {
        // Client errors other than configuration can be retried, also a network failure after
        // which the server may already have begun; the repeat carries the same requestId.
        if (*error != MigrationError::configuration) {
            publish(
                MigrationState::failed(*error, loaded, LegacyMigrationOperation::execute, true));
        } else if (co_await forgetExecution(attempt)) {
            publish(
                MigrationState::failed(*error, loaded, LegacyMigrationOperation::execute, false));
        }
        co_return MigrationActionResult::started;
    }
    const auto& response = std::get<LegacyMigrationExecutionResponse>(result);
    // An answer that names another migration is a final failure, and the grant and the pending
    // execution go with it.
    if (response.migrationId != loaded.migrationId) {
        pendingExecution_.reset();
        grant_.reset();
        expectedMigrationId_.reset();
        publish(MigrationState::failed(MigrationError::unexpected, loaded,
                                       LegacyMigrationOperation::execute, false));
        co_return MigrationActionResult::started;
    }
    if (response.status == LegacyMigrationExecutionStatus::complete) {
        // The complete state is published last, after the stored id has been dealt with and the
        // grant dropped, so the callback finds no pending work.
        if (co_await forgetExecution(attempt)) {
            grant_.reset();
            expectedMigrationId_.reset();
            publish(MigrationState::complete(loaded, progress(response)));
        }
        co_return MigrationActionResult::started;
    }
    pendingMigrationId_ = response.migrationId;
    publish(MigrationState::inProgress(loaded, progress(response)));
    auto resuming = runResume(response.migrationId, loaded);
    co_return co_await std::move(resuming);
}

// Asks again at once while the server answers "in progress", one request at a time: each
// request advances the server's work, and there is no delay and no limit.
QCoro::Task<MigrationActionResult> LegacyMigrationController::runResume(
    std::string migrationId, std::optional<LegacyMigrationLoadedState> loaded) {
    if (!active_) {
        co_return MigrationActionResult::ignored;
    }
    // A migration resumed from its stored id has no preview to show, so its states carry a loaded
    // state that is empty but for the id.
    const auto shown =
        loaded ? std::move(*loaded) : LegacyMigrationLoadedState::make({}, migrationId, {});
    while (true) {
        const auto attempt = startAttempt();
        publish(MigrationState::executing(shown));
        auto call = [client = client_,
                     request = LegacyMigrationResumeRequest{.migrationId = migrationId}](
                        runtime::CancellationToken token) {
            return client->resume(request, std::move(token));
        };
        auto answer = callAsAttempt<LegacyMigrationExecutionResult>(attempt, std::move(call));
        const auto answered = co_await std::move(answer);
        if (!answered) {
            co_return MigrationActionResult::started;
        }
        const LegacyMigrationExecutionResult& result = *answered;

        if (const auto* rejection = std::get_if<LegacyMigrationExecuteRejection>(&result)) {
            // selectionInvalid is final here whatever retryable() says, since a resume request
            // carries no selection that could be changed.
            if (*rejection == LegacyMigrationExecuteRejection::selectionInvalid ||
                !retryable(*rejection)) {
                if (!co_await clearStoredResume(attempt)) {
                    co_return MigrationActionResult::started;
                }
                pendingMigrationId_.reset();
                publish(MigrationState::rejected(*rejection, shown,
                                                 LegacyMigrationOperation::resume, false));
            } else {
                publish(MigrationState::rejected(*rejection, shown,
                                                 LegacyMigrationOperation::resume, true));
            }
            co_return MigrationActionResult::started;
        }
        if (const auto* error = std::get_if<LegacyMigrationClientError>(&result)) {
            // The stored id stays in place for each client error, so a controller begun later can
            // still resume the migration, even after a configuration failure.
            publish(MigrationState::failed(*error, shown, LegacyMigrationOperation::resume,
                                           *error != MigrationError::configuration));
            co_return MigrationActionResult::started;
        }
        const auto& response = std::get<LegacyMigrationExecutionResponse>(result);
        if (response.migrationId != migrationId) {
            pendingMigrationId_.reset();
            publish(MigrationState::failed(MigrationError::unexpected, shown,
                                           LegacyMigrationOperation::resume, false));
            co_return MigrationActionResult::started;
        }
        if (response.status == LegacyMigrationExecutionStatus::complete) {
            // A false answer means the attempt went stale during the await, not that the store
            // failed.
            if (!co_await clearStoredResume(attempt)) {
                co_return MigrationActionResult::started;
            }
            pendingMigrationId_.reset();
            publish(MigrationState::complete(shown, progress(response)));
            co_return MigrationActionResult::started;
        }
        pendingMigrationId_ = migrationId;
        publish(MigrationState::inProgress(shown, progress(response)));
        // The callback may have disposed the controller; going round again would publish an
        // executing state after the disposal.
        if (!active_) {
            co_return MigrationActionResult::started;
        }
    }
}

QCoro::Task<bool> LegacyMigrationController::clearStoredResume(std::uint64_t attempt) {
    const auto weak = weak_from_this();
    // Whether the store managed to clear is not part of the answer, which tells only that the
    // controller exists and the attempt is current.
    co_await clearStoredResumeState(resumeState_);
    co_return !weak.expired() && isCurrent(attempt);
}

QCoro::Task<bool> LegacyMigrationController::forgetExecution(std::uint64_t attempt) {
    auto cleared = clearStoredResume(attempt);
    // On false the fields stay untouched: they may belong to a newer attempt, or the controller
    // may be gone.
    if (!co_await std::move(cleared)) {
        co_return false;
    }
    pendingExecution_.reset();
    pendingMigrationId_.reset();
    co_return true;
}

std::uint64_t LegacyMigrationController::startAttempt() {
    if (auto cancel = std::exchange(cancelActiveAttempt_, nullptr)) {
        cancel();
    }
    // With attempt 3 running this answers 4, and isCurrent(3) is false from then on, so a late
    // answer to 3 is dropped.
    return ++generation_;
}

bool LegacyMigrationController::isCurrent(std::uint64_t attempt) const {
    return active_ && generation_ == attempt;
}

// The callback is copied first: it may replace itself while it runs.
void LegacyMigrationController::publish(LegacyMigrationControllerState state) {
    // Stored before the callback runs, which may call back into the controller; fields that a
    // retry needs are therefore set before publishing.
    state_ = std::move(state);
    if (const auto callback = onStateChange_) {
        callback(state_);
    }
}

}  // namespace quorla::app_logic
