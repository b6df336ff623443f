/*
 * Passes the screens' commands to a migration controller and mirrors the state it reports.
 * Commands never write `state_` themselves: a change arrives through the mirroring callback, and
 * `primary` reads that mirrored copy to choose its action.
 */
#include "AppComposition/LegacyMigrationStore.h"

#include <utility>
#include <variant>

#include "AppComposition/ControllerStateMirroring.h"

namespace quorla::app_composition {
namespace {

// Takes the action by value so that this frame owns it until it finishes, and turns it into a task
// without a result.
QCoro::Task<void> discardingResult(
    QCoro::Task<app_logic::LegacyMigrationController::ActionResult> action) {
    (void)co_await std::move(action);
}

}  // namespace

LegacyMigrationStore::LegacyMigrationStore(
    std::shared_ptr<app_logic::LegacyMigrationClientPort> client,
    std::shared_ptr<app_logic::LegacyMigrationResumeStatePort> resumeState,
    app_logic::LegacyMigrationController::NowUnixSeconds nowUnixSeconds,
    app_logic::LegacyMigrationController::CreateRequestId createRequestId, QObject* parent)
    : QObject(parent),
      controller_(app_logic::LegacyMigrationController::create(
          std::move(client), std::move(resumeState), std::move(nowUnixSeconds),
          std::move(createRequestId), [](const app_logic::LegacyMigrationControllerState&) {})) {
    // Replaces the empty callback given to `create`. The real one needs the store's pointer and
    // its members, which are ready by the time the body runs.
    mirrorControllerState(*controller_, this, &LegacyMigrationStore::state_,
                          &LegacyMigrationStore::stateChanged);
}

LegacyMigrationStore::~LegacyMigrationStore() = default;

QCoro::Task<void> LegacyMigrationStore::begin(
    std::optional<app_logic::LegacyMigrationInput> input) {
    // The controller is called right here, before the wrapper awaits the task it returned.
    return discardingResult(controller_->begin(std::move(input)));
}

void LegacyMigrationStore::toggleGroup(std::string_view legacyGroupId) {
    (void)controller_->toggleGroup(legacyGroupId);
}

void LegacyMigrationStore::toggleMember(std::string_view legacyMemberKey,
                                        std::string_view legacyGroupId) {
    (void)controller_->toggleMember(legacyMemberKey, legacyGroupId);
}

QCoro::Task<void> LegacyMigrationStore::primary() {
    // An InProgress state leads to `retry`; any other, such as the initial waiting one, leads to
    // `execute`.
    if (std::holds_alternative<app_logic::LegacyMigrationControllerState::InProgress>(
            state_.value)) {
        return retry();
    }
    return discardingResult(controller_->execute());
}

QCoro::Task<void> LegacyMigrationStore::retry() {
    return discardingResult(controller_->retry());
}

QCoro::Task<void> LegacyMigrationStore::refreshPreview() {
    return discardingResult(controller_->refreshPreview());
}

void LegacyMigrationStore::dispose() {
    controller_->dispose();
}

}  // namespace quorla::app_composition
