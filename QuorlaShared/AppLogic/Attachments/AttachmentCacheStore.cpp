/*
 * Runs a size-limited file cache whose index is itself a file behind the same port. An index
 * operation checks its arguments under the lock, lets loadIndex reconcile the index with the files
 * listed, then changes files and index in an order that a later loadIndex can repair if it stops
 * halfway. Only pins, registered staging keys, purge generations and the temporary-name counter
 * live in memory. A caller reads generation(), registers its staging leaf and later passes both to
 * commitVerified; a purge in between makes the commit fail.
 */
#include "AppLogic/Attachments/AttachmentCacheStore.h"

#include <algorithm>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "AppLogic/Attachments/AttachmentCacheFailureError.h"
#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "Domain/Task/AttachmentLogic.h"

namespace quorla::app_logic {

namespace {

namespace Logic = AttachmentCacheLogic;

constexpr double kPinWaitMilliseconds = 5000;
constexpr double kPinPollMilliseconds = 25;

template <class T>
struct PortTaskValue;

template <class T>
struct PortTaskValue<QCoro::Task<T>> {
    using type = T;
};

// Awaits one port call: an AttachmentCacheFailureError answers its own failure, any other error
// `storageFailed`. The call is made inside, so a port that throws before it returns a task is
// caught too.
template <class Call, class T = typename PortTaskValue<std::invoke_result_t<Call&>>::type>
QCoro::Task<AttachmentCacheResult<T>> throughPort(Call call) {
    // The co_await has to stay inside the try: an exception from a suspended port task surfaces
    // where it is awaited, not where the call was made.
    try {
        if constexpr (std::is_void_v<T>) {
            co_await call();
            co_return AttachmentCacheResult<void>{};
        } else {
            co_return co_await call();
        }
    } catch (const AttachmentCacheFailureError& error) {
        co_return std::unexpected(error.failure());
    } catch (...) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
}

bool accessTimeValid(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds <= Logic::kMaximumCacheNumber;
}

bool isInScope(const AttachmentCacheIndexEntry& entry, const AttachmentCacheScope& scope) {
    return entry.accountNamespace == scope.accountNamespace &&
           entry.workspaceNamespace == scope.workspaceNamespace;
}

std::vector<AttachmentCacheIndexEntry> withoutCacheKey(
    std::vector<AttachmentCacheIndexEntry> entries, const std::string& cacheKey) {
    std::erase_if(entries, [&cacheKey](const auto& entry) { return entry.cacheKey() == cacheKey; });
    return entries;
}

// The pointer refers into entries and is invalid once that vector is moved or changed, so callers
// copy the keys they need first. Null means the scope holds no such attachment; the same id in
// another scope does not count.
const AttachmentCacheIndexEntry* findAttachment(
    const std::vector<AttachmentCacheIndexEntry>& entries, const AttachmentCacheScope& scope,
    const domain::AttachmentId& attachmentId) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) {
        return isInScope(entry, scope) && entry.attachmentId == attachmentId;
    });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<AttachmentCacheStore> AttachmentCacheStore::create(
    std::shared_ptr<AttachmentCacheFileStorePort> files, std::shared_ptr<runtime::Clock> clock,
    std::int64_t capacityBytes) {
    return std::shared_ptr<AttachmentCacheStore>(
        new AttachmentCacheStore(std::move(files), std::move(clock), capacityBytes));
}

AttachmentCacheStore::AttachmentCacheStore(std::shared_ptr<AttachmentCacheFileStorePort> files,
                                           std::shared_ptr<runtime::Clock> clock,
                                           std::int64_t capacityBytes)
    : files_(std::move(files)), capacityBytes_(capacityBytes), clock_(std::move(clock)) {}

std::int64_t AttachmentCacheStore::generation(const AttachmentCacheScope& scope) const {
    const auto found = scopeGenerations_.find(scope);
    return found == scopeGenerations_.end() ? 0 : found->second;
}

