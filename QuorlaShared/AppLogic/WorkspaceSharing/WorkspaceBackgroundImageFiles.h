// The device's background image files, one JPEG per user and workspace, as the image store reads
// and writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"

namespace quorla::app_logic {

// Called on the main thread; the files themselves may be worked on elsewhere. Every operation
// throws when the file system fails it.
class WorkspaceBackgroundImageFiles {
public:
    virtual ~WorkspaceBackgroundImageFiles() = default;

    // The file's bytes, none when there is no file.
    virtual QCoro::Task<std::optional<std::string>> read(WorkspaceBackgroundImageScope scope) = 0;

    // Reduces the picked `image` to fit `maximumPixelSize`, writes it atomically and returns the
    // bytes written; throws too when the image cannot be reduced.
    virtual QCoro::Task<std::string> save(std::string image, WorkspaceBackgroundImageScope scope,
                                          std::int64_t maximumPixelSize) = 0;

    // Deletes the scope's file; no file is no error.
    virtual QCoro::Task<void> remove(WorkspaceBackgroundImageScope scope) = 0;

    // Deletes every image of the user; none is no error.
    virtual QCoro::Task<void> removeAccount(std::string userID) = 0;
};

}  // namespace quorla::app_logic
