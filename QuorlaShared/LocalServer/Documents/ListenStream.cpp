#include "LocalServer/Documents/ListenStream.h"

#include <deque>
#include <mutex>
#include <optional>
#include <set>

#include <grpcpp/server_context.h>

#include "LocalServer/Documents/DocumentCalls.h"
#include "LocalServer/Documents/DocumentValues.h"
#include "LocalServer/Documents/ListenTarget.h"
#include "LocalServer/Documents/ResumeToken.h"
#include "LocalServer/Store/ServerClock.h"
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

firestore_v1::ListenResponse targetChange(firestore_v1::TargetChange::TargetChangeType type,
                                          std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_target_change();
    change->set_target_change_type(type);
    change->add_target_ids(targetId);
    return response;
}

// The NO_CHANGE for every target that marks a consistent point.
firestore_v1::ListenResponse consistentPoint(std::int64_t readTimeMicroseconds, std::string token) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_target_change();
    change->set_target_change_type(firestore_v1::TargetChange::NO_CHANGE);
    change->set_resume_token(std::move(token));
    writeProtoTimestamp(readTimeMicroseconds, *change->mutable_read_time());
    return response;
}

firestore_v1::ListenResponse documentChange(const firestore_v1::Document& document,
                                            std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_document_change();
    *change->mutable_document() = document;
    change->add_target_ids(targetId);
    return response;
}

firestore_v1::ListenResponse documentGone(const std::string& name, bool deleted,
                                          std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    if (deleted) {
        auto* gone = response.mutable_document_delete();
        gone->set_document(name);
        gone->add_removed_target_ids(targetId);
    } else {
        auto* gone = response.mutable_document_remove();
        gone->set_document(name);
        gone->add_removed_target_ids(targetId);
    }
    return response;
}

// Whether the workspace document of a change still lists `uid` among its members.
bool listsMember(const DocumentChange& change, const std::string& uid) {
    if (!change.document) {
        return false;
    }
    const auto* members = change.document->body.find("members");
    const auto* map = members != nullptr ? members->getIf<firestore::FirestoreMap>() : nullptr;
    return map != nullptr && map->find(uid) != nullptr;
}

class ListenStream final : public ListenReactor, public ListenSubscriber {
public:
    ListenStream(DocumentCalls& calls, std::string uid) : calls_(calls), uid_(std::move(uid)) {
        StartRead(&request_);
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
        opening_ = true;
        lock.unlock();
        auto opening = readOpening(requested.resume_token());
        lock.lock();
        finishOpeningLocked(std::move(opening));
        if (!ended_) {
            StartRead(&request_);
        }
    }

    void OnWriteDone(bool ok) override {
        const std::lock_guard lock(mutex_);
        writing_ = false;
        pendingBytes_ -= inFlightBytes_;
        inFlightBytes_ = 0;
        if (!ok) {
            // A stream that had already ended (the server going away, a slow client) waited for
            // this write to finish: it finishes now, or gRPC's shutdown waits for it forever.
            queue_.clear();
            endLocked({.code = rpc_code::kCancelled, .message = {}, .details = {}});
        }
        writeNextLocked();
    }

    void OnCancel() override {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        endLocked({.code = rpc_code::kCancelled, .message = {}, .details = {}});
    }

    void OnDone() override {
        if (subscribed_) {
            calls_.hub.unsubscribe(this);
        }
        calls_.hub.leave(uid_);
        delete this;
    }

    void offer(const PublishedCommit& commit) override {
        const std::lock_guard lock(mutex_);
        if (ended_ || !target_) {
            return;
        }
        if (opening_) {
            // Which of these the opening read already holds is known once it has begun.
            heldBack_.push_back(commit.changes());
            return;
        }
        offerLocked(commit);
    }

