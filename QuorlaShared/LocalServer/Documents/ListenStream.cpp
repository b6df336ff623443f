#include "LocalServer/Documents/ListenStream.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include <grpcpp/server_context.h>

#include "LocalServer/Documents/DocumentCalls.h"
#include "LocalServer/Documents/ListenOpening.h"
#include "LocalServer/Documents/ListenResponses.h"
#include "LocalServer/Documents/ListenTarget.h"
#include "LocalServer/Documents/ResumeToken.h"
#include "LocalServer/Store/ServerStore.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;

grpc::Status statusOf(const RpcStatus& status) {
    return {static_cast<grpc::StatusCode>(status.code), status.message};
}

// A call refused before anything else: it ends with its status and goes.
class RefusedListen final : public ListenReactor {
public:
    explicit RefusedListen(const RpcStatus& status) { Finish(statusOf(status)); }

    void OnDone() override { delete this; }
};

// Whether the workspace document of a change still lists `uid` among its members.
bool listsMember(const DocumentChange& change, const std::string& uid) {
    if (!change.document) {
        return false;
    }
    const auto* members = change.document->body.find("members");
    const auto* map = members != nullptr ? members->getIf<firestore::FirestoreMap>() : nullptr;
    return map != nullptr && map->find(uid) != nullptr;
}

const RpcStatus kGoingAway{
    .code = rpc_code::kUnavailable, .message = "The server is going away.", .details = {}};

class ListenStream final : public ListenReactor, public ListenSubscriber {
public:
    ListenStream(grpc::CallbackServerContext* context, DocumentCalls& calls,
                 const ListenHolder& holder)
        : context_(context), calls_(calls), uid_(holder.account) {
        StartRead(&request_);
        if (calls_.hub.admit(this, holder) == ListenHub::Admission::closed) {
            const std::lock_guard lock(mutex_);
            endLocked(kGoingAway);
        }
    }

    void OnReadDone(bool ok) override {
        std::unique_lock lock(mutex_);
        if (ended_) {
            return;
        }
        if (!ok) {
            // The client closed its side: the stream ends.
            endLocked({.code = rpc_code::kOk, .message = {}, .details = {}});
            return;
        }
        if (target_ &&
            request_.target_change_case() == firestore_v1::ListenRequest::kRemoveTarget &&
            request_.remove_target() == target_->targetId()) {
            endLocked({.code = rpc_code::kOk, .message = {}, .details = {}});
            return;
        }
        if (target_ || request_.target_change_case() != firestore_v1::ListenRequest::kAddTarget) {
            endLocked({.code = target_ ? rpc_code::kUnimplemented : rpc_code::kInvalidArgument,
                       .message = "A stream of this server listens to one target, added first.",
                       .details = {}});
            return;
        }
        if (request_.database() != calls_.names.database()) {
            endLocked({.code = rpc_code::kInvalidArgument,
                       .message = "The request names another database.",
                       .details = {}});
            return;
        }
        const auto requested = request_.add_target();
        auto target = ListenTarget::read(requested, calls_.names);
        if (!target) {
            removeTargetLocked(target.error(), requested.target_id());
            return;
        }
        target_ = std::move(*target);
        opening_.emplace(*target_, requested.resume_token());
        // Subscribed before the first read: every commit after the point a read holds reaches
        // the stream.
        lock.unlock();
        subscribed_ = calls_.hub.subscribe(this);
        lock.lock();
        if (!subscribed_) {
            endLocked(kGoingAway);
            return;
        }
        readPageLocked(lock);
        if (!ended_) {
            StartRead(&request_);
        }
        leaveLocked(lock);
    }

    void OnWriteDone(bool ok) override {
        std::unique_lock lock(mutex_);
        writing_ = false;
        takeUnsentLocked(inFlightBytes_);
        inFlightBytes_ = 0;
        if (!ok) {
            // A stream that had already ended (the server going away, a slow client) waited for
            // this write to finish: it finishes now, or gRPC's shutdown waits for it forever.
            dropQueueLocked();
            endLocked({.code = rpc_code::kCancelled, .message = {}, .details = {}});
        }
        // The opening goes on once the client has taken what was sent of it.
        if (opening_ && !ended_ && queue_.empty()) {
            readPageLocked(lock);
        }
        writeNextLocked();
        leaveLocked(lock);
    }

