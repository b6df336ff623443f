// The one error of every cloud document parser: which document, which kind, which field.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/FirestoreContractErrorCodes.h"
#include "FirestoreContract/FirestoreEntityKind.h"

namespace quorla::firestore {

// A rejected document. `code` is always "INVALID_FIRESTORE_DOCUMENT"; `documentId` is the
// identifier exactly as the caller passed it to the parser (the last path segment); `entity` the
// parser's kind, also for a failing nested value; `field` the path of the first failing value:
// "$" for a root that is not a map, "$documentId" for a rejected identifier, else keys joined by
// "." with list elements as name[index] from 0. Texts compare by their bytes.
struct FirestoreDocumentParseError {
    std::string code = kInvalidFirestoreDocument;
    std::string documentId;
    FirestoreEntityKind entity;
    std::string field;

    FirestoreDocumentParseError(std::string documentId, FirestoreEntityKind entity,
                                std::string field);

    bool operator==(const FirestoreDocumentParseError&) const = default;
};

}  // namespace quorla::firestore

// Keyed form {"code", "documentId", "entity" (its raw value), "field"}, in that order in ordered
// JSON. Decoding reads "code" first and throws the JSON library's other_error (data corrupted)
// "Invalid document error code." for any other code; missing or mistyped members throw the
// library's errors. A serializer rather than from_json: the error has no default value.
template <>
struct nlohmann::adl_serializer<quorla::firestore::FirestoreDocumentParseError> {
    static quorla::firestore::FirestoreDocumentParseError from_json(const nlohmann::json& json);
    static void to_json(nlohmann::json& json,
                        const quorla::firestore::FirestoreDocumentParseError& error);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::firestore::FirestoreDocumentParseError& error);
};
