// The attachment cache's files as real files below a root folder, for the store's tests.
#pragma once

#include <filesystem>

#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"

namespace quorla::app_logic::testing {

// Blocking file calls on the calling thread, which tests can afford. A key must be relative and
// made of non-empty segments other than "." and "..", so that no key reaches outside the root;
// any other key throws. Main thread only.
class DirectoryAttachmentCacheFiles final : public AttachmentCacheFileStorePort {
public:
    explicit DirectoryAttachmentCacheFiles(std::filesystem::path root);

    QCoro::Task<std::optional<std::int64_t>> byteSize(std::string key) override;
    QCoro::Task<bool> exists(std::string key) override;
    QCoro::Task<std::vector<std::string>> listFileKeys() override;
    QCoro::Task<void> move(std::string source, std::string target) override;
    QCoro::Task<std::string> readText(std::string key) override;
    QCoro::Task<std::filesystem::path> reference(std::string key) override;
    QCoro::Task<void> remove(std::string key) override;
    QCoro::Task<void> removeDirectory(std::string key) override;
    QCoro::Task<void> writeText(std::string key, std::string value) override;

private:
    [[nodiscard]] std::filesystem::path pathOf(const std::string& key) const;

    std::filesystem::path root_;
};

}  // namespace quorla::app_logic::testing
