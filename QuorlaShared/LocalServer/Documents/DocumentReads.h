// The one-time reads of the document service: BatchGetDocuments and RunQuery, answered from one
// read of the store.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "LocalServer/Wire/RpcStatus.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::local_server {

struct DocumentCalls;

// The answers to a BatchGetDocuments of `uid`: with a new read-only transaction first its
// identifier alone, then each named document found or missing, every answer with the read time of
// the one consistent read they all come from. 3 for names of another database, a transaction
// this server did not open or a request without documents; 12 for what it does not serve (a
// read-write transaction, reads at a past time, field masks); 7 when the caller may not read one
// of the documents (then none is answered); 13 when the store cannot be read.
[[nodiscard]] std::expected<std::vector<google::firestore::v1::BatchGetDocumentsResponse>,
                            RpcStatus>
batchGetDocuments(const google::firestore::v1::BatchGetDocumentsRequest& request,
                  const std::string& uid, const DocumentCalls& calls);

// The answers to a RunQuery of `uid`: one per document in query order, or one holding only the
// read time when nothing matches. As readCollectionQuery refuses queries (12, 3); 12 for
// transactions and reads at a past time; 7 unless the caller is a member of the collection's
// workspace; 13 when the store cannot be read.
[[nodiscard]] std::expected<std::vector<google::firestore::v1::RunQueryResponse>, RpcStatus>
runQuery(const google::firestore::v1::RunQueryRequest& request, const std::string& uid,
         const DocumentCalls& calls);

}  // namespace quorla::local_server