    void closeForShutdown() override {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        endLocked({.code = rpc_code::kUnavailable,
                   .message = "The server is going away.",
                   .details = {}});
    }

private:
    // What the opening read found, converted for the wire outside every lock.
    struct Opening {
        std::optional<RpcStatus> refusal;
        std::int64_t sequence = 0;
        std::deque<firestore_v1::ListenResponse> responses;
    };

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
        if (pendingBytes_ > maxPendingBytes_) {
            queue_.clear();
            endLocked({.code = rpc_code::kResourceExhausted,
                       .message = "The listener did not take its changes in time.",
                       .details = {}});
            return;
        }
        writeNextLocked();
    }

    // Subscribes first, then reads the target's state in one read of the store's: every commit
    // after the point it read reaches the stream, and those it already holds are dropped, so none
    // is missed or given twice while writes go on.
    Opening readOpening(const std::string& resumeToken) {
        Opening opening;
        subscribed_ = calls_.hub.subscribe(this);
        if (!subscribed_) {
            opening.refusal = RpcStatus{.code = rpc_code::kUnavailable,
                                        .message = "The server is going away.",
                                        .details = {}};
            return opening;
        }
        const auto since = resumeToken.empty()
                               ? std::nullopt
                               : decodeResumeToken(resumeToken, calls_.store.storeId());
        bool allowed = true;
        bool resumes = false;
        std::int64_t lastStamp = 0;
        // Present for a document the target held or holds, none for one gone since.
        std::vector<std::pair<std::string, std::optional<StoredDocumentRow>>> rows;
        try {
            calls_.store.read([&](const StoreReader& reader) {
                allowed = target_->mayRead(reader, uid_);
                if (!allowed) {
                    return;
                }
                opening.sequence = reader.lastSequence();
                lastStamp = reader.lastStamp();
                resumes = since && *since >= reader.prunedThrough() && *since <= opening.sequence;
                if (!resumes) {
                    target_->forEachDocumentRow(reader, [&](StoredDocumentRow&& row) {
                        auto path = row.path;
                        rows.emplace_back(std::move(path), std::move(row));
                    });
                    return;
                }
                std::set<std::string> changed;
                for (const auto& entry : reader.changesAfter(*since)) {
                    if (target_->covers(entry.path)) {
                        changed.insert(entry.path);
                    }
                }
                for (const auto& path : changed) {
                    rows.emplace_back(path, reader.documentRow(path));
                }
            });
        } catch (const std::exception&) {
            opening.refusal = RpcStatus{.code = rpc_code::kInternal,
                                        .message = "The store could not be read.",
                                        .details = {}};
            return opening;
        }
        if (!allowed) {
            opening.refusal = RpcStatus{.code = rpc_code::kPermissionDenied,
                                        .message = "The caller may not read this target.",
                                        .details = {}};
            return opening;
        }
        const auto id = target_->targetId();
        auto& responses = opening.responses;
        responses.push_back(targetChange(firestore_v1::TargetChange::ADD, id));
        if (!resumes && !resumeToken.empty()) {
            responses.push_back(targetChange(firestore_v1::TargetChange::RESET, id));
        }
        for (auto& [path, row] : rows) {
            const auto document = row ? decodeStoredDocument(std::move(*row)) : std::nullopt;
            // A full read holds what the target selects; a resumed one names what changed.
            if (document && (!resumes || target_->holds(*document))) {
                firestore_v1::Document wire;
                writeProtoDocument(*document, calls_.names.documentName(path), wire);
                responses.push_back(documentChange(wire, id));
            } else if (resumes) {
                responses.push_back(documentGone(calls_.names.documentName(path), !document, id));
            }
        }
        const auto token = encodeResumeToken(calls_.store.storeId(), opening.sequence);
        auto current = targetChange(firestore_v1::TargetChange::CURRENT, id);
        current.mutable_target_change()->set_resume_token(token);
        responses.push_back(std::move(current));
        responses.push_back(
            consistentPoint(lastStamp > 0 ? lastStamp : calls_.clock.nowMicroseconds(), token));
        return opening;
    }

    // Queues the opening answer, then the commits held back meanwhile that came after it.
    void finishOpeningLocked(Opening opening) {
        opening_ = false;
        auto held = std::move(heldBack_);
        heldBack_.clear();
        if (ended_) {
            // Cancelled or shut down while reading: what ends it is queued already.
            writeNextLocked();
            return;
        }
        if (opening.refusal) {
            if (opening.refusal->code == rpc_code::kPermissionDenied) {
                removeTargetLocked(*opening.refusal);
            } else {
                endLocked(*opening.refusal);
            }
            return;
        }
        openedAt_ = opening.sequence;
        for (auto& response : opening.responses) {
            enqueueLocked(std::move(response));
        }
        maxPendingBytes_ = pendingBytes_ + calls_.maxPendingBytes;
        for (const auto& changes : held) {
            offerLocked(PublishedCommit(changes, calls_.names));
            if (ended_) {
                return;
            }
        }
        writeNextLocked();
    }

    void removeTargetLocked(const RpcStatus& cause) {
        removeTargetLocked(cause, target_ ? target_->targetId() : 0);
    }

    void removeTargetLocked(const RpcStatus& cause, std::int32_t targetId) {
        queue_.clear();
        auto removal = targetChange(firestore_v1::TargetChange::REMOVE, targetId);
        auto* status = removal.mutable_target_change()->mutable_cause();
        status->set_code(cause.code);
        status->set_message(cause.message);
        enqueueLocked(std::move(removal));
        endLocked(cause);
    }

    void enqueueLocked(firestore_v1::ListenResponse response) {
        pendingBytes_ += response.ByteSizeLong();
        queue_.push_back(std::move(response));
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
        if (writing_ || finished_ || opening_) {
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

    DocumentCalls& calls_;
    const std::string uid_;
    // Recursive: gRPC may report a write's end on the thread that started it.
    std::recursive_mutex mutex_;
    firestore_v1::ListenRequest request_;
    std::optional<ListenTarget> target_;
    bool subscribed_ = false;
    // While the opening is read, without the lock: commits are held back, and nothing is written.
    bool opening_ = false;
    std::vector<std::vector<DocumentChange>> heldBack_;
    // The change log's point the opening answer holds; commits up to it are in it already.
    std::int64_t openedAt_ = 0;
    std::deque<firestore_v1::ListenResponse> queue_;
    firestore_v1::ListenResponse current_;
    std::size_t pendingBytes_ = 0;
    std::size_t inFlightBytes_ = 0;
    std::size_t maxPendingBytes_ = 0;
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
    switch (calls.hub.admit(*caller)) {
        case ListenHub::Admission::admitted:
            break;
        case ListenHub::Admission::full:
            return new RefusedListen({.code = rpc_code::kResourceExhausted,
                                      .message = "Too many listeners are open.",
                                      .details = {}});
        case ListenHub::Admission::accountFull:
            return new RefusedListen({.code = rpc_code::kResourceExhausted,
                                      .message = "This account has too many listeners open.",
                                      .details = {}});
        case ListenHub::Admission::closed:
            return new RefusedListen({.code = rpc_code::kUnavailable,
                                      .message = "The server is going away.",
                                      .details = {}});
    }
    return new ListenStream(calls, std::move(*caller));
}

}  // namespace quorla::local_server
