// The conversion of the document database's values and documents into our document values.
#pragma once

#include <string>

#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"
#include "FirestoreContract/FirestoreMap.h"
#include "FirestoreContract/FirestoreValue.h"

namespace google::protobuf {
template <typename Key, typename T>
class Map;
}

namespace google::firestore::v1 {
class Value;
}

namespace quorla::firebase_adapters {

struct FirestoreSyncDocumentSnapshot;

// Null, timestamp, boolean, double, integer, string, array and map become the case of that name;
// every other kind (geographic point, reference, bytes, the query-only kinds, a kind unset or
// unknown to our definitions) throws FirestoreValueConversionError::unsupportedValue. A double
// that is infinite or NaN throws nonFiniteNumber, a timestamp outside 0001-9999 or with
// nanoseconds outside 0...999999999 invalidTimestamp. The first failure inside an array or map is
// thrown unchanged.
[[nodiscard]] firestore::FirestoreValue firestoreValue(const google::firestore::v1::Value& value);

// Every entry converted with firestoreValue, in the order of their keys' bytes, so that the result
// and the failure reported among several do not depend on how the map was received; the first
// failing entry's error is thrown.
[[nodiscard]] firestore::FirestoreMap firestoreMap(
    const google::protobuf::Map<std::string, google::firestore::v1::Value>& fields);

// The snapshot's document: a snapshot that does not exist throws FirestoreSyncError::syncFailed;
// then its fields are converted (conversion errors thrown unchanged); a missing "updatedAt" or one
// that is not a timestamp, and a name that is no document name, throw syncFailed.
[[nodiscard]] FirestoreRemoteDocument remoteDocument(const FirestoreSyncDocumentSnapshot& snapshot);

}  // namespace quorla::firebase_adapters
