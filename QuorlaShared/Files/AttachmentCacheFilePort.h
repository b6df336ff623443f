// The cache logic's file port served by the real store.
#pragma once

#include <memory>

#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"
#include "Files/AttachmentCacheFileStoreActor.h"

namespace quorla::files {

// Each requirement is the store's operation of the same name, run through the actor, with
// arguments, results and errors passed on unchanged; `removeDirectory` refuses a text that is
// not a scope key. Keys come back from listFileKeys sorted and in the form the others take.
class AttachmentCacheFilePort final : public app_logic::AttachmentCacheFileStorePort {
public:
    explicit AttachmentCacheFilePort(std::shared_ptr<AttachmentCacheFileStoreActor> actor);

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
    std::shared_ptr<AttachmentCacheFileStoreActor> actor_;
};

}  // namespace quorla::files