    void OnCancel() override {
        const std::lock_guard lock(mutex_);
        dropQueueLocked();
        endLocked({.code = rpc_code::kCancelled, .message = {}, .details = {}});
    }

    void OnDone() override {
        if (subscribed_) {
            calls_.hub.unsubscribe(this);
        }
        calls_.hub.leave(this);
        calls_.hub.takeUnsent(countedUnsent_);
        delete this;
    }

    void offer(const PublishedCommit& commit) override {
        const std::lock_guard lock(mutex_);
        if (ended_ || !target_) {
            return;
        }
        if (reading_) {
            // Which of these the page being read holds is known once it is read.
            heldBack_.push_back(commit.changes());
            return;
        }
        // Between two pages of the opening, the next one's walk of the change log holds it.
        if (opening_) {
            return;
        }
        offerLocked(commit);
    }

    void closeForShutdown() override {
        const std::lock_guard lock(mutex_);
        dropQueueLocked();
        endLocked(kGoingAway);
    }

    void giveWay(const RpcStatus& status) override {
        const std::lock_guard lock(mutex_);
        dropQueueLocked();
        // What is in flight is written off too: a client that does not read would hold it for
        // ever, so the write is cancelled.
        calls_.hub.takeUnsent(countedUnsent_);
        countedUnsent_ = 0;
        countsUnsent_ = false;
        unsent_ = 0;
        if (writing_) {
            context_->TryCancel();
        }
        endLocked(status);
    }

    [[nodiscard]] std::size_t unsentBytes() const override { return unsent_.load(); }

private:
    void offerLocked(const PublishedCommit& commit) {
        if (commit.lastSequence() <= openedAt_) {
            return;
        }
        bool touched = false;
        const auto& changes = commit.changes();
        for (std::size_t index = 0; index < changes.size(); ++index) {
            const auto& change = changes[index];
            if (const auto place = parseDocumentPath(change.path);
                place && place->parent.empty() && place->collection == "workspaces" &&
                target_->workspaces().contains(place->id) && !listsMember(change, uid_)) {
                removeTargetLocked({.code = rpc_code::kPermissionDenied,
                                    .message = "The caller may no longer read this workspace.",
                                    .details = {}});
                return;
            }
            if (!target_->covers(change.path)) {
                continue;
            }
            touched = true;
            if (change.document && target_->holds(*change.document)) {
                enqueueLocked(documentChange(commit.document(index), target_->targetId()));
            } else {
                enqueueLocked(
                    documentGone(commit.name(index), !change.document, target_->targetId()));
            }
        }
        if (!touched) {
            return;
        }
        enqueueLocked(
            consistentPoint(commit.readTimeMicroseconds(),
                            encodeResumeToken(calls_.store.storeId(), commit.lastSequence())));
        if (withinBudgetLocked()) {
            writeNextLocked();
        }
    }

    // Reads the opening's next page without the lock and queues it; after the last, the commits
    // held back meanwhile that came after it.
    void readPageLocked(std::unique_lock<std::recursive_mutex>& lock) {
        reading_ = true;
        lock.unlock();
        auto page = opening_->next(calls_.store, calls_.names, calls_.clock, uid_);
        lock.lock();
        reading_ = false;
        auto held = std::exchange(heldBack_, {});
        if (ended_) {
            // Cancelled, shut down or given way while reading: what ends it is queued already.
            writeNextLocked();
            return;
        }
        if (page.refusal) {
            if (page.refusal->code == rpc_code::kPermissionDenied) {
                removeTargetLocked(*page.refusal);
            } else {
                endLocked(*page.refusal);
            }
            return;
        }
        for (auto& response : page.responses) {
            enqueueLocked(std::move(response));
        }
        if (!withinBudgetLocked()) {
            return;
        }
        if (page.consistentAt) {
            openedAt_ = *page.consistentAt;
            opening_.reset();
            for (const auto& changes : held) {
                offerLocked(PublishedCommit(changes, calls_.names));
                if (ended_) {
                    return;
                }
            }
        }
        writeNextLocked();
    }

    void removeTargetLocked(const RpcStatus& cause) {
        removeTargetLocked(cause, target_ ? target_->targetId() : 0);
    }

