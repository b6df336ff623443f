/*
 * Connects the generated gRPC service to the code that computes the answers. A read first
 * identifies its caller, then computes its whole answer in the handler and hands it to a
 * self-deleting AnswerWriter that sends it message by message; Listen passes straight to the
 * listen stream. All methods share one DocumentCalls, whose hub also receives the store's commits
 * from an observer installed for the service's lifetime.
 */
#include "LocalServer/Documents/DocumentService.h"

#include <vector>

#include "LocalServer/Documents/DocumentCalls.h"
#include "LocalServer/Documents/DocumentReads.h"
#include "LocalServer/Documents/ListenStream.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Store/ServerStore.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;

// Writes answers computed in full, then ends with OK; or ends at once with a refusal.
template <class Response>
class AnswerWriter final : public grpc::ServerWriteReactor<Response> {
public:
    // May finish the call from within the constructor, which gRPC permits: the operations are held
    // until the handler has returned the reactor. A refusal sends no message, just its code and
    // text.
    explicit AnswerWriter(std::expected<std::vector<Response>, RpcStatus> answers) {
        if (!answers) {
            this->Finish(grpc::Status(static_cast<grpc::StatusCode>(answers.error().code),
                                      answers.error().message));
            return;
        }
        // Moved into the member before the first write, because StartWrite keeps a pointer to the
        // message until the write is done. The vector must not change after this.
        answers_ = std::move(*answers);
        next();
    }

    void OnWriteDone(bool ok) override {
        // A failed write means the stream is broken, so the remaining answers are dropped; Finish
        // is still needed, as OnDone does not come without it.
        if (!ok) {
            this->Finish(grpc::Status::CANCELLED);
            return;
        }
        if (position_ < answers_.size()) {
            next();
        }
    }

    // The last call gRPC makes on a reactor. The handlers create it with new and keep no pointer,
    // so it frees itself here.
    void OnDone() override { delete this; }

private:
    // The last answer goes out with the status, saving one turn through gRPC's threads.
    void next() {
        // Needed before the test below: with no answers, that test fails (0 + 1 is not 0) and the
        // plain write would index an empty vector.
        if (answers_.empty()) {
            this->Finish(grpc::Status::OK);
            return;
        }
        // With three answers, positions 0 and 1 go out by StartWrite, each continued from
        // OnWriteDone, and position 2 goes with the OK status.
        if (position_ + 1 == answers_.size()) {
            this->StartWriteAndFinish(&answers_[position_++], grpc::WriteOptions(),
                                      grpc::Status::OK);
            return;
        }
        this->StartWrite(&answers_[position_++]);
    }

    std::vector<Response> answers_;
    std::size_t position_ = 0;
};

template <class Response>
AnswerWriter<Response>* refused(const RpcStatus& status) {
    return new AnswerWriter<Response>(std::unexpected(status));
}

}  // namespace

// Being the generated callback service itself, it is what service() hands to the server. The
// store, identity service and clock are held for later calls, so they must outlive it.
struct DocumentService::Implementation final : firestore_v1::Firestore::CallbackService {
    Implementation(ServerStore& store, const IdentityService& identity, const ServerClock& clock,
                   const LocalServerSettings& settings)
        : calls{.store = store,
                .identity = identity,
                .clock = clock,
                .names = DatabaseNames(settings.projectId, settings.databaseId),
                .hub = ListenHub({.streams = settings.maxListenStreams,
                                  .perAccount = settings.maxListenStreamsPerAccount},
                                 settings.maxListenUnsentBytes),
                .maxPendingBytes = settings.maxListenPendingBytes,
                .peerOwner = settings.peerOwner} {}

    grpc::ServerWriteReactor<firestore_v1::BatchGetDocumentsResponse>* BatchGetDocuments(
        grpc::CallbackServerContext* context,
        const firestore_v1::BatchGetDocumentsRequest* request) override {
        // Settled before the request is looked at: an unidentified caller gets callerOf's refusal
        // and no read takes place. On success it holds the uid the read is made for.
        const auto caller = callerOf(*context, calls);
        if (!caller) {
            return refused<firestore_v1::BatchGetDocumentsResponse>(caller.error());
        }
        return new AnswerWriter<firestore_v1::BatchGetDocumentsResponse>(
            batchGetDocuments(*request, *caller, calls));
    }

    grpc::ServerWriteReactor<firestore_v1::RunQueryResponse>* RunQuery(
        grpc::CallbackServerContext* context,
        const firestore_v1::RunQueryRequest* request) override {
        const auto caller = callerOf(*context, calls);
        if (!caller) {
            return refused<firestore_v1::RunQueryResponse>(caller.error());
        }
        return new AnswerWriter<firestore_v1::RunQueryResponse>(runQuery(*request, *caller, calls));
    }

    grpc::ServerBidiReactor<firestore_v1::ListenRequest, firestore_v1::ListenResponse>* Listen(
        grpc::CallbackServerContext* context) override {
        return openListenStream(context, calls);
    }

    DocumentCalls calls;
};

DocumentService::DocumentService(ServerStore& store, const IdentityService& identity,
                                 const ServerClock& clock, const LocalServerSettings& settings)
    : implementation_(std::make_unique<Implementation>(store, identity, clock, settings)) {
    // The captured pointer stays valid because the Implementation lives on the heap at a fixed
    // address. Commits reach the hub from here, together with the names needed to address their
    // documents.
    store.setCommitObserver(
        [calls = &implementation_->calls](const std::vector<DocumentChange>& changes) {
            calls->hub.publish(changes, calls->names);
        });
}

DocumentService::~DocumentService() {
    // Detached in the destructor's body, before implementation_ is destroyed, so the store is not
    // left with an observer pointing at a freed hub.
    implementation_->calls.store.setCommitObserver(nullptr);
}

grpc::Service& DocumentService::service() {
    return *implementation_;
}

// Set after construction because the server needs the service before it can bind, and with port 0
// the number is not known until then.
void DocumentService::listensOn(std::uint16_t port) {
    implementation_->calls.port = port;
}

void DocumentService::closeStreams() {
    implementation_->calls.hub.closeAll();
}

std::size_t DocumentService::openStreams() const {
    return implementation_->calls.hub.openStreams();
}

std::size_t DocumentService::unsentBytes() const {
    return implementation_->calls.hub.unsentBytes();
}

}  // namespace quorla::local_server
