// Stored documents as the document database's API carries them.
#pragma once

#include <string>

#include "LocalServer/Store/StoredDocument.h"

namespace google::firestore::v1 {
class Document;
class Value;
}  // namespace google::firestore::v1

namespace google::protobuf {
class Timestamp;
}

namespace quorla::local_server {

// Each value of its own case: integers as integer_value, doubles as double_value, timestamps,
// strings, arrays, maps and null as themselves.
void writeProtoValue(const firestore::FirestoreValue& value, google::firestore::v1::Value& out);

// The document named `name` with the body's fields and the store's create and update times.
void writeProtoDocument(const StoredDocument& document, const std::string& name,
                        google::firestore::v1::Document& out);

// The store's stamp as a protobuf timestamp.
void writeProtoTimestamp(std::int64_t microseconds, google::protobuf::Timestamp& out);

}  // namespace quorla::local_server
