// The sync actor's collection catch-up by paging from the stored progress, the live collection
// listeners that follow it, and the background catch-up of a workspace's comments.
#include <algorithm>
#include <utility>

#include "AppLogic/InitialSync/InitialAccountSync.h"
#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/InitialSync/NextRemoteResult.h"
#include "Runtime/BrokenPromiseError.h"
#include "Runtime/CancellationError.h"
#include "SyncContract/Cursor/CursorLogic.h"

namespace quorla::app_logic {

namespace {

using Reason = InitialAccountSyncError::Reason;

// A page of documents in collection order, with the cursor of its last one.
struct SortedDocuments {
    std::vector<RemoteDocumentSnapshot> documents;
    std::optional<sync::SyncCursor> cursor;
};

// Gives nothing when the mapper cannot work out a cursor at all, which both callers turn into a
// localDatabase failure. That differs from a result whose cursor field is empty: such a page is
// still usable, and the catch-up accepts it if it is the last one.
std::optional<SortedDocuments> sortedWithCursor(std::vector<RemoteDocumentSnapshot> documents,
                                                const domain::WorkspaceId& workspaceId,
                                                sync::SyncCollection collection) {
    // The sort has to come first because the cursor is taken from the last element; on unsorted
    // documents it could point before some of them. Documents that compare equal keep the order in
    // which they were delivered.
    std::ranges::stable_sort(documents, InitialSyncDocumentMapper::compareRemoteDocuments);
    auto cursor =
        InitialSyncDocumentMapper::cursorFromLastDocument(workspaceId, collection, documents);
    if (!cursor) {
        return std::nullopt;
    }
    return SortedDocuments{.documents = std::move(documents), .cursor = std::move(*cursor)};
}

// Guards the paging loop against running forever. A page that is not the last must bring a cursor,
// and a new cursor must lie strictly after the current one: a page ending exactly where the
// previous one ended compares as 0 and counts as no progress, even if it is the last. On a first
// page with no current cursor only the first test can apply.
bool madeNoProgress(const std::optional<sync::SyncCursor>& next,
                    const std::optional<sync::SyncCursor>& current, bool isLastPage) {
    if (!isLastPage && !next) {
        return true;
    }
    return next && current && sync::CursorLogic::compareSyncCursors(*next, *current) <= 0;
}

}  // namespace

// Pages one collection from its stored progress up to the last page, then hands over to a live
// listener. True means a listener for the collection is running; false means the run ended early,
// because it was cancelled, its session is no longer live, the workspace is no longer listened to,
// or a failure was already passed on. Callers therefore need not report a false themselves.
QCoro::Task<bool> InitialAccountSync::synchronizeCollection(domain::WorkspaceId workspaceId,
                                                            sync::SyncCollection collection,
                                                            std::int64_t generation,
                                                            runtime::CancellationToken token) {
    // Asked again after the awaits on the store and the source, since the session can be stopped
    // or replaced while this coroutine is suspended, and session_ must not be used after that.
    const auto running = [this, generation, &token] {
        return isLive(generation) && !token.isCancelled();
    };
    if (!isLive(generation) || !session_->workspaceStreams.contains(workspaceId)) {
        co_return false;
    }
    auto readCollectionProgressCall =
        dependencies_.store->readCollectionProgress(workspaceId, collection);
    const auto progress = co_await std::move(readCollectionProgressCall);
    if (!running()) {
        co_return false;
    }
    if (!progress) {
        auto failing = failSession(Reason::localDatabase, generation);
        co_await std::move(failing);
        co_return false;
    }
    const auto listening = session_->collectionStreams.find(workspaceId);
    const bool listenerRuns =
        listening != session_->collectionStreams.end() && listening->second.contains(collection);
    // A pending re-read waits while a listener for the collection runs. With the initial
    // synchronisation completed, the call then falls into the branch below and returns true
    // without opening a second listener.
    const bool reread = progress->rereadPending && !listenerRuns;
    if (!reread && progress->initialSyncCompleted) {
        co_return startCollectionListener(workspaceId, collection, progress->cursor, generation,
                                          token);
    }
    // A re-read pages from the very beginning; an ordinary catch-up resumes after the last stored
    // page, so an interrupted one does not repeat what it already applied.
    std::optional<sync::SyncCursor> current = reread ? std::nullopt : progress->cursor;
    while (true) {
        if (!running()) {
            co_return false;
        }
        // Both outcomes are kept outside the try block because C++ does not allow co_await inside
        // a catch handler, and handling the failure needs to await.
        std::optional<RemoteCollectionPage> page;
        std::optional<InitialSyncRemoteError> failure;
        try {
            auto pageCall = dependencies_.source.page(workspaceId.value, collection, current,
                                                      kPageSize, reread);
            page = co_await std::move(pageCall);
        } catch (const InitialSyncRemoteError& error) {
            failure = error;
        } catch (...) {
            failure = InitialSyncRemoteError{InitialSyncRemoteError::Reason::syncFailed};
        }
        // Comes before the failure is looked at: a request that threw because the run was
        // cancelled has been recorded as syncFailed above, and must end quietly here instead of
        // being reported.
        if (!running()) {
            co_return false;
        }
        if (failure) {
            // A failed re-read does not cost a collection its live updates when its initial
            // synchronisation was already complete: it goes live from the stored cursor. No page
            // with completesReread set was sent, so this run does not mark the re-read as done.
            // Denied access, and a failure in any other catch-up, goes to the workspace's failure
            // handling.
            if (failure->reason != InitialSyncRemoteError::Reason::accessDenied &&
                progress->initialSyncCompleted && reread) {
                auto startListenerAtStoredCursorCall =
                    startListenerAtStoredCursor(workspaceId, collection, generation, token);
                co_return co_await std::move(startListenerAtStoredCursorCall);
            }
            auto handleWorkspaceStreamFailureCall =
                handleWorkspaceStreamFailure(workspaceId, *failure, generation);
            co_await std::move(handleWorkspaceStreamFailureCall);
            co_return false;
        }
        auto sorted = sortedWithCursor(std::move(page->documents), workspaceId, collection);
        if (!sorted) {
            auto failing = failSession(Reason::localDatabase, generation);
            co_await std::move(failing);
            co_return false;
        }
        // Checked before the page is stored, so a page that does not advance leaves neither
        // documents nor a cursor behind.
        if (madeNoProgress(sorted->cursor, current, page->isLastPage)) {
            auto failing = failSession(Reason::syncFailed, generation);
            co_await std::move(failing);
            co_return false;
        }
        auto documents = collectionInputs(workspaceId, collection, sorted->documents);
        if (!documents) {
            auto failing = failSession(Reason::syncFailed, generation);
            co_await std::move(failing);
            co_return false;
        }
        // Documents and cursor travel in one store call, so the stored position belongs to the
        // documents applied with it. Only the last page sets the completion flags: if 250
        // documents arrive as pages of 100, 100 and 50, the first two carry false and the third
        // true, and a run stopped after the second resumes at its cursor.
        local_db::ApplyLocalCollectionPageInput input{
            .collection = collection,
            .cursor = sorted->cursor,
            .documents = std::move(*documents),
            .initialSyncCompleted = page->isLastPage,
            .workspaceId = workspaceId,
            .completesReread = page->isLastPage && reread};
        auto applyCatchUpPageCall = applyCatchUpPage(std::move(input), generation, token);
        if (!co_await std::move(applyCatchUpPageCall)) {
            co_return false;
        }
        // A last page without a cursor leaves the previous one in place, so the listener still
        // starts after the last document known rather than from the beginning.
        if (sorted->cursor) {
            current = std::move(sorted->cursor);
        }
        if (page->isLastPage) {
            break;
        }
    }
    if (reread) {
        auto startListenerAtStoredCursorCall =
            startListenerAtStoredCursor(workspaceId, collection, generation, token);
        co_return co_await std::move(startListenerAtStoredCursorCall);
    }
    co_return startCollectionListener(workspaceId, collection, current, generation, token);
}

// The store keeps the later of its stored position and a re-read's (or a listener's), so the
// listener starts at the stored cursor, never behind it.
QCoro::Task<bool> InitialAccountSync::startListenerAtStoredCursor(
    domain::WorkspaceId workspaceId, sync::SyncCollection collection, std::int64_t generation,
    runtime::CancellationToken token) {
    auto readCollectionProgressCall =
        dependencies_.store->readCollectionProgress(workspaceId, collection);
    const auto progress = co_await std::move(readCollectionProgressCall);
    // Tested before the store's answer, so that a read which fails after the run has ended does
    // not go on to fail a session.
    if (!isLive(generation) || token.isCancelled()) {
        co_return false;
    }
    if (!progress) {
        auto failing = failSession(Reason::localDatabase, generation);
        co_await std::move(failing);
        co_return false;
    }
    co_return startCollectionListener(workspaceId, collection, progress->cursor, generation, token);
}

// Lists and tasks go to the store at once; comment pages wait their turn in the event queue.
QCoro::Task<bool> InitialAccountSync::applyCatchUpPage(
    local_db::ApplyLocalCollectionPageInput input, std::int64_t generation,
    runtime::CancellationToken token) {
    if (input.collection == sync::SyncCollection::comments) {
        runtime::Promise<bool> applied;
        // The waiting side is taken while the promise is still here; the promise itself moves into
        // the event just below. The workspace ID is copied for the same reason, as input moves
        // into that event too.
        auto answer = applied.wait();
        auto workspaceId = input.workspaceId;
        enqueue(BackgroundPageEvent{.workspaceId = std::move(workspaceId),
                                    .input = std::move(input),
                                    .applied = std::move(applied)},
                generation);
        bool accepted = false;
        try {
            // Suspends until the drain answers, so at most one page per catch-up sits in the
            // queue. A promise that breaks without an answer counts as a page not applied: the
            // catch-up ends, and this path does not fail the session itself.
            accepted = co_await std::move(answer);
        } catch (const runtime::BrokenPromiseError&) {
            accepted = false;
        }
        if (!accepted) {
            co_return false;
        }
        co_return isLive(generation) && !token.isCancelled();
    }
    auto applyCollectionPageCall = dependencies_.store->applyCollectionPage(std::move(input));
    const auto applied = co_await std::move(applyCollectionPageCall);
    // Looks at the session but not at the token. A cancelled token is noticed at the head of the
    // paging loop or, after the last page, before a listener starts.
    auto accepting = acceptStoreAnswer(applied.has_value(), generation);
    co_return co_await std::move(accepting);
}

// Keeps at most one listener per workspace and collection. An existing one counts as success and
// keeps its own position, so the cursor passed in is then ignored.
bool InitialAccountSync::startCollectionListener(const domain::WorkspaceId& workspaceId,
                                                 sync::SyncCollection collection,
                                                 const std::optional<sync::SyncCursor>& cursor,
                                                 std::int64_t generation,
                                                 const runtime::CancellationToken& token) {
    if (!isLive(generation) || token.isCancelled()) {
        return false;
    }
    auto& listeners = session_->collectionStreams[workspaceId];
    if (listeners.contains(collection)) {
        return true;
    }
    auto channel = dependencies_.source.collection(workspaceId.value, collection, cursor);
    // The task holds the actor through self and owns the stream, which is moved out when the body
    // runs; hence the mutable lambda. It listens under the token of its own task: the caller's
    // token only decides whether the listener may start, and cancelling it later does not end the
    // listener.
    auto body = [self = shared_from_this(), stream = std::move(channel.stream), workspaceId,
                 collection, generation](runtime::CancellationToken listenerToken) mutable {
        return self->consumeCollectionStream(std::move(stream), workspaceId, collection, generation,
                                             std::move(listenerToken));
    };
    listeners.emplace(collection, runtime::spawn(std::move(body)));
    // The count belongs to this listener alone, so a restarted one begins again at zero.
    session_->listenedDocuments[workspaceId][collection] = 0;
    return true;
}

// Puts deliveries in the event queue instead of applying them, so they are stored in turn with the
// session's other events. A failure does not leave the loop by itself; the loop ends when no
// further result comes.
QCoro::Task<void> InitialAccountSync::consumeCollectionStream(
    runtime::AsyncStream<InitialSyncRemoteResult<std::vector<RemoteDocumentSnapshot>>> stream,
    domain::WorkspaceId workspaceId, sync::SyncCollection collection, std::int64_t generation,
    runtime::CancellationToken token) {
    while (true) {
        auto receiving = nextRemoteResult(stream, token);
        auto result = co_await std::move(receiving);
        if (!result) {
            co_return;
        }
        if (!result->has_value()) {
            auto handleWorkspaceStreamFailureCall =
                handleWorkspaceStreamFailure(workspaceId, result->error(), generation);
            co_await std::move(handleWorkspaceStreamFailureCall);
        } else if (isLive(generation)) {
            enqueue(CollectionEvent{.workspaceId = workspaceId,
                                    .collection = collection,
                                    .documents = std::move(**result)},
                    generation);
        }
    }
}

QCoro::Task<bool> InitialAccountSync::handleCollectionSnapshot(
    domain::WorkspaceId workspaceId, sync::SyncCollection collection,
    std::vector<RemoteDocumentSnapshot> documents, std::int64_t generation) {
    // The event may have waited in the queue while the session ended or the workspace was stopped,
    // so both are checked again. An empty delivery has nothing to store and does not count towards
    // a restart.
    if (!isLive(generation) || !session_->workspaceStreams.contains(workspaceId) ||
        documents.empty()) {
        co_return false;
    }
    // Taken now because the documents are moved away in the next step.
    const std::size_t delivered = documents.size();
    auto sorted = sortedWithCursor(std::move(documents), workspaceId, collection);
    if (!sorted) {
        auto failing = failSession(Reason::localDatabase, generation);
        co_await std::move(failing);
        co_return false;
    }
    auto inputs = collectionInputs(workspaceId, collection, sorted->documents);
    if (!inputs) {
        auto failing = failSession(Reason::syncFailed, generation);
        co_await std::move(failing);
        co_return false;
    }
    // A listener starts only once the initial synchronisation is complete, so that flag is always
    // true here. It delivers what follows its cursor, not the whole collection, and so cannot
    // complete a re-read.
    local_db::ApplyLocalCollectionPageInput input{.collection = collection,
                                                  .cursor = sorted->cursor,
                                                  .documents = std::move(*inputs),
                                                  .initialSyncCompleted = true,
                                                  .workspaceId = workspaceId,
                                                  .completesReread = false};
    auto applyCollectionPageCall = dependencies_.store->applyCollectionPage(std::move(input));
    const auto applied = co_await std::move(applyCollectionPageCall);
    auto accepting = acceptStoreAnswer(applied.has_value(), generation);
    if (!co_await std::move(accepting)) {
        co_return false;
    }
    auto restarting =
        restartGrownListener(std::move(workspaceId), collection, delivered, generation);
    co_return co_await std::move(restarting);
}

// Needs a live session, since it uses session_ without asking; its caller gets here only after
// acceptStoreAnswer has agreed to go on. That order also means only documents already stored are
// counted, and the new listener can start after them.
QCoro::Task<bool> InitialAccountSync::restartGrownListener(domain::WorkspaceId workspaceId,
                                                           sync::SyncCollection collection,
                                                           std::size_t delivered,
                                                           std::int64_t generation) {
    const auto listening = session_->collectionStreams.find(workspaceId);
    if (listening == session_->collectionStreams.end()) {
        co_return false;
    }
    const auto listener = listening->second.find(collection);
    if (listener == listening->second.end()) {
        co_return false;
    }
    // Deliveries of 400, 400 and 300 bring the count to 400, 800 and 1100; the third passes the
    // limit of 1000 and restarts the listener. Reaching exactly 1000 does so too.
    std::size_t& held = session_->listenedDocuments[workspaceId][collection];
    held += delivered;
    if (held < kListenerRestartDocuments) {
        co_return false;
    }
    listener->second.cancel();
    // Without removing the entry, startCollectionListener would find the collection still listed
    // and return true without opening a new listener.
    listening->second.erase(listener);
    // This path has no token of its own to pass, so the session generation is what stops the
    // start. The answer is not used: the old listener is gone either way, and a failed read has
    // already failed the session.
    auto startCall =
        startListenerAtStoredCursor(std::move(workspaceId), collection, generation, {});
    co_await std::move(startCall);
    co_return true;
}

QCoro::Task<void> InitialAccountSync::synchronizeCommentsInBackground(
    domain::WorkspaceId workspaceId, std::int64_t generation, runtime::CancellationToken token) {
    auto synchronizeCollectionCall =
        synchronizeCollection(workspaceId, sync::SyncCollection::comments, generation, token);
    const bool caughtUp = co_await std::move(synchronizeCollectionCall);
    // The entry is removed only by a run that caught up and is still current. A cancelled run
    // leaves the map alone, as the workspace's entry may by then belong to a newer task.
    if (caughtUp && isLive(generation) && !token.isCancelled()) {
        session_->backgroundTasks.erase(workspaceId);
    }
}

}  // namespace quorla::app_logic
