/*
 * Turns snapshots of a user document, of the workspaces it names and of their list queries into
 * one stream whose elements are complete pictures or failures. watch() opens the user listener,
 * and each accepted user snapshot then adds and removes workspace listeners to match the ids it
 * names. Results are kept in user_, workspaces_ and lists_, and publish() joins them once nothing
 * is missing. Listener callbacks go through posting(), so the handlers run on a later turn, where
 * generation_ and subscriptionGenerations_ tell late results from current ones. stop() advances
 * generation_, so it has to run before a new watch takes its number.
 */
#include "FirebaseAdapters/Readers/ShareExtractionFirestoreReader.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "FirebaseAdapters/Readers/FirestoreSyncListeners.h"
#include "FirebaseAdapters/Readers/SyncDocumentFields.h"
#include "FirestoreContract/Documents/ListDocument.h"
#include "FirestoreContract/Documents/UserDocument.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::ShareExtractionDataFailure;

ShareExtractionDataFailure failureOf(FirestoreSyncError error) {
    switch (error) {
        case FirestoreSyncError::offline:
            return ShareExtractionDataFailure::offline;
        case FirestoreSyncError::accessDenied:
            return ShareExtractionDataFailure::accessDenied;
        case FirestoreSyncError::syncFailed:
            return ShareExtractionDataFailure::invalidData;
    }
    // Reached only by a value outside the three enumerators above, which then counts as unreadable
    // data.
    return ShareExtractionDataFailure::invalidData;
}

// The converted document, or the failure its conversion reports (a missing document is
// syncFailed, so invalidData).
std::expected<FirestoreRemoteDocument, ShareExtractionDataFailure> shareDocument(
    const FirestoreSyncDocumentSnapshot& snapshot) {
    auto document = convertedDocument(snapshot);
    if (!document) {
        return std::unexpected(failureOf(document.error()));
    }
    return std::move(*document);
}

// Runs `work` in a main-thread task of its own, after what is already queued.
void later(std::function<void()> work) {
    // The caller has moved on by the time `work` runs, so `work` must own what it uses or hold it
    // weakly, never by reference to the caller's locals.
    runtime::spawn([work = std::move(work)]() -> QCoro::Task<void> {
        work();
        co_return;
    });
}

// A listener that hands each result to `handle` on a later turn of the loop, while the reader
// exists.
template <class Result, class Handle>
auto posting(std::weak_ptr<ShareExtractionFirestoreReader> reader, Handle handle) {
    // The listener holds the reader weakly: a strong pointer could keep the reader alive through
    // its own listener, and the destructor that removes that listener would not run.
    return [reader = std::move(reader), handle = std::move(handle)](Result result) {
        // The reader and the handler are copied, not moved, because the same listener is called
        // again for the next snapshot.
        later([reader, handle, result = std::move(result)] {
            // The locked pointer also keeps the reader alive until the handler returns.
            if (auto self = reader.lock()) {
                handle(*self, result);
            }
        });
    };
}

}  // namespace

std::shared_ptr<ShareExtractionFirestoreReader> ShareExtractionFirestoreReader::make(
    std::shared_ptr<const FirestoreSyncTransport> transport) {
    // std::make_shared cannot reach the private constructor. The shared_ptr has to own the reader
    // before watch() runs, or weak_from_this() would be empty and each snapshot would be dropped.
    return std::shared_ptr<ShareExtractionFirestoreReader>(
        new ShareExtractionFirestoreReader(std::move(transport)));
}

ShareExtractionFirestoreReader::ShareExtractionFirestoreReader(
    std::shared_ptr<const FirestoreSyncTransport> transport)
    : transport_(std::move(transport)) {}

// Nothing else could stop the listeners and end the stream of a reader that is gone.
ShareExtractionFirestoreReader::~ShareExtractionFirestoreReader() {
    stop();
}

app_logic::ShareExtractionDataStream ShareExtractionFirestoreReader::watch(domain::UserId userID) {
    // Ends the previous watch and its stream first. On a new reader this raises generation_ from 0
    // to 1, so the first watch is number 1; a second watch() makes it 2, and a snapshot still
    // queued under 1 is ignored.
    stop();
    const std::uint64_t watchNumber = generation_;
    auto [stream, continuation] = app_logic::ShareExtractionDataStream::create();
    // Set before the listener is added, so that a delivered result finds a stream to go to.
    continuation_ = continuation;
    userRegistration_ =
        transport_
            ->document(std::string(firestore::FirestoreCollectionPaths::users) + "/" + userID.value)
            ->addSnapshotListener(posting<DocumentResult>(
                weak_from_this(), [watchNumber, userID](ShareExtractionFirestoreReader& reader,
                                                        const DocumentResult& result) {
                    // Only the watch number is compared here, since the user listener lives as
                    // long as its watch; workspace listeners can be replaced within one and need
                    // isCurrent().
                    if (reader.generation_ == watchNumber) {
                        reader.onUserSnapshot(result, userID);
                    }
                }));
    // The end of an old watch's stream must not stop the current one.
    continuation.onTermination([reader = weak_from_this(), watchNumber] {
        // Deferred so that stop() is not entered again from inside its own finish(). If stop()
        // ended the stream, generation_ has already passed watchNumber and nothing more happens.
        later([reader, watchNumber] {
            auto self = reader.lock();
            if (self && self->generation_ == watchNumber) {
                self->stop();
            }
        });
    });
    // A structured binding is not moved implicitly on return, so the move is spelled out.
    return std::move(stream);
}

