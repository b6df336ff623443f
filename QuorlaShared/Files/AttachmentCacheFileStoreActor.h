// The attachment cache file store's owner: its operations one at a time, off the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "Files/AttachmentCacheFileStore.h"
#include "Runtime/AsyncMutex.h"

namespace quorla::files {

// One per process, shared by the cache store's port, the download client and the viewer. Main
// thread only; its work runs on the thread pool.
class AttachmentCacheFileStoreActor final
    : public std::enable_shared_from_this<AttachmentCacheFileStoreActor> {
public:
    [[nodiscard]] static std::shared_ptr<AttachmentCacheFileStoreActor> create(
        AttachmentCacheFileStore store);

    // Waits for the store (first come, first served, never cancelled), then runs `work(store)` on
    // the thread pool and answers its result or rethrows what it threw. So no two works overlap,
    // and no file call runs on the main thread. `work` must touch nothing the main thread changes.
    template <class F>
    QCoro::Task<std::invoke_result_t<F&, const AttachmentCacheFileStore&>> run(F work) {
        using Result = std::invoke_result_t<F&, const AttachmentCacheFileStore&>;
        // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
        if constexpr (std::is_void_v<Result>) {
            Work job = [&work](const AttachmentCacheFileStore& store) { work(store); };
            co_await runOne(std::move(job));
        } else {
            std::optional<Result> result;
            Work job = [&work, &result](const AttachmentCacheFileStore& store) {
                result.emplace(work(store));
            };
            co_await runOne(std::move(job));
            co_return std::move(*result);
        }
    }

private:
    using Work = std::function<void(const AttachmentCacheFileStore&)>;

    explicit AttachmentCacheFileStoreActor(AttachmentCacheFileStore store);

    QCoro::Task<void> runOne(Work work);

    const AttachmentCacheFileStore store_;
    runtime::AsyncMutex lock_;
};

}  // namespace quorla::files
