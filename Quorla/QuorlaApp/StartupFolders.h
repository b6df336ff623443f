// The folders the application writes in from its start, made and checked before anything uses
// them, so that one it cannot write is named on the start-up error instead of failing later.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace quorla::app {

// A folder the application cannot make or cannot write in, with the system's reason.
class StartupFolderError final : public std::exception {
public:
    StartupFolderError(std::filesystem::path folder, std::string reason);

    [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }
    [[nodiscard]] const std::string& reason() const noexcept { return reason_; }
    [[nodiscard]] const char* what() const noexcept override { return text_.c_str(); }

private:
    std::filesystem::path folder_;
    std::string reason_;
    std::string text_;
};

// Makes each folder with its parents and writes and removes a file in it, in order. Throws
// StartupFolderError for the first that fails; what a root user may write past its permissions
// still fails on a read-only file system. An empty path is skipped.
void prepareStartupFolders(const std::vector<std::filesystem::path>& folders);

// The folders of this process: its configuration and data folders, and in the application group
// the container and the account databases' folder (none of these when the bundle names no
// usable group).
[[nodiscard]] std::vector<std::filesystem::path> applicationStartupFolders();

}  // namespace quorla::app
