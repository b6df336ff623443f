// The Listen stream of the document client.
#include <string_view>
#include <utility>

#include <grpcpp/client_context.h>
#include <grpcpp/support/client_callback.h>
#include <grpcpp/support/status.h>

#include "FirebaseAdapters/DocumentClient/CloudCallMetadata.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClientState.h"
#include "FirebaseAdapters/DocumentClient/MainThreadPost.h"
#include "Runtime/Promise.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;

// The main thread's end of a Listen call; the call holds it weakly, and `closed` keeps responses
// that were already posted from a listener that stopped waiting.
struct ListenReceiver {
    std::function<void(const v1::ListenResponse&)> onResponse;
    runtime::Promise<CloudListenEnd> ended;
    bool closed = false;
};

// gRPC's own message for a response over the channel's receive limit (a status of 8 that the
// server did not send).
constexpr std::string_view kRefusedResponseMessage = "Received message larger than max";

// Sends the one request that adds the target, keeps the sending side open (closing it would end
// the stream) and posts every response, then the status, to the main thread; then deletes itself.
// Each response is read only after the main thread has applied the one before: a hold keeps the
// call alive meanwhile, since the next read starts outside gRPC's reactions. Touches nothing but
// its own members on gRPC's threads.
class ListenCall final : public grpc::ClientBidiReactor<v1::ListenRequest, v1::ListenResponse> {
public:
    ListenCall(std::shared_ptr<const CloudDocumentConnection> connection,
               std::shared_ptr<grpc::ClientContext> context, v1::ListenRequest request,
               bool carriesToken, std::weak_ptr<ListenReceiver> receiver)
        : connection_(std::move(connection)),
          context_(std::move(context)),
          request_(std::move(request)),
          carriesToken_(carriesToken),
          receiver_(std::move(receiver)) {}

    void start() {
        connection_->stub->async()->Listen(context_.get(), this);
        StartWrite(&request_);
        StartRead(&response_);
        StartCall();
    }

    void OnReadDone(bool ok) override {
        if (!ok) {
            return;  // the stream has ended; OnDone follows
        }
        AddHold();
        postToMainThread([receiver = receiver_, next = std::make_shared<NextRead>(this),
                          response = std::make_shared<const v1::ListenResponse>(
                              std::exchange(response_, v1::ListenResponse()))] {
            auto live = receiver.lock();
            if (live && !live->closed) {
                live->onResponse(*response);
            }
            next->resume(live && !live->closed);
        });
    }

    void OnDone(const grpc::Status& status) override {
        CloudListenEnd end{
            .code = static_cast<int>(status.error_code()),
            .message = status.error_message(),
            .carriedToken = carriesToken_,
            .responseTooLarge = status.error_code() == grpc::StatusCode::RESOURCE_EXHAUSTED &&
                                status.error_message().starts_with(kRefusedResponseMessage)};
        // The context and the connection go with the outcome: destroying the last reference to a
        // channel inside its own callback breaks gRPC's reference counts.
        postToMainThread([receiver = receiver_, end = std::move(end), context = std::move(context_),
                          connection = std::move(connection_)] {
            if (auto live = receiver.lock()) {
                live->ended.resolve(end);
            }
        });
        delete this;
    }

private:
    // The main thread's turn after one response: it reads the next one while the stream is still
    // wanted, else it cancels the call; dropped without its turn (no application any more), it
    // cancels the call too. Either way it releases the hold, its last touch of the call.
    class NextRead {
    public:
        explicit NextRead(ListenCall* call) : call_(call) {}
        NextRead(const NextRead&) = delete;
        NextRead& operator=(const NextRead&) = delete;
        ~NextRead() { resume(false); }

        void resume(bool wanted) {
            auto* call = std::exchange(call_, nullptr);
            if (call == nullptr) {
                return;
            }
            if (wanted) {
                call->StartRead(&call->response_);
            } else {
                call->context_->TryCancel();
            }
            call->RemoveHold();
        }

    private:
        ListenCall* call_;
    };

    std::shared_ptr<const CloudDocumentConnection> connection_;
    std::shared_ptr<grpc::ClientContext> context_;
    v1::ListenRequest request_;
    bool carriesToken_;
    std::weak_ptr<ListenReceiver> receiver_;
    v1::ListenResponse response_;
};

}  // namespace

QCoro::Task<CloudListenEnd> CloudDocumentClient::listen(
    v1::Target target, bool forceRefresh, std::function<void(const v1::ListenResponse&)> onResponse,
    runtime::CancellationToken cancellation) const {
    cancellation.throwIfCancelled();
    const auto state = state_;
    auto asking =
        cloudCallMetadata(state->credentials, state->database, forceRefresh, cancellation);
    const auto metadata = co_await std::move(asking);
    auto context = std::make_shared<grpc::ClientContext>();
    for (const auto& [key, value] : metadata.entries) {
        context->AddMetadata(key, value);
    }
    v1::ListenRequest request;
    request.set_database(state->database);
    *request.mutable_add_target() = std::move(target);
    auto receiver = std::make_shared<ListenReceiver>();
    receiver->onResponse = std::move(onResponse);
    auto* call = new ListenCall(state->connection, context, std::move(request),
                                metadata.carriesToken, receiver);
    call->start();
    const auto cancelCall = cancellation.onCancel([context, receiver] {
        receiver->closed = true;
        context->TryCancel();
    });
    auto waiting = receiver->ended.wait(cancellation);
    co_return co_await std::move(waiting);
}

}  // namespace quorla::firebase_adapters
