// The legacy-data migration as its two screens follow and drive it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/LegacyMigration/LegacyMigrationController.h"

namespace quorla::app_composition {

// Main thread only. Owns its controller, whose callback holds the store weakly; `stateChanged`
// fires only on a real change. The controller's action results are discarded.
class LegacyMigrationStore final : public QObject {
    Q_OBJECT

public:
    LegacyMigrationStore(std::shared_ptr<app_logic::LegacyMigrationClientPort> client,
                         std::shared_ptr<app_logic::LegacyMigrationResumeStatePort> resumeState,
                         app_logic::LegacyMigrationController::NowUnixSeconds nowUnixSeconds,
                         app_logic::LegacyMigrationController::CreateRequestId createRequestId,
                         QObject* parent = nullptr);
    ~LegacyMigrationStore() override;

    [[nodiscard]] const app_logic::LegacyMigrationControllerState& state() const { return state_; }

    QCoro::Task<void> begin(std::optional<app_logic::LegacyMigrationInput> input);
    void toggleGroup(std::string_view legacyGroupId);
    void toggleMember(std::string_view legacyMemberKey, std::string_view legacyGroupId);
    // Continues a migration in progress; executes in every other state.
    QCoro::Task<void> primary();
    QCoro::Task<void> retry();
    QCoro::Task<void> refreshPreview();
    // The controller stops for good; the state keeps its last value.
    void dispose();

Q_SIGNALS:
    void stateChanged();

private:
    // Waiting, as the controller starts.
    app_logic::LegacyMigrationControllerState state_;
    std::shared_ptr<app_logic::LegacyMigrationController> controller_;
};

}  // namespace quorla::app_composition
