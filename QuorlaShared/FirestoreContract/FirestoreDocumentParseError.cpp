/*
 * Builds the parse error and converts it to and from a JSON object. Both writers share one
 * template, so the plain and the ordered JSON forms carry the same keys and values. The reader
 * checks the code first, then rebuilds the error through its constructor.
 */
#include "FirestoreContract/FirestoreDocumentParseError.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::firestore {
namespace {

// Plain json sorts its object keys while ordered_json keeps the order written here; these keys are
// listed alphabetically, so both give the same sequence.
template <class Json>
Json encodeParseError(const FirestoreDocumentParseError& error) {
    return Json{{"code", error.code},
                {"documentId", error.documentId},
                {"entity", error.entity},
                {"field", error.field}};
}

}  // namespace

// `code` is not a parameter: it comes from its default member initializer, so a new error starts
// with the right one.
FirestoreDocumentParseError::FirestoreDocumentParseError(std::string documentId,
                                                         FirestoreEntityKind entity,
                                                         std::string field)
    : documentId(std::move(documentId)), entity(entity), field(std::move(field)) {}

}  // namespace quorla::firestore

quorla::firestore::FirestoreDocumentParseError nlohmann::adl_serializer<
    quorla::firestore::FirestoreDocumentParseError>::from_json(const nlohmann::json& json) {
    using quorla::firestore::kInvalidFirestoreDocument;
    // Reading the code as std::string makes this a comparison of text, not of pointers.
    if (json.at("code").get<std::string>() != kInvalidFirestoreDocument) {
        quorla::domain::throwDataCorrupted(json.at("code"), "Invalid document error code.");
    }
    // Read in sequence: the order of evaluating call arguments is unspecified.
    auto documentId = json.at("documentId").get<std::string>();
    const auto entity = json.at("entity").get<quorla::firestore::FirestoreEntityKind>();
    auto field = json.at("field").get<std::string>();
    // The code is not passed on, since the check above proved it equal to the constructor's
    // default.
    return {std::move(documentId), entity, std::move(field)};
}

void nlohmann::adl_serializer<quorla::firestore::FirestoreDocumentParseError>::to_json(
    nlohmann::json& json, const quorla::firestore::FirestoreDocumentParseError& error) {
    json = quorla::firestore::encodeParseError<nlohmann::json>(error);
}

void nlohmann::adl_serializer<quorla::firestore::FirestoreDocumentParseError>::to_json(
    nlohmann::ordered_json& json, const quorla::firestore::FirestoreDocumentParseError& error) {
    json = quorla::firestore::encodeParseError<nlohmann::ordered_json>(error);
}
