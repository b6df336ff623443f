// What the document readers of this folder share: the document being read, so that a reader names
// only the failing field, and the value form that every reader offers beside its map form.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreEntityKind.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// The kind and identifier of the document being read, as every parse error of it carries them.
struct DocumentUnderRead {
    FirestoreEntityKind entity;
    std::string_view documentId;

    [[nodiscard]] std::unexpected<FirestoreDocumentParseError> reject(std::string field) const {
        return std::unexpected(
            FirestoreDocumentParseError(std::string(documentId), entity, std::move(field)));
    }
};

// True when the body's "recordState" is the `string` `state`, compared exactly.
[[nodiscard]] inline bool hasRecordState(const FirestoreMap& body, std::string_view state) {
    const FirestoreValue* value = body.find("recordState");
    const auto* text = value == nullptr ? nullptr : value->getIf<std::string>();
    return text != nullptr && *text == state;
}

// The server's creation and last update time of a document.
struct DocumentTimestamps {
    FirestoreTimestampValue createdAt;
    FirestoreTimestampValue updatedAt;
};

// "createdAt", then "updatedAt", each a timestamp or a map of "seconds" and "nanoseconds"; a
// failure names its key.
[[nodiscard]] std::expected<DocumentTimestamps, FirestoreDocumentParseError> readDocumentTimestamps(
    const FirestoreMap& body, const DocumentUnderRead& document);

// The value form of a reader: a map goes to `readMap` as it is and a timestamp as its map view
// ("nanoseconds", "seconds"), which then fails on the keys it lacks; anything else fails with "$".
template <class ReadMap>
auto readDocumentMapView(const FirestoreValue& body, const DocumentUnderRead& document,
                         ReadMap&& readMap) -> std::invoke_result_t<ReadMap, const FirestoreMap&> {
    if (const auto* map = body.getIf<FirestoreMap>()) {
        return std::forward<ReadMap>(readMap)(*map);
    }
    if (auto view = firestoreMapValue(body)) {
        return std::forward<ReadMap>(readMap)(*view);
    }
    return document.reject("$");
}

}  // namespace quorla::firestore
