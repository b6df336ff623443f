// The legacy-data migration's only way to the server.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

// Every server or network outcome is a result; each operation throws only
// runtime::CancellationError, when `cancellation` fires before the answer is in.
class LegacyMigrationClientPort {
public:
    virtual ~LegacyMigrationClientPort() = default;

    // What the grant offers to move.
    [[nodiscard]] virtual QCoro::Task<LegacyMigrationPreviewResult> preview(
        LegacyMigrationPreviewRequest request, runtime::CancellationToken cancellation) = 0;
    // Moves the selected groups and members.
    [[nodiscard]] virtual QCoro::Task<LegacyMigrationExecutionResult> execute(
        LegacyMigrationExecuteRequest request, runtime::CancellationToken cancellation) = 0;
    // Reports on, and continues, an execution that is still in progress.
    [[nodiscard]] virtual QCoro::Task<LegacyMigrationExecutionResult> resume(
        LegacyMigrationResumeRequest request, runtime::CancellationToken cancellation) = 0;
};

}  // namespace quorla::app_logic
