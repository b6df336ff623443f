/*
 * Keeps a workspace's attachment rows, storage usage and thumbnails in step with the local
 * database, and deletes single attachments. start() connects the ready user's query and
 * refreshOf() reads it; apply() publishes the rows and lets synchronizeThumbnails() start or
 * cancel image loads. The coroutines are static and hold the store by QPointer, so they test it
 * again after a wait. Two counters tell whether a result still counts: generation_ moves with
 * start() and cancel(), readGeneration_ with each read, reconnect() and cancel(). deleteOf()
 * checks against a fresh read, removes, then sees that the rows are read anew.
 */
#include "AppComposition/Attachments/AttachmentManagementStore.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Attachments/TaskAttachmentOperationEvent.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

namespace {

constexpr char kAttachmentManagementDeleteFailed[] = "attachmentDeleteFailedMessage";

// The answer points into the collection, so it must not be used after the collection is moved,
// replaced or destroyed. Null when no task holds the id.
const domain::Task* attachmentManagementTaskHolding(
    const local_db::LocalWorkspaceAttachmentCollection& collection,
    const std::string& attachmentId) {
    for (const auto& task : collection.tasks) {
        if (std::ranges::any_of(task.attachments, [&](const domain::TaskAttachment& attachment) {
                return attachment.id.value == attachmentId;
            })) {
            return &task;
        }
    }
    return nullptr;
}

}  // namespace

AttachmentManagementStore::AttachmentManagementStore(domain::WorkspaceId workspaceId,
                                                     AccountDataStore* accountData,
                                                     CachedThumbnail cachedThumbnail, Notice notice,
                                                     QObject* parent)
    : QObject(parent),
      workspaceId_(std::move(workspaceId)),
      accountData_(accountData),
      cachedThumbnail_(std::move(cachedThumbnail)),
      notice_(std::move(notice)) {}

AttachmentManagementStore::~AttachmentManagementStore() {
    if (subscription_) {
        subscription_->unsubscribe();
    }
    // The loads are cancelled but not waited for; one that resumes later finds its QPointer null
    // and ends without touching the store.
    for (const auto& [id, load] : loads_) {
        load.task.cancel();
    }
}

QString AttachmentManagementStore::stateText() const {
    const auto raw = domain::toRawValue(state_);
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

QCoro::Task<void> AttachmentManagementStore::start() {
    return startOf(QPointer(this));
}

QCoro::Task<void> AttachmentManagementStore::startOf(QPointer<AttachmentManagementStore> store) {
    if (!store || store->active_) {
        co_return;
    }
    store->active_ = true;
    const auto generation = ++store->generation_;
    // Comes before observeReadyUser(), because it records in userId_ the user that later account
    // changes are compared with. Both get the new generation, so callbacks left from an earlier
    // start() do nothing.
    store->reconnect(generation);
    store->observeReadyUser(generation);
    auto refreshing = refreshOf(store);
    co_await std::move(refreshing);
}

std::optional<std::string> AttachmentManagementStore::readyUser() const {
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&accountData_->state().local.value);
    return ready == nullptr ? std::nullopt : std::optional(ready->user.id.value);
}

void AttachmentManagementStore::reconnect(std::uint64_t generation) {
    // A read still under way for the former user no longer matches this number and is dropped when
    // it lands. The rows, usage and thumbnails are cleared below for the same reason: nothing of
    // one user may show under the next.
    ++readGeneration_;
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    dropThumbnailLoads();
    collection_.reset();
    setItems({});
    setUsage(std::nullopt);
    setState(AttachmentManagementState::loading);
    userId_ = readyUser();
    query_.reset();
    if (userId_) {
        query_ = accountData_->controller()->observeWorkspaceAttachments(workspaceId_);
    }
    // Without a ready user or a query the state is still loading here; the refreshOf() that
    // callers run next turns it into error.
    if (!query_) {
        return;
    }
    // Called on any thread: the store is looked at only on the main thread.
    subscription_ = query_->subscribe([store = QPointer(this), generation] {
        runtime::runOnMainThread([store, generation] {
            runtime::spawn([store, generation]() -> QCoro::Task<void> {
                if (store && store->active_ && store->generation_ == generation) {
                    auto refreshing = refreshOf(store);
                    co_await std::move(refreshing);
                }
            });
        });
    });
}

