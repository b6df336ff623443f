// The legacy-migration server for tests: each call is answered by the test, now or later, and
// records its request and the token of the attempt that made it.
#pragma once

#include <memory>
#include <utility>

#include "AppLogic/LegacyMigration/LegacyMigrationClientPort.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// The journal records "preview", "execute" and "resume". A call keeps waiting for its answer
// after its token fires, so a test can deliver a late answer.
class FakeLegacyMigrationClient final : public LegacyMigrationClientPort {
public:
    explicit FakeLegacyMigrationClient(std::shared_ptr<CallJournal> journal = nullptr)
        : previews("preview", journal),
          executions("execute", journal),
          resumes("resume", std::move(journal)) {}

    QCoro::Task<LegacyMigrationPreviewResult> preview(
        LegacyMigrationPreviewRequest request, runtime::CancellationToken cancellation) override {
        return previews.call(std::move(request), std::move(cancellation));
    }
    QCoro::Task<LegacyMigrationExecutionResult> execute(
        LegacyMigrationExecuteRequest request, runtime::CancellationToken cancellation) override {
        return executions.call(std::move(request), std::move(cancellation));
    }
    QCoro::Task<LegacyMigrationExecutionResult> resume(
        LegacyMigrationResumeRequest request, runtime::CancellationToken cancellation) override {
        return resumes.call(std::move(request), std::move(cancellation));
    }

    FakeAsyncCall<LegacyMigrationPreviewResult, LegacyMigrationPreviewRequest,
                  runtime::CancellationToken>
        previews;
    FakeAsyncCall<LegacyMigrationExecutionResult, LegacyMigrationExecuteRequest,
                  runtime::CancellationToken>
        executions;
    FakeAsyncCall<LegacyMigrationExecutionResult, LegacyMigrationResumeRequest,
                  runtime::CancellationToken>
        resumes;
};

}  // namespace quorla::app_logic::testing
