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
// Refused at once: 14 (unavailable) once the server is going, 16 without a valid token. A new call
// always gets a place among the hub's streams; the one that gives way for it ends with 8
// (resource exhausted). The first request must add one target of this database (3 otherwise); a
// target that is not readable exactly, or that the caller may not read, is answered with REMOVE
// carrying the cause (12, 3 or 7) and the stream ends with that code.
//
// Otherwise the opening answer (ListenOpening), each page read once the client has taken the one
// before; then, after each commit that touches the target: its changes and one NO_CHANGE for every
// target with the commit's read time and resume token. A commit of a workspace the target depends
// on that no longer lists the caller ends the stream with REMOVE carrying 7 (permission denied). A
// second target, or the caller closing its side, ends the stream. Output waiting beyond
// DocumentCalls's bound (a page of the opening included), or the stream holding the most when
// all of them hold more than the hub keeps, ends it with 8. One that gives way while a write is
// under way is cancelled (1): a client that does not read would hold that write for ever. The app's
// listener listens again after 1 and 8 alike. Thread-safe; gRPC's threads drive it.
[[nodiscard]] ListenReactor* openListenStream(grpc::CallbackServerContext* context,
                                              DocumentCalls& calls);

}  // namespace quorla::local_server