void AttachmentManagementStore::observeReadyUser(std::uint64_t generation) {
    // Fires once; the task it starts watches again while the store runs at this generation.
    runtime::observeNextChange(
        accountData_, &AccountDataStore::stateChanged, this, [store = QPointer(this), generation] {
            runtime::spawn([store, generation]() -> QCoro::Task<void> {
                if (!store || !store->active_ || store->generation_ != generation) {
                    co_return;
                }
                // Armed again before the wait below, so an account change that comes during the
                // read is noticed too.
                store->observeReadyUser(generation);
                // Account state changes for other reasons as well; while the user stays the same,
                // the rows and the subscription are kept.
                if (store->readyUser() != store->userId_) {
                    store->reconnect(generation);
                    auto refreshing = refreshOf(store);
                    co_await std::move(refreshing);
                }
            });
        });
}

QCoro::Task<void> AttachmentManagementStore::refresh() {
    return refreshOf(QPointer(this));
}

QCoro::Task<void> AttachmentManagementStore::refreshOf(QPointer<AttachmentManagementStore> store) {
    if (!store) {
        co_return;
    }
    // Also reached when refresh() is called before start() or after cancel(): the state becomes
    // error and no read begins.
    if (!store->active_ || !store->query_ || !store->userId_) {
        store->setState(AttachmentManagementState::error);
        co_return;
    }
    // The latest read wins. With reads 7 and 8 under way the counter is 8, so read 7 is dropped
    // whether it lands first or last, and the state is left to read 8.
    const auto read = ++store->readGeneration_;
    auto reading = app_logic::read(*store->query_);
    auto result = co_await std::move(reading);
    // An older read may hold the rows as they were before a write.
    if (!store || !store->active_ || store->readGeneration_ != read ||
        store->readyUser() != store->userId_) {
        co_return;
    }
    // Noted for a failed read as well. refreshAfter() waits for this number to move, and would
    // otherwise go on reading for as long as reads fail.
    store->appliedRead_ = read;
    if (!result) {
        store->setState(AttachmentManagementState::error);
        co_return;
    }
    store->apply(std::move(*result));
}

QCoro::Task<void> AttachmentManagementStore::refreshAfter(QPointer<AttachmentManagementStore> store,
                                                          std::uint64_t readGeneration,
                                                          std::uint64_t generation,
                                                          std::optional<std::string> user) {
    // The write's change notice starts a read of its own, which may take the place of this one.
    // Distances from `readGeneration`, so the counters may wrap: a used read lies in 1...begun.
    const auto usedSince = [&store, readGeneration] {
        // Say readGeneration is 10. With read 10 applied last, used is 0; with read 9, the
        // subtraction wraps to a huge number above the reads begun since; neither counts. If reads
        // 11 and 12 then begin and 12 is applied, used is 2 and 2 have begun, so the wait is over.
        const std::uint64_t used = store->appliedRead_ - readGeneration;
        return used != 0 && used <= store->readGeneration_ - readGeneration;
    };
    // One pass is not always enough: when a newer read overtakes this one, refreshOf() returns
    // with nothing applied, and another read is begun. A cancel(), a restart or a change of user
    // ends the loop.
    while (store && store->stillCurrent(generation, user) && !usedSince()) {
        auto refreshing = refreshOf(store);
        co_await std::move(refreshing);
    }
}

