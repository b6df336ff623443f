/*
 * Runs one-time document reads against the database over gRPC server-streaming calls. The public
 * read methods build a request and hand it to `read`, which fetches the call metadata, runs
 * `callOnce` up to twice and turns a failing status or a passed deadline into an exception.
 * `callOnce` starts a ResponseCollector that gathers the responses on gRPC's threads, then posts a
 * single outcome to the main thread, where it resolves the promise the coroutine waits on. Reads
 * share the client's constant state through a shared pointer, and the caller's cancellation and
 * the deadline both act through one cancellation source per read.
 */
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"

#include <functional>
#include <utility>

#include <grpcpp/client_context.h>
#include <grpcpp/support/client_callback.h>
#include <grpcpp/support/status.h>

#include "FirebaseAdapters/DocumentClient/CloudCallMetadata.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClientState.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentNames.h"
#include "FirebaseAdapters/DocumentClient/MainThreadPost.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {

namespace {

namespace v1 = google::firestore::v1;
using State = CloudDocumentClient::State;

// How one call ended, with every response it received (none after a failure).
template <class Response>
struct CallOutcome {
    grpc::StatusCode code = grpc::StatusCode::OK;
    std::string message;
    std::vector<Response> responses;
};

// Shared, so the outcome passes from the collector through the posted closure and the promise to
// the reader without its responses being copied.
template <class Response>
using SharedOutcome = std::shared_ptr<CallOutcome<Response>>;

// The main thread's end of a call; the call holds it weakly, so a read that stopped waiting
// drops the late outcome.
template <class Response>
struct CallReceiver {
    runtime::Promise<SharedOutcome<Response>> outcome;
};

// Ties a reactor to one RPC method of the stub. This is the only step that differs between the
// query and the batch read, so the rest can stay generic.
template <class Request, class Response>
using StartCall = std::function<void(v1::Firestore::Stub&, grpc::ClientContext*, const Request*,
                                     grpc::ClientReadReactor<Response>*)>;

// Collects the responses of one server-streaming call on gRPC's threads and posts the outcome to
// the main thread when the call is done; it then deletes itself. It touches nothing but its own
// members, and releases nothing shared on gRPC's threads.
template <class Request, class Response>
class ResponseCollector final : public grpc::ClientReadReactor<Response> {
public:
    ResponseCollector(std::shared_ptr<const CloudDocumentConnection> connection,
                      std::shared_ptr<grpc::ClientContext> context, Request request,
                      std::size_t maxBytes, std::weak_ptr<CallReceiver<Response>> receiver)
        : connection_(std::move(connection)),
          context_(std::move(context)),
          request_(std::move(request)),
          maxBytes_(maxBytes),
          receiver_(std::move(receiver)) {}

    // Binds the reactor to the call, queues the first read, then lets the call go. gRPC starts
    // nothing before StartCall, so no reaction can run while the earlier two steps are under way.
    // After StartCall the object may delete itself at any moment, so nothing may follow it here.
    void start(const StartCall<Request, Response>& startCall) {
        startCall(*connection_->stub, context_.get(), &request_, this);
        this->StartRead(&response_);
        this->StartCall();
    }

    // Runs once per finished read. A single read is outstanding at a time, which is why the
    // members need no lock.
    void OnReadDone(bool ok) override {
        if (!ok) {
            return;  // the stream has ended; OnDone follows
        }
        // The count covers the whole call, not one message. With a bound of 100 bytes, responses
        // of 60 and 40 pass, since 100 is not above the bound, while 60 and 50 make 110 and end
        // the call before the second is stored.
        received_ += response_.ByteSizeLong();
        if (received_ > maxBytes_) {
            // Set before the cancel, because OnDone needs it to tell this end from an ordinary
            // cancellation.
            tooLarge_ = true;
            context_->TryCancel();
            return;
        }
        responses_.push_back(std::move(response_));
        // The moved-from message is replaced with a fresh one before gRPC parses the next response
        // into it.
        response_ = Response();
        this->StartRead(&response_);
    }

