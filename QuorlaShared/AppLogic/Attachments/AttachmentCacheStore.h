// The one owner of the device's attachment cache: staging, pins, lookups, commits within the
// budget, invalidation and purge, over the file-store port.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheFailure.h"
#include "AppLogic/Attachments/AttachmentCacheFileStorePort.h"
#include "AppLogic/Attachments/AttachmentCacheHit.h"
#include "AppLogic/Attachments/AttachmentCacheIndexEntry.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "AppLogic/Attachments/AttachmentCacheStorageUsage.h"
#include "Runtime/AsyncMutex.h"
#include "Runtime/CallContext.h"
#include "Runtime/Clock.h"

namespace quorla::app_logic {

// One per process and per cache root: its lock orders only this process's operations. Main
// thread only. The coroutines hold the store while they run, take its lock first (invalidation
// and purge after waiting for pins) and run strictly one after another in the order they asked;
// none throws. No index is kept in memory: each operation lists the files, reads the index again,
// repairs it and writes it back when it changed.
class AttachmentCacheStore final : public std::enable_shared_from_this<AttachmentCacheStore> {
public:
    // `capacityBytes` is checked by every index operation, which refuses one outside
    // 1..2^53 - 1 with `storageFailed`.
    [[nodiscard]] static std::shared_ptr<AttachmentCacheStore> create(
        std::shared_ptr<AttachmentCacheFileStorePort> files, std::shared_ptr<runtime::Clock> clock,
        std::int64_t capacityBytes);

    // Raised only by purge; 0 for a scope never purged in this process.
    [[nodiscard]] std::int64_t generation(const AttachmentCacheScope& scope) const;

    // Protects a staging file from clean-up until unregistered, committed or purged.
    // `stagingFileInvalid` for an invalid scope or leaf, or a generation that is not current.
    AttachmentCacheResult<void> registerStaging(const AttachmentCacheScope& scope,
                                                const std::string& fileLeaf,
                                                std::int64_t generation);
    void unregisterStaging(const AttachmentCacheScope& scope, const std::string& fileLeaf);

    // Replaces the owner's pins in the scope; an empty list removes them.
    QCoro::Task<void> setPinnedAttachments(AttachmentCacheScope scope,
                                           std::vector<domain::AttachmentId> attachmentIds,
                                           std::string ownerId);

    QCoro::Task<AttachmentCacheResult<AttachmentCacheStorageUsage>> inspect(
        AttachmentCacheScope scope, std::optional<std::int64_t> generation);

    // A hit records the access; a cached copy that no longer matches the metadata is dropped and
    // answers none.
    QCoro::Task<AttachmentCacheResult<std::optional<AttachmentCacheHit>>> lookup(
        AttachmentCacheScope scope, AttachmentCacheMetadata metadata,
        std::int64_t lastAccessedAtMilliseconds, std::optional<std::int64_t> generation);

    // Moves the verified staging file into place, evicting least recently used files when the
    // budget needs it, and answers the committed file's path. The staging file stays, registered,
    // when the move did not happen.
    QCoro::Task<AttachmentCacheResult<std::filesystem::path>> commitVerified(
        AttachmentCacheScope scope, AttachmentCacheMetadata metadata, std::string stagingFileLeaf,
        std::int64_t lastAccessedAtMilliseconds, std::int64_t generation);

    // Waits up to 5000 ms for the attachment's pins (`pinTimeout`, also when `context` is
    // cancelled), then removes its file and entry; `busy` when pinned again or a download is
    // registered in the scope. Not cached is success.
    QCoro::Task<AttachmentCacheResult<void>> invalidateAttachment(AttachmentCacheScope scope,
                                                                  domain::AttachmentId attachmentId,
                                                                  runtime::CallContext context);

    // Waits up to 5000 ms for the scope to have no pin, raises its generation, forgets its
    // staging files and removes its entries and folder.
    QCoro::Task<AttachmentCacheResult<void>> purge(AttachmentCacheScope scope,
                                                   runtime::CallContext context);

private:
    AttachmentCacheStore(std::shared_ptr<AttachmentCacheFileStorePort> files,
                         std::shared_ptr<runtime::Clock> clock, std::int64_t capacityBytes);

    using Entries = std::vector<AttachmentCacheIndexEntry>;

    [[nodiscard]] bool budgetValid() const;
    [[nodiscard]] bool generationCurrent(const AttachmentCacheScope& scope,
                                         std::optional<std::int64_t> generation) const;
    [[nodiscard]] std::set<std::string> pinnedAttachmentIds(
        const AttachmentCacheScope& scope) const;
    [[nodiscard]] std::string nextTemporaryIndexKey();

    QCoro::Task<AttachmentCacheResult<std::optional<Entries>>> readIndex();
    QCoro::Task<AttachmentCacheResult<Entries>> loadIndex(std::optional<std::string> protectedKey);
    QCoro::Task<AttachmentCacheResult<void>> writeIndex(Entries entries);
    // Until `isPinned` answers false; `pinTimeout` after 5000 ms or on cancellation.
    QCoro::Task<AttachmentCacheResult<void>> waitForPins(std::function<bool()> isPinned,
                                                         runtime::CancellationToken token);

    std::shared_ptr<AttachmentCacheFileStorePort> files_;
    std::int64_t capacityBytes_;
    std::shared_ptr<runtime::Clock> clock_;
    std::map<AttachmentCacheScope, std::int64_t> scopeGenerations_;
    std::set<std::string> activeStagingKeys_;
    std::map<AttachmentCacheScope, std::map<std::string, std::set<std::string>>> pinned_;
    std::uint64_t sequence_ = 0;
    runtime::AsyncMutex lock_;
};

}  // namespace quorla::app_logic