void AttachmentManagementStore::apply(local_db::LocalWorkspaceAttachmentCollection collection) {
    // The items are built while collection still owns its tasks; the move comes after.
    // synchronizeThumbnails() at the end works from these items, so it must follow.
    setItems(app_logic::AttachmentManagementLogic::items(collection.tasks));
    collection_ = std::move(collection);
    std::optional<app_logic::AttachmentStorageUsage> usage;
    // Without a resolvable storage limit there is no usage to show against it.
    if (const auto policy =
            domain::AttachmentLogic::resolveAttachmentUploadPolicy(collection_->figures.limits)) {
        usage = app_logic::AttachmentManagementLogic::usage(
            collection_->figures.attachmentBytesUsed, *policy);
    }
    setUsage(usage);
    setState(AttachmentManagementState::loaded);
    synchronizeThumbnails();
}

// Brings loads and thumbnails in line with the current items. An identity is id, size and type
// together: if an attachment goes from 100 to 200 bytes under the same id, its running load is
// cancelled, its old thumbnail removed, and a new load begun.
void AttachmentManagementStore::synchronizeThumbnails() {
    // Ids are unique among stored attachments; should two rows share one, the first decides.
    std::map<std::string, ThumbnailIdentity> wanted;
    for (const auto& item : items_) {
        wanted.try_emplace(item.id(), ThumbnailIdentity{item.id(), item.attachment.byteSize,
                                                        item.attachment.mimeType.value});
    }
    const auto wants = [&wanted](const std::string& id, const ThumbnailIdentity& identity) {
        const auto found = wanted.find(id);
        return found != wanted.end() && found->second == identity;
    };
    std::erase_if(loads_, [&](const auto& entry) {
        if (wants(entry.first, entry.second.identity)) {
            return false;
        }
        entry.second.task.cancel();
        return true;
    });
    const auto removed = std::erase_if(thumbnails_, [&](const auto& entry) {
        const auto identity = thumbnailIdentities_.find(entry.first);
        return identity == thumbnailIdentities_.end() || !wants(entry.first, identity->second);
    });
    std::erase_if(thumbnailIdentities_,
                  [&](const auto& entry) { return !wants(entry.first, entry.second); });
    if (removed > 0) {
        Q_EMIT thumbnailsChanged();
    }
    for (const auto& item : items_) {
        // A PDF gets no thumbnail. An image whose earlier load gave nothing has neither a
        // thumbnail nor a running load, so it is tried again each time rows are applied.
        if (item.attachment.mimeType.value == "application/pdf" ||
            thumbnails_.contains(item.id()) || loads_.contains(item.id())) {
            continue;
        }
        const auto identity = wanted.at(item.id());
        const auto loadId = ++nextLoadId_;
        auto task =
            runtime::spawn([store = QPointer(this), item, identity, generation = generation_,
                            loadId](runtime::CancellationToken token) {
                return loadThumbnail(store, item, identity, generation, loadId, std::move(token));
            });
        loads_.insert_or_assign(item.id(), ThumbnailLoad{loadId, identity, std::move(task)});
    }
}

QCoro::Task<void> AttachmentManagementStore::loadThumbnail(
    QPointer<AttachmentManagementStore> store, app_logic::AttachmentManagementItem item,
    ThumbnailIdentity identity, std::uint64_t generation, std::uint64_t loadId,
    runtime::CancellationToken token) {
    if (!store) {
        co_return;
    }
    auto loading = store->cachedThumbnail_(item);
    const auto image = co_await std::move(loading);
    if (!store) {
        co_return;
    }
    // The row may have gone or changed while the image was loading, so the identity is compared
    // with the items of now, not with the copy this load began with.
    const auto matches = std::ranges::any_of(store->items_, [&](const auto& current) {
        return current.id() == identity.attachmentId &&
               current.attachment.byteSize == identity.byteSize &&
               current.attachment.mimeType.value == identity.contentType;
    });
    if (store->active_ && store->generation_ == generation && !token.isCancelled() && matches) {
        const auto& id = identity.attachmentId;
        if (image) {
            store->thumbnails_.insert_or_assign(id, *image);
            store->thumbnailIdentities_.insert_or_assign(id, identity);
            Q_EMIT store->thumbnailsChanged();
        } else {
            store->thumbnailIdentities_.erase(id);
            if (store->thumbnails_.erase(id) > 0) {
                Q_EMIT store->thumbnailsChanged();
            }
        }
    }
    // The load number protects a successor. If load 4 of an attachment was cancelled and load 5
    // took its place, load 4 finds number 5 under the id here and leaves the entry alone.
    if (const auto load = store->loads_.find(identity.attachmentId);
        load != store->loads_.end() && load->second.id == loadId) {
        store->loads_.erase(load);
    }
}