    void OnDone(const grpc::Status& status) override {
        auto outcome = std::make_shared<CallOutcome<Response>>();
        // Tested before the status: the call was cancelled from this side, so its own status would
        // not name the size as the cause.
        if (tooLarge_) {
            outcome->code = grpc::StatusCode::RESOURCE_EXHAUSTED;
            outcome->message = "The answer is larger than a read may receive.";
        } else {
            outcome->code = status.error_code();
            outcome->message = status.error_message();
            // Responses that arrived before a stream failed are dropped here, so a partial result
            // cannot pass for a complete one.
            if (status.ok()) {
                outcome->responses = std::move(responses_);
            }
        }
        // The context and the connection go with the outcome: destroying the last reference to
        // a channel inside its own callback breaks gRPC's reference counts.
        postToMainThread([receiver = receiver_, outcome, context = std::move(context_),
                          connection = std::move(connection_)] {
            if (auto live = receiver.lock()) {
                live->outcome.resolve(outcome);
            }
        });
        // OnDone is gRPC's last reaction for a call, so nothing refers to the collector after it.
        // The closure above holds its own copies and moved members, not `this`.
        delete this;
    }

private:
    std::shared_ptr<const CloudDocumentConnection> connection_;
    // Must outlive the call, as must the request and response buffers below, since gRPC works on
    // them through raw pointers.
    std::shared_ptr<grpc::ClientContext> context_;
    Request request_;
    std::size_t maxBytes_;
    std::weak_ptr<CallReceiver<Response>> receiver_;
    Response response_;
    std::vector<Response> responses_;
    std::size_t received_ = 0;
    bool tooLarge_ = false;
};

// One call: sends `request` with `metadata` and waits for its outcome; `stop` cancels the call
// and the wait.
template <class Request, class Response>
QCoro::Task<SharedOutcome<Response>> callOnce(std::shared_ptr<const State> state,
                                              StartCall<Request, Response> startCall,
                                              Request request, CloudCallMetadata metadata,
                                              runtime::CancellationToken stop) {
    // Throws before anything is allocated, so a read already cancelled sends nothing.
    stop.throwIfCancelled();
    auto receiver = std::make_shared<CallReceiver<Response>>();
    auto context = std::make_shared<grpc::ClientContext>();
    // Metadata has to be on the context before the call starts; later additions would not be sent.
    for (const auto& [key, value] : metadata.entries) {
        context->AddMetadata(key, value);
    }
    // Not owned here: the collector deletes itself in OnDone, which may come long after this
    // coroutine has ended.
    auto* collector = new ResponseCollector<Request, Response>(
        state->connection, context, std::move(request), state->maxReadBytes, receiver);
    collector->start(startCall);
    // The callback shares ownership of the context, so cancelling stays valid even after the
    // collector has given up its own reference.
    const auto cancelCall = stop.onCancel([context] { context->TryCancel(); });
    // The wait ends on the outcome or on `stop`, whichever comes first. On `stop` this frame goes
    // and `receiver` with it, so the collector's weak pointer expires.
    auto waiting = receiver->outcome.wait(stop);
    co_return co_await std::move(waiting);
}

// Cancels its source when it goes, however the read ends.
struct CancelOnExit {
    runtime::CancellationSource source;