// Returns the reader to its idle state and may be called repeatedly: with no watch running, only
// the number changes. nextSubscriptionGeneration_ is left alone, so subscription numbers stay
// unique across watches.
void ShareExtractionFirestoreReader::stop() {
    // Comes first, so that handlers already queued for the old watch fail their check even though
    // their listeners are removed only below.
    ++generation_;
    // The member is emptied before remove() is called, so a nested stop() would find nothing left
    // to remove.
    if (auto registration = std::exchange(userRegistration_, nullptr)) {
        registration->remove();
    }
    for (auto& [workspaceId, listeners] : registrations_) {
        for (auto& registration : listeners) {
            registration->remove();
        }
    }
    registrations_.clear();
    subscriptionGenerations_.clear();
    workspaces_.clear();
    lists_.clear();
    user_.reset();
    // The stream is finished last, when no state of the old watch remains.
    if (auto continuation = std::exchange(continuation_, std::nullopt)) {
        continuation->finish();
    }
}

// Each failure path clears user_, which makes publish() return early: workspace snapshots arriving
// in the meantime are stored but not shown until a good user snapshot comes.
void ShareExtractionFirestoreReader::onUserSnapshot(const DocumentResult& result,
                                                    const domain::UserId& userID) {
    if (!result) {
        user_.reset();
        deliver(failureOf(result.error()));
        return;
    }
    if (result->fromCache) {
        // The listeners stay: the server's snapshots bring the picture back.
        user_.reset();
        // With both maps empty, the next picture waits until the two listeners of each named
        // workspace have delivered again.
        workspaces_.clear();
        lists_.clear();
        deliver(ShareExtractionDataFailure::offline);
        return;
    }
    const auto document = shareDocument(*result);
    if (!document) {
        user_.reset();
        deliver(document.error());
        return;
    }
    auto parsed = firestore::parseUserDocument(document->documentId, document->data);
    if (!parsed) {
        user_.reset();
        deliver(ShareExtractionDataFailure::invalidData);
        return;
    }
    // A document that parses but carries another user's id is refused before any of its workspaces
    // is subscribed to.
    if (parsed->entity.user.id != userID) {
        user_.reset();
        deliver(ShareExtractionDataFailure::accessDenied);
        return;
    }
    user_ = std::move(parsed->entity.user);
    const std::unordered_set<domain::WorkspaceId> named(user_->workspaceIds.begin(),
                                                        user_->workspaceIds.end());
    // Collected first because unsubscribe() erases from registrations_, which would invalidate the
    // iterator of a loop over it. With A and B registered and a user naming B and C, A is dropped,
    // B keeps its listeners and C is subscribed.
    std::vector<domain::WorkspaceId> dropped;
    for (const auto& [workspaceId, listeners] : registrations_) {
        if (!named.contains(workspaceId)) {
            dropped.push_back(workspaceId);
        }
    }
    for (const auto& workspaceId : dropped) {
        unsubscribe(workspaceId);
    }
    // Failed listeners are never registered again here; only a new watch starts afresh.
    for (const auto& workspaceId : user_->workspaceIds) {
        // Also keeps an id that the user document names twice from being subscribed twice.
        if (!registrations_.contains(workspaceId)) {
            subscribe(workspaceId, userID);
        }
    }
    // Needed even when no listener changed: the user's own fields or the order may have, and a
    // user without workspaces gets a picture from here alone.
    publish();
}

void ShareExtractionFirestoreReader::subscribe(const domain::WorkspaceId& workspaceId,
                                               const domain::UserId& userID) {
    // A fresh number for each subscription. If a workspace leaves the user document and returns,
    // its number goes from, say, 1 to 2, and a late snapshot carrying 1 no longer passes
    // isCurrent().
    const std::uint64_t subscription = ++nextSubscriptionGeneration_;
    const std::uint64_t watchNumber = generation_;
    subscriptionGenerations_[workspaceId] = subscription;
    const auto path =
        std::string(firestore::FirestoreCollectionPaths::workspaces) + "/" + workspaceId.value;
    // [=] copies the objects behind the reference parameters, so the handlers stay valid after the
    // caller's ids are gone.
    auto workspaceListener = transport_->document(path)->addSnapshotListener(
        posting<DocumentResult>(weak_from_this(), [=](ShareExtractionFirestoreReader& reader,
                                                      const DocumentResult& result) {
            if (reader.isCurrent(watchNumber, workspaceId, subscription)) {
                reader.onWorkspaceSnapshot(result, workspaceId, userID);
            }
        }));
    auto listsListener = transport_->collection(path + "/lists")
                             ->whereField(kRecordStateField, kActiveRecordState)
                             ->addSnapshotListener(posting<QueryResult>(
                                 weak_from_this(), [=](ShareExtractionFirestoreReader& reader,
                                                       const QueryResult& result) {
                                     if (reader.isCurrent(watchNumber, workspaceId, subscription)) {
                                         reader.onListsSnapshot(result, workspaceId);
                                     }
                                 }));
    registrations_[workspaceId] = {std::move(workspaceListener), std::move(listsListener)};
}

