/*
 * Opens one Firestore Listen stream with the synchronous gRPC API and reads it only inside calls,
 * so responses wait unread between them. The constructor sends the single add-target request and
 * keeps the first response. Later reads take up the same stream where the last one stopped, and
 * the destructor cancels and finishes a stream that was not read to its end.
 */
#include "LocalServer/testing/RawListen.h"

#include <chrono>
#include <stdexcept>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

namespace quorla::local_server::testing {

namespace firestore_v1 = google::firestore::v1;

RawListen::RawListen(std::uint16_t documentsPort, const std::string& database,
                     const std::string& idToken, firestore_v1::Target target) {
    grpc::ChannelArguments arguments;
    // Channels to one address share a connection unless each keeps its own.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    channel_ = grpc::CreateCustomChannel("127.0.0.1:" + std::to_string(documentsPort),
                                         grpc::InsecureChannelCredentials(), arguments);
    stub_ = firestore_v1::Firestore::NewStub(channel_);
    context_.set_deadline(std::chrono::system_clock::now() + std::chrono::minutes(1));
    context_.AddMetadata("authorization", "Bearer " + idToken);
    stream_ = stub_->Listen(&context_);
    firestore_v1::ListenRequest request;
    request.set_database(database);
    *request.mutable_add_target() = std::move(target);
    // Set after the move, so it replaces whatever id the caller's target carried.
    request.mutable_add_target()->set_target_id(1);
    // A throwing constructor runs no destructor, so the stream is finished here before the throw.
    if (!stream_->Write(request) || !stream_->Read(&first_)) {
        readToEnd();
        throw std::runtime_error("the Listen stream gave no first response");
    }
}

RawListen::~RawListen() {
    // Cancelling first makes the pending reads fail soon instead of waiting for the server or the
    // deadline.
    if (!ended_) {
        context_.TryCancel();
        readToEnd();
    }
}

std::optional<std::size_t> RawListen::readThroughCurrent() {
    std::size_t documents = 0;
    firestore_v1::ListenResponse response;
    while (stream_->Read(&response)) {
        if (response.has_document_change()) {
            // Only document changes count; deletes, removes and filters are read past.
            ++documents;
        } else if (response.target_change().target_change_type() ==
                   firestore_v1::TargetChange::CURRENT) {
            return documents;
        }
    }
    return std::nullopt;
}

// Finish may be called once per stream, so call this at most once; `ended_` keeps the destructor
// from repeating it.
grpc::Status RawListen::readToEnd(std::size_t* documents) {
    firestore_v1::ListenResponse response;
    while (stream_->Read(&response)) {
        if (documents != nullptr && response.has_document_change()) {
            ++*documents;
        }
    }
    ended_ = true;
    return stream_->Finish();
}

}  // namespace quorla::local_server::testing
