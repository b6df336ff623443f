/*
 * Hands one work at a time to the thread pool, holding an async lock until that work has finished.
 */
#include "Files/AttachmentCacheFileStoreActor.h"

#include "Runtime/Offload.h"

namespace quorla::files {

AttachmentCacheFileStoreActor::AttachmentCacheFileStoreActor(AttachmentCacheFileStore store)
    : store_(std::move(store)) {}

std::shared_ptr<AttachmentCacheFileStoreActor> AttachmentCacheFileStoreActor::create(
    AttachmentCacheFileStore store) {
    return std::shared_ptr<AttachmentCacheFileStoreActor>(
        new AttachmentCacheFileStoreActor(std::move(store)));
}

QCoro::Task<void> AttachmentCacheFileStoreActor::runOne(Work work) {
    // Keeps the store and the lock alive until the work ends, even if the caller drops its
    // pointer.
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    co_await runtime::offload([&store = store_, &work] { work(store); });
}

}  // namespace quorla::files
