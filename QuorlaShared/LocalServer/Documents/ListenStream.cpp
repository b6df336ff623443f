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
        const std::lock_guard lock(mutex_);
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
        openLocked(request_.add_target());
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
        calls_.hub.leave();
        delete this;
    }

    void offer(const PublishedCommit& commit) override {
        const std::lock_guard lock(mutex_);
        if (ended_ || !target_) {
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

    void closeForShutdown() override {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        endLocked({.code = rpc_code::kUnavailable,
                   .message = "The server is going away.",
                   .details = {}});
    }

private:
    // Reads the target's state and subscribes under the store's lock, so that every later commit
    // reaches the stream and none is missed or given twice.
    void openLocked(const firestore_v1::Target& requested) {
        auto target = ListenTarget::read(requested, calls_.names);
        if (!target) {
            removeTargetLocked(target.error(), requested.target_id());
            return;
        }
        target_ = std::move(*target);
        bool allowed = true;
        calls_.store.read([&](const StoreReader& reader) {
            if (!target_->mayRead(reader, uid_)) {
                allowed = false;
                return;
            }
            subscribed_ = calls_.hub.subscribe(this);
            if (subscribed_) {
                queueOpeningLocked(reader, requested.resume_token());
            }
        });
        if (!allowed) {
            removeTargetLocked({.code = rpc_code::kPermissionDenied,
                                .message = "The caller may not read this target.",
                                .details = {}});
            return;
        }
        if (!subscribed_) {
            endLocked({.code = rpc_code::kUnavailable,
                       .message = "The server is going away.",
                       .details = {}});
            return;
        }
        maxPendingBytes_ = pendingBytes_ + calls_.maxPendingBytes;
        writeNextLocked();
    }

    void queueOpeningLocked(const StoreReader& reader, const std::string& resumeToken) {
        const auto id = target_->targetId();
        const auto last = reader.lastSequence();
        enqueueLocked(targetChange(firestore_v1::TargetChange::ADD, id));
        const auto since = resumeToken.empty()
                               ? std::nullopt
                               : decodeResumeToken(resumeToken, calls_.store.storeId());
        const bool resumes = since && *since >= reader.prunedThrough() && *since <= last;
        if (resumes) {
            std::set<std::string> changed;
            for (const auto& entry : reader.changesAfter(*since)) {
                if (target_->covers(entry.path)) {
                    changed.insert(entry.path);
                }
            }
            for (const auto& path : changed) {
                const auto document = reader.document(path);
                if (document && target_->holds(*document)) {
                    firestore_v1::Document wire;
                    writeProtoDocument(*document, calls_.names.documentName(path), wire);
                    enqueueLocked(documentChange(wire, id));
                } else {
                    enqueueLocked(documentGone(calls_.names.documentName(path), !document, id));
                }
            }
        } else {
            if (!resumeToken.empty()) {
                enqueueLocked(targetChange(firestore_v1::TargetChange::RESET, id));
            }
            target_->forEachDocument(reader, [&](StoredDocument&& document) {
                firestore_v1::Document wire;
                writeProtoDocument(document, calls_.names.documentName(document.path), wire);
                enqueueLocked(documentChange(wire, id));
            });
        }
        const auto token = encodeResumeToken(calls_.store.storeId(), last);
        auto current = targetChange(firestore_v1::TargetChange::CURRENT, id);
        current.mutable_target_change()->set_resume_token(token);
        enqueueLocked(std::move(current));
        const auto lastStamp = reader.lastStamp();
        enqueueLocked(
            consistentPoint(lastStamp > 0 ? lastStamp : calls_.clock.nowMicroseconds(), token));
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
        if (writing_ || finished_) {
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
    switch (calls.hub.admit()) {
        case ListenHub::Admission::admitted:
            break;
        case ListenHub::Admission::full:
            return new RefusedListen({.code = rpc_code::kResourceExhausted,
                                      .message = "Too many listeners are open.",
                                      .details = {}});
        case ListenHub::Admission::closed:
            return new RefusedListen({.code = rpc_code::kUnavailable,
                                      .message = "The server is going away.",
                                      .details = {}});
    }
    return new ListenStream(calls, std::move(*caller));
}

}  // namespace quorla::local_server