// Runs without the lock, so it can fall between two steps of a suspended operation. Register
// before the staging file appears: a loadIndex run for another operation deletes staging files
// that are not in activeStagingKeys_.
AttachmentCacheResult<void> AttachmentCacheStore::registerStaging(const AttachmentCacheScope& scope,
                                                                  const std::string& fileLeaf,
                                                                  std::int64_t generation) {
    if (!Logic::validScope(scope) || !Logic::validStagingLeaf(fileLeaf) ||
        !generationCurrent(scope, generation)) {
        return std::unexpected(AttachmentCacheFailure::stagingFileInvalid);
    }
    activeStagingKeys_.insert(Logic::scopedFileKey(scope, fileLeaf));
    return {};
}

// Only forgets the key. A file still there becomes an orphan that the next loadIndex deletes; an
// unknown key is no error.
void AttachmentCacheStore::unregisterStaging(const AttachmentCacheScope& scope,
                                             const std::string& fileLeaf) {
    activeStagingKeys_.erase(Logic::scopedFileKey(scope, fileLeaf));
}

QCoro::Task<void> AttachmentCacheStore::setPinnedAttachments(
    AttachmentCacheScope scope, std::vector<domain::AttachmentId> attachmentIds,
    std::string ownerId) {
    // Declared before the guard so that it is destroyed after it: the guard releases lock_, a
    // member of the store that self may be the last to keep alive.
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    if (attachmentIds.empty()) {
        const auto owners = pinned_.find(scope);
        if (owners != pinned_.end()) {
            owners->second.erase(ownerId);
            // A scope without owners is dropped from the map because purge takes the mere presence
            // of the scope in pinned_ as a pin.
            if (owners->second.empty()) {
                pinned_.erase(owners);
            }
        }
        co_return;
    }
    auto& ids = pinned_[scope][ownerId];
    ids.clear();
    for (auto& id : attachmentIds) {
        ids.insert(std::move(id.value));
    }
}

QCoro::Task<AttachmentCacheResult<AttachmentCacheStorageUsage>> AttachmentCacheStore::inspect(
    AttachmentCacheScope scope, std::optional<std::int64_t> generation) {
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    if (!Logic::validScope(scope) || !budgetValid() || !generationCurrent(scope, generation)) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    // Even this query can delete orphans and rewrite the index, since loadIndex repairs what it
    // finds out of step.
    const auto entries = co_await loadIndex(std::nullopt);
    if (!entries) {
        co_return std::unexpected(entries.error());
    }
    co_return Logic::usage(*entries, scope, capacityBytes_);
}

QCoro::Task<AttachmentCacheResult<std::optional<AttachmentCacheHit>>> AttachmentCacheStore::lookup(
    AttachmentCacheScope scope, AttachmentCacheMetadata metadata,
    std::int64_t lastAccessedAtMilliseconds, std::optional<std::int64_t> generation) {
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    if (!Logic::validScope(scope) || !budgetValid() || !generationCurrent(scope, generation) ||
        !Logic::finalFileLeaf(metadata) || !accessTimeValid(lastAccessedAtMilliseconds)) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    auto entries = co_await loadIndex(std::nullopt);
    if (!entries) {
        co_return std::unexpected(entries.error());
    }
    const auto* found = findAttachment(*entries, scope, metadata.attachmentId);
    if (found == nullptr) {
        co_return std::optional<AttachmentCacheHit>{};
    }
    const auto cacheKey = found->cacheKey();
    const auto fileKey = found->fileKey();
    if (found->metadata() != metadata) {
        // The index loses the entry before the file goes. The result of the removal is ignored: a
        // file left behind has no entry any more, so the next loadIndex treats it as an orphan.
        const auto written = co_await writeIndex(withoutCacheKey(std::move(*entries), cacheKey));
        if (!written) {
            co_return std::unexpected(written.error());
        }
        co_await throughPort([&] { return files_->remove(fileKey); });
        co_return std::optional<AttachmentCacheHit>{};
    }
    for (auto& entry : *entries) {
        if (entry.cacheKey() == cacheKey) {
            entry.lastAccessedAtMilliseconds = lastAccessedAtMilliseconds;
        }
    }
    // The hit stands even when its access time could not be recorded.
    co_await writeIndex(std::move(*entries));
    auto reference = co_await throughPort([&] { return files_->reference(fileKey); });
    if (!reference) {
        co_return std::unexpected(reference.error());
    }
    co_return AttachmentCacheHit{std::move(*reference), fileKey};
}

