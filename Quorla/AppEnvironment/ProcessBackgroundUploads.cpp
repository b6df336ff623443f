/*
 * Builds the transfer service and the session registry over it once, as function statics, and
 * hands out shared ownership of the registry.
 */
#include "Quorla/AppEnvironment/ProcessBackgroundUploads.h"

#include <QCoreApplication>

#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"

namespace quorla::app {

std::shared_ptr<rpc::BackgroundAIExtractionSessions> processBackgroundUploads(
    const std::filesystem::path& containersRoot) {
    // The service outlives every session the registry makes over it.
    static rpc::ProcessBackgroundTransferService service(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
            "quorla-upload",
        containersRoot);
    // Statics are destroyed in reverse order of their construction, so this reference is released
    // before the service the registry was built over.
    static const std::shared_ptr<rpc::BackgroundAIExtractionSessions> sessions =
        rpc::BackgroundAIExtractionSessions::create(service, containersRoot);
    return sessions;
}

}  // namespace quorla::app
