/*
 * Serves the cache from a map, after passing every operation through one gate. Each operation
 * first awaits enter, which records the call, may yield, waits out a hold and throws a configured
 * failure; only then does the operation touch the map. A held call therefore works on the files as
 * they are once it is released, not as they were when it was made. Tests steer this from outside
 * with fail, hold and release.
 */
#include "AppLogic/testing/Attachments/InMemoryAttachmentCacheFiles.h"

#include <stdexcept>

#include "Domain/Text/UnicodeText.h"
#include "Runtime/MainQueue.h"

namespace quorla::app_logic::testing {

// Setting a failure again for the same pair replaces the earlier error. A failure is not used up
// by being thrown, so later matching calls throw it too.
void InMemoryAttachmentCacheFiles::fail(Requirement requirement, std::string key,
                                        std::exception_ptr error) {
    failures_[{requirement, std::move(key)}] =
        error ? error : std::make_exception_ptr(std::runtime_error("file store failure"));
}

void InMemoryAttachmentCacheFiles::hold() {
    holding_ = true;
}

void InMemoryAttachmentCacheFiles::release() {
    holding_ = false;
    // The flag is cleared first so that resumed calls leave their loop. The fresh promise is in
    // place before the old one resolves, so a call that meets a new hold waits on the new gate and
    // not on one already resolved.
    std::exchange(gate_, runtime::Promise<void>()).resolve();
}

QCoro::Task<void> InMemoryAttachmentCacheFiles::enter(Requirement requirement, std::string key,
                                                      std::string call) {
    // Recorded before any suspension, so the log follows the order in which calls were made.
    calls.push_back(std::move(call));
    if (yielding) {
        co_await runtime::yieldToLoop();
    }
    // A loop, because hold() may be called again before a released call gets to run.
    while (holding_) {
        ++held_;
        auto released = gate_.wait();
        co_await std::move(released);
        --held_;
    }
    // The call's own key is tried before the empty one. With e1 set for "a" and e2 for the empty
    // key, "a" throws e1 and "b" throws e2. The lookup follows the hold, so a failure set while a
    // call is held still applies to it.
    for (const auto& failureKey : {key, std::string()}) {
        if (const auto found = failures_.find({requirement, failureKey});
            found != failures_.end()) {
            std::rethrow_exception(found->second);
        }
    }
}

QCoro::Task<std::optional<std::int64_t>> InMemoryAttachmentCacheFiles::byteSize(std::string key) {
    co_await enter(Requirement::byteSize, key, "byteSize " + key);
    const auto found = files.find(key);
    if (found == files.end()) {
        co_return std::nullopt;
    }
    co_return static_cast<std::int64_t>(found->second.size());
}

QCoro::Task<bool> InMemoryAttachmentCacheFiles::exists(std::string key) {
    co_await enter(Requirement::exists, key, "exists " + key);
    co_return files.contains(key);
}

QCoro::Task<std::vector<std::string>> InMemoryAttachmentCacheFiles::listFileKeys() {
    co_await enter(Requirement::listFileKeys, {}, "listFileKeys");
    std::vector<std::string> keys;
    for (const auto& [key, bytes] : files) {
        // The map yields its keys sorted, so the listing has a stable order.
        keys.push_back(key);
    }
    co_return keys;
}

QCoro::Task<void> InMemoryAttachmentCacheFiles::move(std::string source, std::string target) {
    co_await enter(Requirement::move, source, "move " + source + " " + target);
    const auto found = files.find(source);
    if (found == files.end()) {
        throw std::runtime_error("no file to move");
    }
    auto bytes = std::move(found->second);
    // Erasing before storing keeps the file when source and target are equal; the other order
    // would delete it. An existing target is overwritten.
    files.erase(found);
    files[target] = std::move(bytes);
}

QCoro::Task<std::string> InMemoryAttachmentCacheFiles::readText(std::string key) {
    co_await enter(Requirement::readText, key, "readText " + key);
    const auto found = files.find(key);
    if (found == files.end()) {
        throw std::runtime_error("no file to read");
    }
    if (!domain::isWellFormedUtf8(found->second)) {
        throw AttachmentCacheTextNotUTF8();
    }
    // A copy: co_return of the stored lvalue would move the file's bytes out of the map.
    std::string text = found->second;
    co_return text;
}

QCoro::Task<std::filesystem::path> InMemoryAttachmentCacheFiles::reference(std::string key) {
    co_await enter(Requirement::reference, key, "reference " + key);
    co_return std::filesystem::path("/cache") / key;
}

QCoro::Task<void> InMemoryAttachmentCacheFiles::remove(std::string key) {
    co_await enter(Requirement::remove, key, "remove " + key);
    files.erase(key);
}

QCoro::Task<void> InMemoryAttachmentCacheFiles::removeDirectory(std::string key) {
    co_await enter(Requirement::removeDirectory, key, "removeDirectory " + key);
    // The slash limits the match to whole segments: removing "a" drops "a/x" but keeps "ab/x" and
    // a file named "a".
    const auto prefix = key + "/";
    std::erase_if(files, [&prefix](const auto& file) { return file.first.starts_with(prefix); });
}

QCoro::Task<void> InMemoryAttachmentCacheFiles::writeText(std::string key, std::string value) {
    co_await enter(Requirement::writeText, key, "writeText " + key);
    files[key] = std::move(value);
}

}  // namespace quorla::app_logic::testing