// Works in stages: check the staged file, plan the evictions, write the new index under a
// temporary name, move the staged file into place, swap the index in, delete the victims last. A
// failure before the move leaves the index and the cached files as loadIndex left them.
QCoro::Task<AttachmentCacheResult<std::filesystem::path>> AttachmentCacheStore::commitVerified(
    AttachmentCacheScope scope, AttachmentCacheMetadata metadata, std::string stagingFileLeaf,
    std::int64_t lastAccessedAtMilliseconds, std::int64_t generation) {
    const auto self = shared_from_this();
    const auto guard = co_await lock_.lock();
    const auto finalLeaf = Logic::finalFileLeaf(metadata);
    if (!Logic::validScope(scope) || !budgetValid() || !generationCurrent(scope, generation) ||
        !finalLeaf || !accessTimeValid(lastAccessedAtMilliseconds)) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    if (!Logic::validStagingLeaf(stagingFileLeaf)) {
        co_return std::unexpected(AttachmentCacheFailure::stagingFileInvalid);
    }
    if (metadata.byteSize > capacityBytes_) {
        co_return std::unexpected(AttachmentCacheFailure::fileTooLarge);
    }
    const auto stagingKey = Logic::scopedFileKey(scope, stagingFileLeaf);
    const auto finalKey = Logic::scopedFileKey(scope, *finalLeaf);
    const auto stagedSize = co_await throughPort([&] { return files_->byteSize(stagingKey); });
    if (!stagedSize) {
        co_return std::unexpected(stagedSize.error());
    }
    // An empty size also differs from byteSize, so a staging key for which the port reports no
    // size ends here too.
    if (*stagedSize != metadata.byteSize) {
        co_return std::unexpected(AttachmentCacheFailure::stagingFileInvalid);
    }
    // The staging key is passed as protected so that the clean-up spares the file even if it is
    // not registered.
    auto entries = co_await loadIndex(stagingKey);
    if (!entries) {
        co_return std::unexpected(entries.error());
    }
    auto incomingEntry =
        AttachmentCacheIndexEntry::of(scope, metadata, *finalLeaf, lastAccessedAtMilliseconds);
    const auto incomingKey = incomingEntry.cacheKey();
    std::vector<AttachmentCachePolicyEntry> policyEntries;
    policyEntries.reserve(entries->size());
    // Pins are gathered once per scope, since pinnedAttachmentIds builds a new set on each call.
    // Entries of all scopes take part, as the whole cache shares one budget.
    std::map<AttachmentCacheScope, std::set<std::string>> pinsByScope;
    for (const auto& entry : *entries) {
        const auto entryScope = entry.scope();
        auto pins = pinsByScope.find(entryScope);
        if (pins == pinsByScope.end()) {
            pins = pinsByScope.emplace(entryScope, pinnedAttachmentIds(entryScope)).first;
        }
        policyEntries.push_back({entry.byteSize, entry.cacheKey(), entry.lastAccessedAtMilliseconds,
                                 pins->second.contains(entry.attachmentId.value)});
    }
    const auto plan =
        Logic::planCommit(capacityBytes_, policyEntries,
                          {metadata.byteSize, incomingKey, lastAccessedAtMilliseconds, false});
    if (!plan) {
        co_return std::unexpected(plan.error());
    }
    const std::unordered_set<std::string> evicted(plan->evictCacheKeys.begin(),
                                                  plan->evictCacheKeys.end());
    Entries retained;
    Entries victims;
    for (auto& entry : *entries) {
        // An entry with the incoming key leaves too, even if the plan does not name it, so the new
        // entry replaces it instead of standing beside it.
        const auto key = entry.cacheKey();
        (key == incomingKey || evicted.contains(key) ? victims : retained)
            .push_back(std::move(entry));
    }
    const auto temporaryKey = nextTemporaryIndexKey();
    retained.push_back(std::move(incomingEntry));
    const auto text = Logic::serializeIndex(retained);
    AttachmentCacheResult<void> written = std::unexpected(AttachmentCacheFailure::storageFailed);
    if (text) {
        written = co_await throughPort([&] { return files_->writeText(temporaryKey, *text); });
    }
    if (!written || !generationCurrent(scope, generation)) {
        co_await throughPort([&] { return files_->remove(temporaryKey); });
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    // After this move the index on disk is still the old one. With the temporary index already
    // written, only one more move is needed to bring it up to date.
    const auto moved = co_await throughPort([&] { return files_->move(stagingKey, finalKey); });
    if (!moved) {
        co_await throughPort([&] { return files_->remove(temporaryKey); });
        co_return std::unexpected(AttachmentCacheFailure::fileCommitFailed);
    }
    activeStagingKeys_.erase(stagingKey);
    const auto replaced = co_await throughPort(
        [&] { return files_->move(temporaryKey, std::string(Logic::indexFileKey)); });
    // The moved file and the temporary index stay behind. The next loadIndex deletes the temporary
    // one, and the file too unless the old index already lists it under that key.
    if (!replaced) {
        co_return std::unexpected(AttachmentCacheFailure::indexWriteFailed);
    }
    for (const auto& victim : victims) {
        const auto victimKey = victim.fileKey();
        // When the new copy has the same file name as the entry it replaces, the victim's key is
        // that of the file just committed, and removing it would delete the new content. Failed
        // removals are ignored, as loadIndex later clears files without an entry.
        if (victimKey != finalKey) {
            co_await throughPort([&] { return files_->remove(victimKey); });
        }
    }
    co_return co_await throughPort([&] { return files_->reference(finalKey); });
}

QCoro::Task<AttachmentCacheResult<void>> AttachmentCacheStore::invalidateAttachment(
    AttachmentCacheScope scope, domain::AttachmentId attachmentId, runtime::CallContext context) {
    const auto self = shared_from_this();
    const auto isPinned = [this, &scope, &attachmentId] {
        return pinnedAttachmentIds(scope).contains(attachmentId.value);
    };
    // Waits before taking the lock: setPinnedAttachments needs the same lock to release pins, so
    // waiting under it would block the very release it waits for.
    const auto released = co_await waitForPins(isPinned, context.cancellation);
    if (!released) {
        co_return released;
    }
    const auto guard = co_await lock_.lock();
    if (!Logic::validScope(scope) || !budgetValid() ||
        !domain::AttachmentLogic::createTaskAttachmentIdentity(attachmentId.value)) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    const auto prefix = scope.directoryKey() + "/";
    // Pins may have returned while this call queued for the lock, so they are tested again. A
    // registered staging file in the scope blocks too, whichever attachment it belongs to.
    if (isPinned() || std::ranges::any_of(activeStagingKeys_, [&prefix](const auto& key) {
            return key.starts_with(prefix);
        })) {
        co_return std::unexpected(AttachmentCacheFailure::busy);
    }
    auto entries = co_await loadIndex(std::nullopt);
    if (!entries) {
        co_return std::unexpected(entries.error());
    }
    const auto* found = findAttachment(*entries, scope, attachmentId);
    if (found == nullptr) {
        co_return AttachmentCacheResult<void>{};
    }
    const auto fileKey = found->fileKey();
    const auto cacheKey = found->cacheKey();
    // Here the file goes first, the reverse of lookup, so a failed removal is reported with the
    // entry intact. If the index write then fails, the next loadIndex drops the entry because its
    // file is no longer listed.
    const auto removed = co_await throughPort([&] { return files_->remove(fileKey); });
    if (!removed) {
        co_return removed;
    }
    co_return co_await writeIndex(withoutCacheKey(std::move(*entries), cacheKey));
}

QCoro::Task<AttachmentCacheResult<void>> AttachmentCacheStore::purge(AttachmentCacheScope scope,
                                                                     runtime::CallContext context) {
    const auto self = shared_from_this();
    const auto isPinned = [this, &scope] { return pinned_.contains(scope); };
    const auto released = co_await waitForPins(isPinned, context.cancellation);
    if (!released) {
        co_return released;
    }
    const auto guard = co_await lock_.lock();
    if (!Logic::validScope(scope) || !budgetValid()) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    if (isPinned()) {
        co_return std::unexpected(AttachmentCacheFailure::busy);
    }
    // Raised before any file work, so holders of the old generation are refused even if the purge
    // fails further on: a scope at 0 becomes 1, and registerStaging with 0 then answers
    // stagingFileInvalid.
    scopeGenerations_[scope] = generation(scope) + 1;
    const auto prefix = scope.directoryKey() + "/";
    // Must precede loadIndex, which then sees the scope's staging files as orphans and deletes
    // them.
    std::erase_if(activeStagingKeys_,
                  [&prefix](const auto& key) { return key.starts_with(prefix); });
    auto entries = co_await loadIndex(std::nullopt);
    if (!entries) {
        co_return std::unexpected(entries.error());
    }
    std::erase_if(*entries, [&scope](const auto& entry) { return isInScope(entry, scope); });
    // The index is written before the folder goes, so a failed removal leaves files without
    // entries, which the next loadIndex can clear, and not entries without files.
    const auto written = co_await writeIndex(std::move(*entries));
    if (!written) {
        co_return written;
    }
    co_return co_await throughPort([&] { return files_->removeDirectory(scope.directoryKey()); });
}

bool AttachmentCacheStore::budgetValid() const {
    return capacityBytes_ >= 1 && capacityBytes_ <= Logic::kMaximumCacheNumber;
}

bool AttachmentCacheStore::generationCurrent(const AttachmentCacheScope& scope,
                                             std::optional<std::int64_t> generation) const {
    return !generation || *generation == this->generation(scope);
}

// Merges the pins of all owners, so an attachment stays pinned until the last owner holding it
// lets go.
std::set<std::string> AttachmentCacheStore::pinnedAttachmentIds(
    const AttachmentCacheScope& scope) const {
    std::set<std::string> ids;
    const auto owners = pinned_.find(scope);
    if (owners != pinned_.end()) {
        for (const auto& [owner, ownerIds] : owners->second) {
            ids.insert(ownerIds.begin(), ownerIds.end());
        }
    }
    return ids;
}

std::string AttachmentCacheStore::nextTemporaryIndexKey() {
    ++sequence_;
    return ".index.v1.tmp-native-" + std::to_string(sequence_);
}

// Answers an error when the port fails, and an empty optional when no usable index exists and
// loadIndex must rebuild it. A valid index without entries gives an empty vector instead, which
// causes no rebuild.
QCoro::Task<AttachmentCacheResult<std::optional<AttachmentCacheStore::Entries>>>
AttachmentCacheStore::readIndex() {
    const std::string indexKey(Logic::indexFileKey);
    const auto exists = co_await throughPort([&] { return files_->exists(indexKey); });
    if (!exists) {
        co_return std::unexpected(exists.error());
    }
    if (!*exists) {
        co_return std::optional<Entries>{};
    }
    std::string text;
    // Not sent through throughPort, which would turn AttachmentCacheTextNotUTF8 into a failure;
    // text that is not UTF-8 only means that the index must be rebuilt. The specific handler must
    // stay first.
    try {
        text = co_await files_->readText(indexKey);
    } catch (const AttachmentCacheTextNotUTF8&) {
        co_return std::optional<Entries>{};
    } catch (const AttachmentCacheFailureError& error) {
        co_return std::unexpected(error.failure());
    } catch (...) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    auto index = Logic::parseIndex(text);
    if (!index) {
        co_return std::optional<Entries>{};
    }
    co_return std::optional<Entries>(std::move(index->entries));
}

// Brings index and files into agreement before an operation uses the entries: rebuild if needed,
// drop entries whose file is gone, delete orphans, save what changed. protectedKey names one
// staging file to spare, or none.
QCoro::Task<AttachmentCacheResult<AttachmentCacheStore::Entries>> AttachmentCacheStore::loadIndex(
    std::optional<std::string> protectedKey) {
    const auto keys = co_await throughPort([&] { return files_->listFileKeys(); });
    if (!keys) {
        co_return std::unexpected(keys.error());
    }
    auto read = co_await readIndex();
    if (!read) {
        co_return std::unexpected(read.error());
    }
    bool changed = false;
    Entries entries;
    if (*read) {
        entries = std::move(**read);
    } else {
        Entries collected;
        for (const auto& key : *keys) {
            const auto size = co_await throughPort([&] { return files_->byteSize(key); });
            if (!size) {
                co_return std::unexpected(size.error());
            }
            if (*size) {
                if (auto entry = Logic::rebuildEntry(key, **size, capacityBytes_)) {
                    collected.push_back(std::move(*entry));
                }
            }
        }
        entries = Logic::rebuildIndex(std::move(collected), capacityBytes_);
        // An index file that exists but could not be used has to be replaced even when nothing was
        // rebuilt; with no index file and no entries there is nothing to write.
        changed = !entries.empty() || std::ranges::find(*keys, Logic::indexFileKey) != keys->end();
    }
    const std::unordered_set<std::string> listed(keys->begin(), keys->end());
    const auto before = entries.size();
    std::erase_if(entries,
                  [&listed](const auto& entry) { return !listed.contains(entry.fileKey()); });
    changed = changed || entries.size() != before;

    std::unordered_set<std::string> keptFileKeys;
    for (const auto& entry : entries) {
        keptFileKeys.insert(entry.fileKey());
    }
    bool removalFailed = false;
    for (const auto& key : *keys) {
        // Orphans are temporary indexes, staging files neither protected nor registered, and
        // committed files without an entry; names of other forms are left alone. Without a
        // protectedKey, the comparison with the empty optional is true for each key.
        bool orphan = Logic::validTemporaryIndexKey(key);
        if (const auto scoped = Logic::parseScopedFileKey(key); !orphan && scoped) {
            orphan =
                Logic::validStagingLeaf(scoped->fileLeaf)
                    ? key != protectedKey && !activeStagingKeys_.contains(key)
                    : Logic::hasCommittedLeafForm(scoped->fileLeaf) && !keptFileKeys.contains(key);
        }
        if (orphan) {
            changed = true;
            const auto removed = co_await throughPort([&] { return files_->remove(key); });
            removalFailed = removalFailed || !removed;
        }
    }
    if (changed) {
        const auto written = co_await writeIndex(entries);
        if (!written) {
            co_return std::unexpected(written.error());
        }
    }
    // Reported only after the index was saved, so the repairs are kept while the operation itself
    // is refused. The next loadIndex tries again to remove a file that is still listed.
    if (removalFailed) {
        co_return std::unexpected(AttachmentCacheFailure::storageFailed);
    }
    co_return entries;
}

// Writes under a temporary name and then moves that file over the index, so a failed write leaves
// the old index in place. Serialization, write and move failures all answer indexWriteFailed.
QCoro::Task<AttachmentCacheResult<void>> AttachmentCacheStore::writeIndex(Entries entries) {
    const auto temporaryKey = nextTemporaryIndexKey();
    const auto failed = std::unexpected(AttachmentCacheFailure::indexWriteFailed);
    const auto text = Logic::serializeIndex(entries);
    if (text) {
        const auto written =
            co_await throughPort([&] { return files_->writeText(temporaryKey, *text); });
        if (written) {
            const auto moved = co_await throughPort(
                [&] { return files_->move(temporaryKey, std::string(Logic::indexFileKey)); });
            if (moved) {
                co_return AttachmentCacheResult<void>{};
            }
        }
    }
    co_await throughPort([&] { return files_->remove(temporaryKey); });
    co_return failed;
}

// Polls without the lock. The callbacks refer to the caller's coroutine frame, which lives on
// because the caller awaits this one. With no pin it succeeds at once, even on a cancelled token.
QCoro::Task<AttachmentCacheResult<void>> AttachmentCacheStore::waitForPins(
    std::function<bool()> isPinned, runtime::CancellationToken token) {
    const double start = clock_->nowMilliseconds();
    const double deadline = start + kPinWaitMilliseconds;
    const auto timedOut = std::unexpected(AttachmentCacheFailure::pinTimeout);
    while (isPinned()) {
        const double now = clock_->nowMilliseconds();
        if (deadline <= now || token.isCancelled()) {
            co_return timedOut;
        }
        bool slept = true;
        try {
            // The wake time is capped at the deadline: a start of 1000 gives a deadline of 6000,
            // and at 5990 the wake time is min(6015, 6000) = 6000. An error thrown by sleep also
            // ends the wait as pinTimeout.
            co_await clock_->sleep(std::min(now + kPinPollMilliseconds, deadline), token);
        } catch (...) {
            slept = false;
        }
        if (!slept) {
            co_return timedOut;
        }
    }
    co_return AttachmentCacheResult<void>{};
}

}  // namespace quorla::app_logic