bool ShareExtractionFirestoreReader::isCurrent(std::uint64_t watch,
                                               const domain::WorkspaceId& workspaceId,
                                               std::uint64_t subscription) const {
    // The entry is missing once unsubscribe() or stop() has run, and that alone makes the snapshot
    // outdated.
    const auto current = subscriptionGenerations_.find(workspaceId);
    return generation_ == watch && current != subscriptionGenerations_.end() &&
           current->second == subscription;
}

void ShareExtractionFirestoreReader::onWorkspaceSnapshot(const DocumentResult& result,
                                                         const domain::WorkspaceId& workspaceId,
                                                         const domain::UserId& userID) {
    const auto failed = [&](ShareExtractionDataFailure failure) {
        // Removing the stored workspace holds back further pictures until a good snapshot replaces
        // it; its lists are kept meanwhile.
        workspaces_.erase(workspaceId);
        deliver(failure);
    };
    if (!result) {
        failed(failureOf(result.error()));
        return;
    }
    if (result->fromCache) {
        failed(ShareExtractionDataFailure::offline);
        return;
    }
    const auto document = shareDocument(*result);
    if (!document) {
        failed(document.error());
        return;
    }
    auto parsed = firestore::parseWorkspaceDocument(document->documentId, document->data);
    if (!parsed || parsed->entity.workspace.id != workspaceId) {
        failed(ShareExtractionDataFailure::invalidData);
        return;
    }
    // The check has to precede the moves below, which empty the parsed entity.
    if (domain::findMembership(parsed->entity.workspace, userID) == nullptr) {
        failed(ShareExtractionDataFailure::accessDenied);
        return;
    }
    workspaces_.insert_or_assign(
        workspaceId, app_logic::ShareExtractionWorkspace{
                         .workspace = std::move(parsed->entity.workspace),
                         .lists = {},
                         .limits = std::move(parsed->entity.limits),
                         .aiExtractionUsage = std::move(parsed->entity.aiExtractionUsage)});
    publish();
}

void ShareExtractionFirestoreReader::onListsSnapshot(const QueryResult& result,
                                                     const domain::WorkspaceId& workspaceId) {
    if (!result || result->fromCache) {
        lists_.erase(workspaceId);
        deliver(result ? ShareExtractionDataFailure::offline : failureOf(result.error()));
        return;
    }
    // Kept in the order the snapshot gives; a list that does not read is left out.
    std::vector<domain::List> lists;
    for (const auto& snapshot : result->documents) {
        const auto document = shareDocument(snapshot);
        if (!document) {
            continue;
        }
        auto parsed =
            firestore::parseListDocument(workspaceId, document->documentId, document->data);
        if (parsed) {
            lists.push_back(std::move(parsed->entity));
        }
    }
    // Stored even when empty: publish() reads a missing entry as "not yet known", but an empty one
    // as a workspace without lists.
    lists_.insert_or_assign(workspaceId, std::move(lists));
    publish();
}

// `workspaceId` must not refer to a key inside registrations_, since it is still used after that
// entry is erased.
void ShareExtractionFirestoreReader::unsubscribe(const domain::WorkspaceId& workspaceId) {
    if (auto found = registrations_.find(workspaceId); found != registrations_.end()) {
        for (auto& registration : found->second) {
            registration->remove();
        }
        registrations_.erase(found);
    }
    // Makes isCurrent() reject snapshots that the removed listeners had already queued.
    subscriptionGenerations_.erase(workspaceId);
    workspaces_.erase(workspaceId);
    lists_.erase(workspaceId);
}

void ShareExtractionFirestoreReader::publish() {
    if (!user_) {
        return;
    }
    app_logic::ShareExtractionDestinations destinations{.user = *user_, .workspaces = {}};
    for (const auto& workspaceId : user_->workspaceIds) {
        const auto workspace = workspaces_.find(workspaceId);
        const auto lists = lists_.find(workspaceId);
        // All or nothing: if the user names A and B and only A has both its document and its
        // lists, nothing is yielded until B catches up.
        if (workspace == workspaces_.end() || lists == lists_.end()) {
            return;
        }
        // The reference holds only until the next emplace_back, which may move the elements; it is
        // used at once.
        app_logic::ShareExtractionWorkspace& shown =
            destinations.workspaces.emplace_back(workspace->second);
        shown.lists = lists->second;
    }
    if (continuation_) {
        continuation_->yield(std::move(destinations));
    }
}

// Yields the failure as an element and leaves the stream open, so pictures can follow it.
void ShareExtractionFirestoreReader::deliver(ShareExtractionDataFailure failure) {
    if (continuation_) {
        continuation_->yield(std::unexpected(failure));
    }
}

}  // namespace quorla::firebase_adapters
