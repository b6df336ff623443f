// Background uploads on Linux: every upload task is a detached uploader process.
#pragma once

#include <filesystem>
#include <memory>

#include "RPC/BackgroundUpload/BackgroundTransferService.h"

namespace quorla::rpc {

// Each task runs `uploaderProgram` (whose main is runBackgroundUploader), hands it the request,
// the file and the time-outs on its standard input, and waits only until the uploader holds the
// file's lock and has detached; the upload and the file's deletion then go on without this
// process. A session's tasks are the locked files of its staging folder in the group container
// under `containersRoot`, plus the tasks still being handed over. A task whose uploader cannot
// start or lock its file ends at once (the delegate hears of it); there are no wake-ups, so
// didFinishEvents never comes.
class ProcessBackgroundTransferService final : public BackgroundTransferService {
public:
    ProcessBackgroundTransferService(std::filesystem::path uploaderProgram,
                                     std::filesystem::path containersRoot);

    [[nodiscard]] std::shared_ptr<BackgroundUploadSession> makeSession(
        const BackgroundSessionConfiguration& configuration,
        std::weak_ptr<BackgroundTransferDelegate> delegate) override;

private:
    std::filesystem::path uploaderProgram_;
    std::filesystem::path containersRoot_;
};

}  // namespace quorla::rpc