    void removeTargetLocked(const RpcStatus& cause, std::int32_t targetId) {
        dropQueueLocked();
        auto removal = targetChange(firestore_v1::TargetChange::REMOVE, targetId);
        auto* status = removal.mutable_target_change()->mutable_cause();
        status->set_code(cause.code);
        status->set_message(cause.message);
        enqueueLocked(std::move(removal));
        endLocked(cause);
    }

    void enqueueLocked(firestore_v1::ListenResponse response) {
        const auto bytes = response.ByteSizeLong();
        pendingBytes_ += bytes;
        if (countsUnsent_) {
            countedUnsent_ += bytes;
            unsent_ = countedUnsent_;
            pastServerBudget_ = calls_.hub.addUnsent(bytes) || pastServerBudget_;
        }
        queue_.push_back(std::move(response));
    }

    void takeUnsentLocked(std::size_t bytes) {
        pendingBytes_ -= bytes;
        if (countsUnsent_) {
            countedUnsent_ -= bytes;
            unsent_ = countedUnsent_;
            calls_.hub.takeUnsent(bytes);
        }
    }

    // Drops what waits to be written; a write under way stays counted until it is done.
    void dropQueueLocked() {
        queue_.clear();
        takeUnsentLocked(pendingBytes_ - inFlightBytes_);
    }

    // False, and the stream ends with 8, when it holds more unsent than a stream may.
    bool withinBudgetLocked() {
        if (pendingBytes_ <= calls_.maxPendingBytes) {
            return true;
        }
        dropQueueLocked();
        endLocked({.code = rpc_code::kResourceExhausted,
                   .message = "The listener did not take its changes in time.",
                   .details = {}});
        return false;
    }

    // Ends the stream with `status` once what is queued has been written.
    void endLocked(const RpcStatus& status) {
        if (ended_) {
            return;
        }
        ended_ = true;
        status_ = statusOf(status);
        writeNextLocked();
    }

    void writeNextLocked() {
        if (writing_ || finished_ || reading_) {
            return;
        }
        if (queue_.empty()) {
            if (ended_) {
                finished_ = true;
                Finish(status_);
            }
            return;
        }
        current_ = std::move(queue_.front());
        queue_.pop_front();
        inFlightBytes_ = current_.ByteSizeLong();
        writing_ = true;
        StartWrite(&current_);
    }

    // Releases the lock at the end of a reaction; all streams then give up what is past the
    // server's budget, the hub's to decide without any stream's lock held.
    void leaveLocked(std::unique_lock<std::recursive_mutex>& lock) {
        const bool pastBudget = std::exchange(pastServerBudget_, false) && !ended_;
        lock.unlock();
        if (pastBudget) {
            calls_.hub.keepUnsentWithinBudget();
        }
    }

    grpc::CallbackServerContext* context_;
    DocumentCalls& calls_;
    const std::string uid_;
    // Recursive: gRPC may report a write's end on the thread that started it.
    std::recursive_mutex mutex_;
    firestore_v1::ListenRequest request_;
    std::optional<ListenTarget> target_;
    bool subscribed_ = false;
    // Until its last page is queued; while a page is read, without the lock, commits are held
    // back and nothing is written.
    std::optional<ListenOpening> opening_;
    bool reading_ = false;
    std::vector<std::vector<DocumentChange>> heldBack_;
    // The change log's point the opening answer holds; commits up to it are in it already.
    std::int64_t openedAt_ = 0;
    std::deque<firestore_v1::ListenResponse> queue_;
    firestore_v1::ListenResponse current_;
    // Queued and in flight.
    std::size_t pendingBytes_ = 0;
    std::size_t inFlightBytes_ = 0;
    // What the hub counts of them, until the stream gives way.
    bool countsUnsent_ = true;
    std::size_t countedUnsent_ = 0;
    std::atomic<std::size_t> unsent_ = 0;
    bool pastServerBudget_ = false;
    bool writing_ = false;
    bool ended_ = false;
    bool finished_ = false;
    grpc::Status status_;
};

}  // namespace

ListenReactor* openListenStream(grpc::CallbackServerContext* context, DocumentCalls& calls) {
    auto caller = callerOf(*context, calls);
    if (!caller) {
        return new RefusedListen(caller.error());
    }
    return new ListenStream(context, calls, listenHolderOf(*context, calls, std::move(*caller)));
}

}  // namespace quorla::local_server