    CancelOnExit() = default;
    CancelOnExit(const CancelOnExit&) = delete;
    CancelOnExit& operator=(const CancelOnExit&) = delete;
    ~CancelOnExit() { source.cancel(); }
};

// How a read's deadline found it: `callOut` while a call waits for the server, `answerLate` when
// the deadline passed then on a connection the server held.
struct ReadDeadline {
    bool passed = false;
    bool callOut = false;
    bool answerLate = false;
};

// A whole read: metadata, the call, the one retry after code 16, all under the read's deadline.
template <class Request, class Response>
QCoro::Task<SharedOutcome<Response>> read(std::shared_ptr<const State> state,
                                          StartCall<Request, Response> startCall, Request request,
                                          runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    // Cancelled by either the caller or the deadline; the catch below tells the two apart by
    // `deadline->passed`.
    runtime::CancellationSource stop;
    auto deadline = std::make_shared<ReadDeadline>();
    // Ends the timer's sleep on return and on exceptions alike, so a read that finishes early
    // leaves no timer waiting out the rest of its time.
    CancelOnExit deadlineTimerStop;
    auto deadlineTimer =
        [state,
         at = state->clock->nowMilliseconds() + CloudDocumentClient::kReadTimeoutMilliseconds,
         token = deadlineTimerStop.source.token(), stop, deadline]() -> QCoro::Task<void> {
        // The wake time is fixed once, when the read begins. A read begun at 5000 ends at 65000,
        // so if its token request takes 20 s, 40 s remain for both attempts together. A cancelled
        // sleep throws, and the steps below are skipped.
        co_await state->clock->sleep(at, token);
        // The flags are set before the cancel, because cancelling can resume the read, which then
        // looks at them.
        deadline->passed = true;
        deadline->answerLate = deadline->callOut && holdsServerConnection(*state->connection);
        stop.cancel();
    };
    runtime::spawn(std::move(deadlineTimer));
    const auto forwardCancel = cancellation.onCancel([stop] { stop.cancel(); });
    // Each call is out from its start to its outcome; the token requests around it are not.
    const auto call = [&](CloudCallMetadata metadata, Request sent) {
        deadline->callOut = true;
        return callOnce(state, startCall, std::move(sent), std::move(metadata), stop.token());
    };
    try {
        auto asking = cloudCallMetadata(state->credentials, state->database, false, stop.token());
        auto metadata = co_await std::move(asking);
        // Sends a copy of the request and metadata, since a retry needs the request again and the
        // check below still reads the metadata.
        auto calling = call(metadata, request);
        auto outcome = co_await std::move(calling);
        // A deadline that passes during the token refresh must not count as a slow server.
        deadline->callOut = false;
        // Without a token there is nothing to refresh, so code 16 falls through to the throw
        // below. So does a second code 16, as the retry is not repeated.
        if (outcome->code == grpc::StatusCode::UNAUTHENTICATED && metadata.carriesToken) {
            auto refreshing =
                cloudCallMetadata(state->credentials, state->database, true, stop.token());
            metadata = co_await std::move(refreshing);
            auto retrying = call(metadata, std::move(request));
            outcome = co_await std::move(retrying);
        }
        if (outcome->code != grpc::StatusCode::OK) {
            throw CloudDocumentError(static_cast<int>(outcome->code), outcome->message);
        }
        co_return outcome;
    } catch (const runtime::CancellationError&) {
        // Once the deadline has passed, the read reports the timeout even if the caller cancels as
        // well.
        if (deadline->passed) {
            CloudDocumentError timedOut(static_cast<int>(grpc::StatusCode::DEADLINE_EXCEEDED),
                                        "Deadline Exceeded");
            timedOut.answerTimedOut = deadline->answerLate;
            throw timedOut;
        }
        throw;
    }
}

}  // namespace

CloudDocumentClient::CloudDocumentClient(const CloudConfig& config,
                                         CloudDocumentCredentials credentials,
                                         runtime::Clock& clock, std::size_t maxReadBytes)
    : state_(std::make_shared<const State>(
          State{.connection = connectCloudDocuments(config.endpoints.documents),
                .credentials = std::move(credentials),
                .database = cloudDatabaseName(config.projectId, config.databaseId),
                .clock = &clock,
                .maxReadBytes = maxReadBytes})) {}

// Releases only the client's own reference to the state; reads under way hold theirs.
CloudDocumentClient::~CloudDocumentClient() = default;

const std::string& CloudDocumentClient::databaseName() const {
    return state_->database;
}

runtime::Clock& CloudDocumentClient::clock() const {
    return *state_->clock;
}

std::size_t CloudDocumentClient::maxReadBytes() const {
    return state_->maxReadBytes;
}

