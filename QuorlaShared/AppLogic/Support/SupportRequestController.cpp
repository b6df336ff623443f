/*
 * Runs one support submission at a time and turns its outcome into the form's state. submit()
 * gives run() a weak reference to the shared fields; run() claims an attempt number, settles the
 * operation identifier, spawns the client call and, after the wait, publishes only if its attempt
 * still stands. cancelPresentation() raises the generation, which makes a waiting attempt stale.
 */
#include "AppLogic/Support/SupportRequestController.h"

#include <utility>

#include "Runtime/CallContext.h"

namespace quorla::app_logic {
namespace {

using SupportState = SupportRequestControllerState;
using SupportActionResult = SupportRequestControllerActionResult;

// The handler is copied first: it may replace itself while it runs.
template <class Fields>
void publishSupportRequestState(Fields& fields, SupportState state) {
    // Stored before the handler runs, so a handler that reads state() sees the new value.
    fields.state = std::move(state);
    if (const auto handler = fields.onStateChange) {
        handler(fields.state);
    }
}

// The client's answer; a throw of the client is an unexpected failure.
QCoro::Task<SupportRequestClientResult> submitThroughClient(
    std::shared_ptr<SupportRequestClientPort> client, SupportRequestSubmission submission,
    runtime::CancellationToken token) {
    const runtime::CallContext context{.cancellation = std::move(token)};
    try {
        // The call itself is inside the try as well, so a client that throws before returning its
        // task is also caught.
        auto pending = client->submit(std::move(submission), context);
        co_return co_await std::move(pending);
    } catch (...) {
    }
    co_return SupportRequestClientResult::failure(SupportRequestClientError::unexpected);
}

}  // namespace

// The initial idle state is set directly and not reported to the handler.
SupportRequestController::SupportRequestController(std::shared_ptr<SupportRequestClientPort> client,
                                                   OperationIdFactory createOperationId,
                                                   StateChangeHandler onStateChange)
    : fields_(std::make_shared<Fields>(Fields{
          .state = SupportState::idle(),
          .onStateChange = std::move(onStateChange),
          .client = std::move(client),
          .createOperationId = std::move(createOperationId),
      })) {}

void SupportRequestController::setOnStateChange(StateChangeHandler onStateChange) {
    fields_->onStateChange = std::move(onStateChange);
}

QCoro::Task<SupportActionResult> SupportRequestController::submit(SupportRequestDraft draft) {
    return run(fields_, std::move(draft));
}

void SupportRequestController::cancelPresentation() {
    // This alone makes run() drop the result, even if the client ignores the cancellation. The
    // operation identifier and its draft stay, so sending the same draft again reuses them.
    ++fields_->generation;
    if (fields_->activeTask) {
        fields_->activeTask->cancel();
    }
    fields_->activeTask.reset();
    fields_->activeAttempt.reset();
    fields_->state = SupportState::idle();
}

QCoro::Task<SupportActionResult> SupportRequestController::run(std::weak_ptr<Fields> owner,
                                                               SupportRequestDraft draft) {
    // Declared outside the block because both are needed after the strong reference is released.
    std::uint64_t attempt = 0;
    std::optional<runtime::TaskHandle<SupportRequestClientResult>> task;
    {
        // Alive here: submit calls this before anything can suspend.
        const auto fields = owner.lock();
        if (fields->activeAttempt) {
            co_return SupportActionResult::busy();
        }
        attempt = ++fields->generation;
        // Claimed before the factory or the handler is called, so a submit made from inside either
        // one gets `busy`.
        fields->activeAttempt = attempt;
        // A changed draft needs a new identifier, as the server would take the old one for a
        // repeat.
        if (!fields->operationId || fields->operationDraft != draft) {
            std::optional<std::string> drawn;
            try {
                drawn = fields->createOperationId();
            } catch (...) {
            }
            if (!drawn) {
                // Released before publishing, so the handler may submit again at once.
                fields->activeAttempt.reset();
                publishSupportRequestState(
                    *fields, SupportState::failed(SupportRequestClientError::unexpected));
                co_return SupportActionResult::completed(
                    SupportRequestClientResult::failure(SupportRequestClientError::unexpected));
            }
            fields->operationId = std::move(drawn);
            fields->operationDraft = draft;
        }
        publishSupportRequestState(*fields, SupportState::submitting());
        SupportRequestSubmission submission{.draft = std::move(draft),
                                            .operationId = *fields->operationId};
        // The lambda holds its own reference to the client, which keeps it alive if the controller
        // is destroyed meanwhile.
        task = runtime::spawn([client = fields->client, submission = std::move(submission)](
                                  runtime::CancellationToken token) {
            return submitThroughClient(client, submission, std::move(token));
        });
        fields->activeTask = task;
    }

    // Only the weak reference is held while the client runs.
    const SupportRequestClientResult result = co_await task->value();

    const auto fields = owner.lock();
    // Attempt 1 is cancelled, raising the generation to 2, and a new submit takes 3: when the
    // first resumes, 3 differs from 1 and the newer submission's fields stay untouched.
    if (!fields || fields->activeAttempt != attempt || fields->generation != attempt) {
        co_return SupportActionResult::stale();
    }
    // Both are cleared before publishing, so a handler that submits again is not turned away as
    // `busy`.
    fields->activeTask.reset();
    fields->activeAttempt.reset();
    publishSupportRequestState(
        *fields, result.error ? SupportState::failed(*result.error) : SupportState::succeeded());
    co_return SupportActionResult::completed(result);
}

}  // namespace quorla::app_logic