// Cancelled loads may still finish later. Their cancelled token keeps the image out, and they find
// no entry of their own to erase.
void AttachmentManagementStore::dropThumbnailLoads() {
    for (const auto& [id, load] : loads_) {
        load.task.cancel();
    }
    loads_.clear();
    thumbnailIdentities_.clear();
    if (!thumbnails_.empty()) {
        thumbnails_.clear();
        Q_EMIT thumbnailsChanged();
    }
}

// Ends the observation but leaves the rows, usage and state as last shown; a later start() clears
// them in reconnect(). The raised counters silence change callbacks, the armed account watch and
// reads under way.
void AttachmentManagementStore::cancel() {
    active_ = false;
    ++generation_;
    ++readGeneration_;
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    query_.reset();
    userId_.reset();
    dropThumbnailLoads();
    // Needed here, because a deletion under way sees another generation when it resumes, and its
    // finish() then leaves the id alone.
    setDeletingId(std::nullopt);
}

AttachmentManagementStore::DeletionCheck AttachmentManagementStore::check(
    const local_db::LocalWorkspaceAttachmentCollection& collection,
    const domain::Task& task) const {
    const bool listKnown = std::ranges::any_of(
        collection.lists, [&](const domain::List& list) { return list.id == task.listId; });
    // Tested before the lock, which is worked out from the collection's lists and says nothing
    // about a list that is not among them.
    if (collection.workspace.id != workspaceId_ || task.workspaceId != workspaceId_ || !listKnown) {
        return DeletionCheck::inconsistent;
    }
    if (domain::ListLogic::resolveLockedListIds(collection.lists, collection.figures.limits)
            .contains(task.listId.value)) {
        // A locked list is an expected refusal: both callers show the failure notice for
        // inconsistent data and stay silent here.
        return DeletionCheck::refused;
    }
    return DeletionCheck::allowed;
}

// A first check against the rows last applied, before any read. It changes no state itself;
// deletingId_, tested here so that one deletion runs at a time, is set by deleteOf().
bool AttachmentManagementStore::beginDeletion(const std::string& attachmentId) {
    if (!active_ || deletingId_ || !userId_ || readyUser() != userId_ || !collection_) {
        return false;
    }
    const auto* task = attachmentManagementTaskHolding(*collection_, attachmentId);
    if (task == nullptr) {
        return false;
    }
    const auto checked = check(*collection_, *task);
    if (checked == DeletionCheck::inconsistent) {
        notice_(kAttachmentManagementDeleteFailed, true);
    }
    return checked == DeletionCheck::allowed;
}

bool AttachmentManagementStore::stillCurrent(std::uint64_t generation,
                                             const std::optional<std::string>& user) const {
    return active_ && generation_ == generation && readyUser() == user;
}

QCoro::Task<void> AttachmentManagementStore::delete_(std::string attachmentId) {
    return deleteOf(QPointer(this), std::move(attachmentId));
}

