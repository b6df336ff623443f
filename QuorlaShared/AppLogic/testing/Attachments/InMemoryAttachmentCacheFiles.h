// The attachment cache's files in memory, with failures and holds to steer the store under test.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Keys map to their bytes; `reference` answers "/cache/" + key. Every call is recorded in `calls`
// as "<requirement> <key>" ("move <source> <target>", "listFileKeys"). A failure set for a
// requirement and a key (an empty key: every key) throws its error; a hold makes every call wait,
// once recorded, until release(). With `yielding` every call first suspends for a turn of the
// loop, as a port over work on other threads does. Main thread only.
class InMemoryAttachmentCacheFiles final : public AttachmentCacheFileStorePort {
public:
    enum class Requirement {
        byteSize,
        exists,
        listFileKeys,
        move,
        readText,
        reference,
        remove,
        removeDirectory,
        writeText,
    };

    std::map<std::string, std::string> files;
    std::vector<std::string> calls;
    bool yielding = false;

    // `error` defaults to a plain std::runtime_error. For move the key is the source.
    void fail(Requirement requirement, std::string key = {}, std::exception_ptr error = {});
    void hold();
    void release();
    [[nodiscard]] std::size_t heldCalls() const { return held_; }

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
    // Records the call, waits while held and throws a failure set for it.
    QCoro::Task<void> enter(Requirement requirement, std::string key, std::string call);

    std::map<std::pair<Requirement, std::string>, std::exception_ptr> failures_;
    bool holding_ = false;
    std::size_t held_ = 0;
    runtime::Promise<void> gate_;
};

}  // namespace quorla::app_logic::testing
