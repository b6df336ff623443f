// Runs processing, preparation and upload of a picked profile image as one cancellable operation,
// at most one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Main thread only; lives as long as the process. Every operation advances `generation`; an
// operation checks after each await that it is not cancelled and still the current generation,
// else it ends with CancellationError, so a superseded or cancelled one never reports a result.
class WorkspaceSharingProfileImageService {
public:
    explicit WorkspaceSharingProfileImageService(WorkspaceSharingProfileImageRPC api);

    // Processes `picked` on a worker thread, prepares the upload under `operationId`, PUTs the
    // image and answers its object key. Throws CancellationError at once while another operation
    // runs, and when `caller` fires or cancel() is called before the end, even after the PUT.
    [[nodiscard]] QCoro::Task<std::string> start(std::string picked,
                                                 sync::LocalOperationId operationId,
                                                 runtime::CancellationToken caller = {});

    // Voids the running operation, if any, and leaves the service idle.
    void cancel();

private:
    QCoro::Task<std::string> run(std::string picked, sync::LocalOperationId operationId,
                                 std::int64_t generation, runtime::CancellationToken cancellation);
    void checkCurrent(std::int64_t generation,
                      const runtime::CancellationToken& cancellation) const;

    WorkspaceSharingProfileImageRPC api_;
    std::int64_t generation_ = 0;
    std::optional<runtime::TaskHandle<std::string>> inFlight_;
};

}  // namespace quorla::app_composition
