// The attachment cache store's only way to its files: keys relative to the cache root, "/"
// separated.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// Thrown by readText for a file whose bytes are not UTF-8, which the store rebuilds from the
// files instead of failing.
class AttachmentCacheTextNotUTF8 final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override {
        return "the file is not UTF-8 text";
    }
};

// Every requirement may throw: an AttachmentCacheFailureError is answered as its own failure,
// anything else as `storageFailed`. Implementations refuse keys that leave the cache root.
class AttachmentCacheFileStorePort {
public:
    virtual ~AttachmentCacheFileStorePort() = default;

    // The file's size in bytes; none when no file is at the key.
    virtual QCoro::Task<std::optional<std::int64_t>> byteSize(std::string key) = 0;
    virtual QCoro::Task<bool> exists(std::string key) = 0;
    // The key of every regular file below the root, in no particular order.
    virtual QCoro::Task<std::vector<std::string>> listFileKeys() = 0;
    // Replaces a file at `target`, creating missing parent folders.
    virtual QCoro::Task<void> move(std::string source, std::string target) = 0;
    // The whole file as UTF-8; AttachmentCacheTextNotUTF8 when its bytes are not.
    virtual QCoro::Task<std::string> readText(std::string key) = 0;
    // The absolute path under which other components open the file.
    virtual QCoro::Task<std::filesystem::path> reference(std::string key) = 0;
    // Succeeds when no file was there.
    virtual QCoro::Task<void> remove(std::string key) = 0;
    // The scope folder and everything below it; succeeds when there was none.
    virtual QCoro::Task<void> removeDirectory(std::string key) = 0;
    // Stores `value` at the key, replacing a file that is there.
    virtual QCoro::Task<void> writeText(std::string key, std::string value) = 0;
};

}  // namespace quorla::app_logic