QCoro::Task<void> AttachmentManagementStore::deleteOf(QPointer<AttachmentManagementStore> store,
                                                      std::string attachmentId) {
    if (!store || !store->beginDeletion(attachmentId) || !store->query_ || !store->userId_) {
        co_return;
    }
    // Both are needed to recognise the same scope after a wait: a change of user reconnects
    // without raising generation_.
    const auto generation = store->generation_;
    const auto user = store->userId_;
    // Set before the first wait, so a second call made meanwhile is turned away in
    // beginDeletion().
    store->setDeletingId(attachmentId);
    auto reading = app_logic::read(*store->query_);
    const auto read = co_await std::move(reading);
    // Runs on every way out of the steps below, while the store still runs at this generation.
    const auto finish = [&store, generation] {
        if (store && store->generation_ == generation) {
            store->setDeletingId(std::nullopt);
        }
    };
    if (!store || !store->stillCurrent(generation, user)) {
        finish();
        co_return;
    }
    // A failed read and an attachment that has vanished since the rows were shown end alike, with
    // the failure notice. The pointer looks into read, which the frame keeps to the end.
    const auto* task = read ? attachmentManagementTaskHolding(*read, attachmentId) : nullptr;
    if (task == nullptr) {
        store->notice_(kAttachmentManagementDeleteFailed, true);
        finish();
        co_return;
    }
    // The fresh read's lists and limits decide the lock.
    const auto checked = store->check(*read, *task);
    if (checked != DeletionCheck::allowed) {
        if (checked == DeletionCheck::inconsistent) {
            store->notice_(kAttachmentManagementDeleteFailed, true);
        }
        finish();
        co_return;
    }
    // Found in every case, since the task was picked for holding this very id; hence no test
    // against end() before it is used.
    const auto attachment = std::ranges::find_if(
        task->attachments, [&](const auto& each) { return each.id.value == attachmentId; });
    const auto kind = attachmentKind(attachment->mimeType.value);
    const auto mediaType = kind == domain::AttachmentMimeType::pdf
                               ? app_logic::ProductAttachmentMediaType::pdf
                               : app_logic::ProductAttachmentMediaType::image;
    auto controller = store->accountData_->controller();
    auto removing = controller->performTaskAction<domain::Task>(
        [removed = *task, id = attachment->id](app_logic::TaskActions actions) {
            return actions.removeAttachment(removed, id);
        });
    const auto result = co_await std::move(removing);
    // If the scope changed during the removal, the coroutine ends without a notice, a refresh or
    // an analytics event, whatever the result was.
    if (!store || !store->stillCurrent(generation, user)) {
        finish();
        co_return;
    }
    if (result) {
        // The counter is taken after the removal, so reads begun earlier, which may still hold the
        // removed row, do not count as the refresh.
        auto refreshing = refreshAfter(store, store->readGeneration_, generation, user);
        co_await std::move(refreshing);
    } else {
        store->notice_(kAttachmentManagementDeleteFailed, true);
    }
    // Tested anew, as the store may have gone during the refresh. The event tells how the removal
    // went, not how the refresh did.
    if (store) {
        if (const auto& analytics = store->accountData_->analytics()) {
            analytics->report({app_logic::ProductEvent::AttachmentOperationCompleted{
                .action = app_logic::ProductAttachmentAction::delete_,
                .mediaType = mediaType,
                .result = result ? app_logic::ProductFlowResult::succeeded
                                 : app_logic::ProductFlowResult::failed}});
        }
    }
    finish();
}

void AttachmentManagementStore::setState(AttachmentManagementState state) {
    runtime::assignIfChanged(state_, state, [this] { Q_EMIT stateChanged(); });
}

void AttachmentManagementStore::setItems(std::vector<app_logic::AttachmentManagementItem> items) {
    runtime::assignIfChanged(items_, std::move(items), [this] { Q_EMIT itemsChanged(); });
}

void AttachmentManagementStore::setUsage(std::optional<app_logic::AttachmentStorageUsage> usage) {
    runtime::assignIfChanged(usage_, usage, [this] { Q_EMIT usageChanged(); });
}

// Clearing the id also opens the way for the next deletion, as beginDeletion() refuses while one
// is set.
void AttachmentManagementStore::setDeletingId(std::optional<std::string> id) {
    runtime::assignIfChanged(deletingId_, std::move(id), [this] { Q_EMIT deletingIdChanged(); });
}

}  // namespace quorla::app_composition
