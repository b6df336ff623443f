/*
 * Forwards the cache logic's file operations to the store as small works that the actor runs. The
 * by-value arguments live in the coroutine's frame, which outlasts the await, so a work may refer
 * to them. The port checks no key: the store does, and its exceptions come out of the await.
 */
#include "Files/AttachmentCacheFilePort.h"

#include <utility>

namespace quorla::files {

using Store = AttachmentCacheFileStore;

AttachmentCacheFilePort::AttachmentCacheFilePort(
    std::shared_ptr<AttachmentCacheFileStoreActor> actor)
    : actor_(std::move(actor)) {}

// Each coroutine keeps the actor, never this port, across its await. The works capture references
// only, so a temporary of the co_await holds nothing to destroy (GCC 12 destroys those twice).

QCoro::Task<std::optional<std::int64_t>> AttachmentCacheFilePort::byteSize(std::string key) {
    const auto actor = actor_;
    co_return co_await actor->run([&key](const Store& store) { return store.byteSize(key); });
}

QCoro::Task<bool> AttachmentCacheFilePort::exists(std::string key) {
    const auto actor = actor_;
    co_return co_await actor->run([&key](const Store& store) { return store.exists(key); });
}

QCoro::Task<std::vector<std::string>> AttachmentCacheFilePort::listFileKeys() {
    const auto actor = actor_;
    co_return co_await actor->run([](const Store& store) { return store.listFileKeys(); });
}

// Both names travel in one work, so no other work of the actor comes between checking them and
// renaming.
QCoro::Task<void> AttachmentCacheFilePort::move(std::string source, std::string target) {
    const auto actor = actor_;
    co_await actor->run([&source, &target](const Store& store) { store.move(source, target); });
}

QCoro::Task<std::string> AttachmentCacheFilePort::readText(std::string key) {
    const auto actor = actor_;
    co_return co_await actor->run([&key](const Store& store) { return store.readText(key); });
}

// Goes through the actor although no file is read, because the store looks at the disk for links
// along the path.
QCoro::Task<std::filesystem::path> AttachmentCacheFilePort::reference(std::string key) {
    const auto actor = actor_;
    co_return co_await actor->run([&key](const Store& store) { return store.reference(key); });
}

QCoro::Task<void> AttachmentCacheFilePort::remove(std::string key) {
    const auto actor = actor_;
    co_await actor->run([&key](const Store& store) { store.remove(key); });
}

QCoro::Task<void> AttachmentCacheFilePort::removeDirectory(std::string key) {
    const auto actor = actor_;
    co_await actor->run([&key](const Store& store) { store.removeDirectory(key); });
}

// The text may be large; the work refers to the frame's copy instead of making another.
QCoro::Task<void> AttachmentCacheFilePort::writeText(std::string key, std::string value) {
    const auto actor = actor_;
    co_await actor->run([&key, &value](const Store& store) { store.writeText(key, value); });
}

}  // namespace quorla::files
