// The metadata of every call of the document client.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "FirebaseAdapters/DocumentClient/CloudDocumentCredentials.h"
#include "Runtime/Cancellation.h"

namespace quorla::firebase_adapters {

// What a call sends besides its request; `carriesToken` when it holds an "authorization".
struct CloudCallMetadata {
    std::vector<std::pair<std::string, std::string>> entries;
    bool carriesToken = false;
};

// "authorization: Bearer <ID token>" while someone is signed in (the token asked for with
// `forceRefresh`), then "google-cloud-resource-prefix: <database>" and "x-goog-request-params:
// database=<database>". A token that cannot be had, is empty or holds bytes a header value may
// not hold throws CloudDocumentError 14 (unavailable); a cancelled `cancellation` throws
// runtime::CancellationError.
[[nodiscard]] QCoro::Task<CloudCallMetadata> cloudCallMetadata(
    CloudDocumentCredentials credentials, std::string database, bool forceRefresh,
    runtime::CancellationToken cancellation);

}  // namespace quorla::firebase_adapters
