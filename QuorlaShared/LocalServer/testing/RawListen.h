// A Listen stream of a raw gRPC client that reads only when the test says: one that takes the
// first response and then nothing more is a client that stops reading (the client's own listener
// always reads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <grpcpp/channel.h>
#include <grpcpp/client_context.h>
#include <grpcpp/support/sync_stream.h>

#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::local_server::testing {

class RawListen {
public:
    // Listens to `target` (its id set to 1) of `database` on 127.0.0.1:`documentsPort` with
    // `idToken`, on a connection of its own (so its windows hold back no other stream), and reads
    // the first response; throws std::runtime_error when none comes. The stream's deadline is a
    // minute away: only a server that never ends it reaches that.
    RawListen(std::uint16_t documentsPort, const std::string& database, const std::string& idToken,
              google::firestore::v1::Target target);
    ~RawListen();
    RawListen(const RawListen&) = delete;
    RawListen& operator=(const RawListen&) = delete;

    [[nodiscard]] const google::firestore::v1::ListenResponse& first() const { return first_; }

    // Reads up to the target's CURRENT and answers the document changes read; none when the
    // stream ends before.
    [[nodiscard]] std::optional<std::size_t> readThroughCurrent();
    // Reads what is left until the stream ends and answers how it ended; `documents` (when
    // given) counts the document changes read.
    grpc::Status readToEnd(std::size_t* documents = nullptr);

private:
    std::shared_ptr<grpc::Channel> channel_;
    std::unique_ptr<google::firestore::v1::Firestore::Stub> stub_;
    grpc::ClientContext context_;
    std::unique_ptr<grpc::ClientReaderWriter<google::firestore::v1::ListenRequest,
                                             google::firestore::v1::ListenResponse>>
        stream_;
    google::firestore::v1::ListenResponse first_;
    bool ended_ = false;
};

}  // namespace quorla::local_server::testing
