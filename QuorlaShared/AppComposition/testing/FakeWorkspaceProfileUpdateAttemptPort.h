// A profile-update attempt port whose calls wait for the test's answers.
#pragma once

#include <optional>
#include <string>

#include "AppComposition/WorkspaceSharing/WorkspaceProfileUpdateAttemptPort.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_composition::testing {

// Records each call and answers it in call order per operation, at once when the answer was
// given first. Main thread only; `failWaiting` ends every call still waiting.
class FakeWorkspaceProfileUpdateAttemptPort final : public WorkspaceProfileUpdateAttemptPort {
public:
    // Answered through `pending`, not `loads`: the two lookups have separate recorders, so an
    // answer queued for one never satisfies the other.
    QCoro::Task<std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt>> loadPending(
        domain::WorkspaceId workspaceId) override {
        return pending.call(std::move(workspaceId));
    }
    QCoro::Task<std::optional<sync::LocalOperationId>> load(
        std::string fingerprint, domain::WorkspaceId workspaceId) override {
        return loads.call(std::move(fingerprint), std::move(workspaceId));
    }
    // The arguments go to the recorder in the order of its template parameters. Changing this
    // signature means changing the type of `saves` with it.
    QCoro::Task<void> save(std::string fingerprint, sync::LocalOperationId operationId,
                           app_logic::WorkspaceProfileUpdateSource profileSource,
                           domain::WorkspaceId workspaceId) override {
        return saves.call(std::move(fingerprint), std::move(operationId), std::move(profileSource),
                          std::move(workspaceId));
    }
    QCoro::Task<void> clear(sync::LocalOperationId operationId,
                            domain::WorkspaceId workspaceId) override {
        return clears.call(std::move(operationId), std::move(workspaceId));
    }

    // Sums all four recorders, so one unchanged number shows that a step did not touch the port
    // through any operation.
    [[nodiscard]] std::size_t callCount() const {
        return pending.count() + loads.count() + saves.count() + clears.count();
    }

    // Every recorder gets the same exception. An operation added to this port needs its own line
    // here and in callCount(), or its waiting calls would stay suspended and uncounted.
    void failWaiting(const std::exception_ptr& error) {
        pending.failWaiting(error);
        loads.failWaiting(error);
        saves.failWaiting(error);
        clears.failWaiting(error);
    }

    // The first template argument is the answer's type and the rest are the call's arguments. The
    // answer here is an optional, so a test can also answer that no attempt is pending.
    app_logic::testing::FakeAsyncCall<std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt>,
                                      domain::WorkspaceId>
        pending{"loadPending"};
    app_logic::testing::FakeAsyncCall<std::optional<sync::LocalOperationId>, std::string,
                                      domain::WorkspaceId>
        loads{"load"};
    // With void as the answer's type, a save ends either plainly or with an error; there is no
    // value to give.
    app_logic::testing::FakeAsyncCall<void, std::string, sync::LocalOperationId,
                                      app_logic::WorkspaceProfileUpdateSource, domain::WorkspaceId>
        saves{"save"};
    app_logic::testing::FakeAsyncCall<void, sync::LocalOperationId, domain::WorkspaceId> clears{
        "clear"};
};

}  // namespace quorla::app_composition::testing
