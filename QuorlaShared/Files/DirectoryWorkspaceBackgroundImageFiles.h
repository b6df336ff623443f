// The workspaces' background images as JPEG files below one folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageFiles.h"
#include "Runtime/AsyncMutex.h"

namespace quorla::files {

// `<directory>/<sha256(userID)>/<sha256(workspaceID)>.jpg`, hex digests, so any identifier
// gives a safe, fixed-length name. Main thread only; made with std::make_shared, as a running
// operation holds the files. One operation runs at a time, on the thread pool, the re-encoding
// included. Nothing is created before the first save; file failures throw
// std::filesystem::filesystem_error.
class DirectoryWorkspaceBackgroundImageFiles final
    : public app_logic::WorkspaceBackgroundImageFiles,
      public std::enable_shared_from_this<DirectoryWorkspaceBackgroundImageFiles> {
public:
    // Re-encodes image bytes as a JPEG of at most `maximumPixelSize` on its longer side, throwing
    // when it cannot; called on the thread pool.
    using BackgroundJPEGEncoder =
        std::function<std::string(std::string_view image, std::int64_t maximumPixelSize)>;

    DirectoryWorkspaceBackgroundImageFiles(std::filesystem::path directory,
                                           BackgroundJPEGEncoder backgroundJPEG);

    QCoro::Task<std::optional<std::string>> read(
        app_logic::WorkspaceBackgroundImageScope scope) override;
    // The encoder's error passes on unchanged with nothing touched. The file is replaced
    // atomically (a temporary file in the user's folder, synced, then renamed over it), so a
    // reader sees the old image or the new one; the temporary is removed on failure.
    QCoro::Task<std::string> save(std::string image, app_logic::WorkspaceBackgroundImageScope scope,
                                  std::int64_t maximumPixelSize) override;
    // Leaves the user's folder in place, even when empty.
    QCoro::Task<void> remove(app_logic::WorkspaceBackgroundImageScope scope) override;
    QCoro::Task<void> removeAccount(std::string userID) override;

private:
    [[nodiscard]] std::filesystem::path userDirectory(std::string_view userID) const;
    [[nodiscard]] std::filesystem::path imageFile(
        const app_logic::WorkspaceBackgroundImageScope& scope) const;
    // Waits for the files (first come, first served), then runs `work` on the thread pool.
    QCoro::Task<void> runOne(std::function<void()> work);

    const std::filesystem::path directory_;
    const BackgroundJPEGEncoder backgroundJPEG_;
    runtime::AsyncMutex lock_;
};

}  // namespace quorla::files
