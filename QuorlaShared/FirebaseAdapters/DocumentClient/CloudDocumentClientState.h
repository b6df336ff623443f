// What the document client and each of its calls share. Brings in the gRPC headers: only the
// module's sources that make calls include it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentConnection.h"

namespace quorla::firebase_adapters {

struct CloudDocumentClient::State {
    std::shared_ptr<const CloudDocumentConnection> connection;
    CloudDocumentCredentials credentials;
    std::string database;
    runtime::Clock* clock = nullptr;
    std::size_t maxReadBytes = 0;
};

}  // namespace quorla::firebase_adapters