bool CloudDocumentClient::holdsServerConnection() const {
    // Qualified, because the member function hides the free function of the same name.
    return firebase_adapters::holdsServerConnection(*state_->connection);
}

QCoro::Task<std::vector<std::shared_ptr<const v1::Document>>> CloudDocumentClient::runQuery(
    std::string parent, v1::StructuredQuery query, runtime::CancellationToken cancellation) const {
    v1::RunQueryRequest request;
    request.set_parent(std::move(parent));
    *request.mutable_structured_query() = std::move(query);
    // `state_` is copied into the read. Nothing after the co_await may use a member, since the
    // client can be gone by then.
    auto reading = read<v1::RunQueryRequest, v1::RunQueryResponse>(
        state_,
        [](v1::Firestore::Stub& stub, grpc::ClientContext* context, const v1::RunQueryRequest* call,
           grpc::ClientReadReactor<v1::RunQueryResponse>* reactor) {
            stub.async()->RunQuery(context, call, reactor);
        },
        std::move(request), std::move(cancellation));
    const auto outcome = co_await std::move(reading);
    std::vector<std::shared_ptr<const v1::Document>> documents;
    for (auto& response : outcome->responses) {
        // The server may send responses that carry no document, such as progress reports. Three
        // responses of which two hold documents give a list of two, and none give an empty list.
        if (response.has_document()) {
            documents.push_back(
                std::make_shared<const v1::Document>(std::move(*response.mutable_document())));
        }
    }
    co_return documents;
}

QCoro::Task<CloudDocumentRead> CloudDocumentClient::getDocumentInReadOnlyTransaction(
    std::string documentName, runtime::CancellationToken cancellation) const {
    return batchGetDocument(std::move(documentName), true, std::move(cancellation));
}

QCoro::Task<CloudDocumentRead> CloudDocumentClient::getDocument(
    std::string documentName, runtime::CancellationToken cancellation) const {
    return batchGetDocument(std::move(documentName), false, std::move(cancellation));
}

QCoro::Task<CloudDocumentRead> CloudDocumentClient::batchGetDocument(
    std::string documentName, bool inReadOnlyTransaction,
    runtime::CancellationToken cancellation) const {
    v1::BatchGetDocumentsRequest request;
    request.set_database(state_->database);
    // Copied rather than moved, because the answers are matched against the name below.
    request.add_documents(documentName);
    if (inReadOnlyTransaction) {
        // Touching the mutable fields is enough to select a new read-only transaction; its options
        // stay at their defaults.
        request.mutable_new_transaction()->mutable_read_only();
    }
    auto reading = read<v1::BatchGetDocumentsRequest, v1::BatchGetDocumentsResponse>(
        state_,
        [](v1::Firestore::Stub& stub, grpc::ClientContext* context,
           const v1::BatchGetDocumentsRequest* call,
           grpc::ClientReadReactor<v1::BatchGetDocumentsResponse>* reactor) {
            stub.async()->BatchGetDocuments(context, call, reactor);
        },
        std::move(request), std::move(cancellation));
    const auto outcome = co_await std::move(reading);
    // The first answer of a new transaction carries only its identifier.
    for (auto& response : outcome->responses) {
        if (response.has_found() && response.found().name() == documentName) {
            co_return CloudDocumentRead{.exists = true,
                                        .document = std::make_shared<const v1::Document>(
                                            std::move(*response.mutable_found()))};
        }
        // The case is tested first because `missing()` returns an empty string for other kinds of
        // answer.
        if (response.result_case() == v1::BatchGetDocumentsResponse::kMissing &&
            response.missing() == documentName) {
            auto missing = std::make_shared<v1::Document>();
            missing->set_name(documentName);
            co_return CloudDocumentRead{.exists = false, .document = std::move(missing)};
        }
    }
    // Also reached when the call succeeded without sending a single response.
    throw CloudDocumentError(static_cast<int>(grpc::StatusCode::INTERNAL),
                             "The answer named no requested document.");
}

}  // namespace quorla::firebase_adapters
