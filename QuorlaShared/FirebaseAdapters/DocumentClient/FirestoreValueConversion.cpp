/*
 * Converts received protobuf documents into the contract's own values. Nested arrays and maps
 * recurse through firestoreValue, and a value that cannot be converted throws at whatever depth it
 * sits, so a document is converted whole or not at all. remoteDocument, reached through a
 * snapshot's convert(), adds the path, identifier and update time to the converted body.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversion.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "FirebaseAdapters/DocumentClient/CloudDocumentNames.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;
using firestore::FirestoreValue;

FirestoreValue convertedTimestamp(const google::protobuf::Timestamp& timestamp) {
    auto value = firestore::FirestoreTimestampValue::create(timestamp.seconds(), timestamp.nanos());
    if (!value) {
        throw FirestoreValueConversionError::invalidTimestamp;
    }
    return {*value};
}

FirestoreValue convertedArray(const v1::ArrayValue& array) {
    firestore::FirestoreArray values;
    values.reserve(static_cast<std::size_t>(array.values_size()));
    for (const auto& element : array.values()) {
        values.push_back(firestoreValue(element));
    }
    return {std::move(values)};
}

}  // namespace

// Protobuf bounds the nesting of what it parses (100 levels), so the recursion here is bounded.
FirestoreValue firestoreValue(const v1::Value& value) {
    switch (value.value_type_case()) {
        case v1::Value::kNullValue:
            return {firestore::FirestoreNull{}};
        case v1::Value::kTimestampValue:
            return convertedTimestamp(value.timestamp_value());
        case v1::Value::kBooleanValue:
            return {value.boolean_value()};
        case v1::Value::kDoubleValue:
            // NaN and both infinities are refused here. Integers have their own case and stay
            // 64-bit, so large ones lose no digits by passing through a double.
            if (!std::isfinite(value.double_value())) {
                throw FirestoreValueConversionError::nonFiniteNumber;
            }
            return {value.double_value()};
        case v1::Value::kIntegerValue:
            return {static_cast<std::int64_t>(value.integer_value())};
        case v1::Value::kStringValue:
            return {value.string_value()};
        case v1::Value::kArrayValue:
            return convertedArray(value.array_value());
        case v1::Value::kMapValue:
            return {firestoreMap(value.map_value().fields())};
        // Also reached by a value with no type set, and by kinds without a case above, such as
        // bytes, references and geo points.
        default:
            throw FirestoreValueConversionError::unsupportedValue;
    }
}

firestore::FirestoreMap firestoreMap(const google::protobuf::Map<std::string, v1::Value>& fields) {
    // Protobuf leaves the iteration order of a map unspecified, so entries are sorted by key to
    // fill the result in the same order for the same content. Sorting pointers copies no values;
    // they stay valid because fields is not changed meanwhile.
    std::vector<const google::protobuf::MapPair<std::string, v1::Value>*> entries;
    entries.reserve(fields.size());
    for (const auto& entry : fields) {
        entries.push_back(&entry);
    }
    std::ranges::sort(entries, {},
                      [](const auto* entry) -> const std::string& { return entry->first; });
    firestore::FirestoreMap map;
    for (const auto* entry : entries) {
        map.set(entry->first, firestoreValue(entry->second));
    }
    return map;
}

FirestoreRemoteDocument remoteDocument(const FirestoreSyncDocumentSnapshot& snapshot) {
    if (!snapshot.exists || !snapshot.document) {
        throw FirestoreSyncError::syncFailed;
    }
    auto data = firestoreMap(snapshot.document->fields());
    const auto* updatedAt = data.find("updatedAt");
    const auto* timestamp =
        updatedAt ? updatedAt->getIf<firestore::FirestoreTimestampValue>() : nullptr;
    // Null both when the field is absent and when it holds another type, such as a string; either
    // fails the whole document, since readers order and resume by this time.
    if (!timestamp) {
        throw FirestoreSyncError::syncFailed;
    }
    // timestamp points into data, so its numbers are copied out before data is moved into the
    // result.
    FirestoreSyncTimestamp updatedAtTimestamp(timestamp->seconds(), timestamp->nanoseconds());
    auto documentPath = cloudDocumentPath(snapshot.document->name());
    if (!documentPath) {
        throw FirestoreSyncError::syncFailed;
    }
    // For "a/b/tasks/t7" rfind gives 9 and the identifier is "t7". Without a slash, npos + 1 wraps
    // to 0 and the whole path is taken. substr copies, so moving documentPath below leaves the
    // identifier intact.
    auto documentId = documentPath->substr(documentPath->rfind('/') + 1);
    return {.data = std::move(data),
            .documentId = std::move(documentId),
            .documentPath = std::move(*documentPath),
            .fromCache = snapshot.fromCache,
            .updatedAt = updatedAtTimestamp};
}

FirestoreRemoteDocument FirestoreSyncDocumentSnapshot::convert() const {
    return remoteDocument(*this);
}

}  // namespace quorla::firebase_adapters
