// One Listen stream of the document service: one target, its opening answer, then every commit
// that touches it.
#pragma once

#include <grpcpp/support/server_callback.h>

#include "google/firestore/v1/firestore.pb.h"

namespace grpc {
class CallbackServerContext;
}

namespace quorla::local_server {

struct DocumentCalls;

using ListenReactor = grpc::ServerBidiReactor<google::firestore::v1::ListenRequest,
                                              google::firestore::v1::ListenResponse>;

// The reactor of a new Listen call; it deletes itself when the call is done.
//
// Refused at once: 8 (resource exhausted) beyond the hub's streams, 14 (unavailable) once the
// server is going, 16 without a valid token. The first request must add one target of this
// database (3 otherwise); a target that is not readable exactly, or that the caller may not read,
// is answered with REMOVE carrying the cause (12, 3 or 7) and the stream ends with that code.
//
// Otherwise ADD; then, with a resume token of this store still in its change log, each document
// the target held or holds that changed since (the document, or its removal or deletion); with an
// older or foreign token RESET and every document the target holds; without one every document;
// then CURRENT with the resume token and a NO_CHANGE for every target with a read time: the
// consistent point. After each commit that touches the target: its changes and one such
// NO_CHANGE. A commit of a workspace the target depends on that no longer lists the caller ends
// the stream with REMOVE carrying 7 (permission denied). A second target, or the caller closing its
// side, ends the stream. Output waiting beyond the opening answer and DocumentCalls's bound ends
// it with 8. Thread-safe; gRPC's threads drive it.
[[nodiscard]] ListenReactor* openListenStream(grpc::CallbackServerContext* context,
                                              DocumentCalls& calls);

}  // namespace quorla::local_server
