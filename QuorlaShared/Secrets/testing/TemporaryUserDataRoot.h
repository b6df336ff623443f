// A fresh user data folder for the secure store's files, removed with everything in it when the
// value goes.
#pragma once

#include <filesystem>

namespace quorla::secrets::testing {

class TemporaryUserDataRoot {
public:
    TemporaryUserDataRoot();
    ~TemporaryUserDataRoot();
    TemporaryUserDataRoot(const TemporaryUserDataRoot&) = delete;
    TemporaryUserDataRoot& operator=(const TemporaryUserDataRoot&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return root_; }
    // The file backend's folder below it: "<root>/Secrets".
    [[nodiscard]] std::filesystem::path secretsFolder() const { return root_ / "Secrets"; }

private:
    std::filesystem::path root_;
};

}  // namespace quorla::secrets::testing
