// Submits the support form's draft at most once at a time, under an operation identifier that is
// reused while the same draft is sent again, and publishes the form's state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestClientPort.h"
#include "AppLogic/Support/SupportRequestControllerState.h"
#include "AppLogic/Support/SupportRequestDraft.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only. A submission still running when the controller is destroyed ends as stale.
class SupportRequestController {
public:
    // Returns a new operation identifier; throws when it cannot.
    using OperationIdFactory = std::function<std::string()>;
    using StateChangeHandler = std::function<void(const SupportRequestControllerState&)>;

    SupportRequestController(std::shared_ptr<SupportRequestClientPort> client,
                             OperationIdFactory createOperationId,
                             StateChangeHandler onStateChange);
    SupportRequestController(const SupportRequestController&) = delete;
    SupportRequestController& operator=(const SupportRequestController&) = delete;

    [[nodiscard]] const SupportRequestControllerState& state() const { return fields_->state; }
    [[nodiscard]] const StateChangeHandler& onStateChange() const { return fields_->onStateChange; }
    void setOnStateChange(StateChangeHandler onStateChange);

    // `busy` at once while a submission runs. Otherwise reuses the last operation identifier when
    // `draft` equals its draft in all five fields (identifiers are never forgotten) or draws a new
    // one; a failed draw ends in `failed(unexpected)` without `submitting` or a client call. Then
    // reports `submitting`, runs the client in a task of its own (a throw is `unexpected`) and
    // reports `succeeded` or `failed(error)`; `stale`, changing nothing, when cancelPresentation
    // came in between. Every state change is reported through onStateChange.
    QCoro::Task<SupportRequestControllerActionResult> submit(SupportRequestDraft draft);

    // The form went away: cancels the running submission, which ends as `stale`, and returns to
    // `idle` without calling onStateChange. A new submit may start at once.
    void cancelPresentation();

private:
    struct Fields {
        SupportRequestControllerState state;
        StateChangeHandler onStateChange;
        std::shared_ptr<SupportRequestClientPort> client;
        OperationIdFactory createOperationId;
        std::uint64_t generation = 0;
        // The generation of the running submission.
        std::optional<std::uint64_t> activeAttempt = std::nullopt;
        std::optional<runtime::TaskHandle<SupportRequestClientResult>> activeTask = std::nullopt;
        std::optional<SupportRequestDraft> operationDraft = std::nullopt;
        std::optional<std::string> operationId = std::nullopt;
    };

    static QCoro::Task<SupportRequestControllerActionResult> run(std::weak_ptr<Fields> owner,
                                                                 SupportRequestDraft draft);

    std::shared_ptr<Fields> fields_;
};

}  // namespace quorla::app_logic
