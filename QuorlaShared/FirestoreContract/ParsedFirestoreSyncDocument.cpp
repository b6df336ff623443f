/*
 * Obtains sync documents from two sources, a stored document body and ordered JSON, and writes
 * them back as ordered JSON. readFirestoreTombstone covers only the deleted form and returns its
 * failures as error values, whereas the serializer handles both forms and throws. The "kind" text
 * picks the form when decoding and is written from the same two constants when encoding, so the
 * two directions must stay in step. The template bodies live here rather than in the header, which
 * is why the file ends with explicit instantiations.
 */
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {

// Stops at the first field that fails, so the order of the reads decides which key is reported: a
// body with neither "updatedAt" nor "deletedAt" names "updatedAt".
std::expected<DeletedFirestoreSyncDocument, FirestoreDocumentParseError> readFirestoreTombstone(
    const FirestoreMap& body, FirestoreEntityKind entity, std::string_view documentId) {
    auto updatedAt = readTimestampField(body.find("updatedAt"), "updatedAt", entity, documentId);
    if (!updatedAt) {
        return std::unexpected(std::move(updatedAt.error()));
    }
    auto deletedAt = readTimestampField(body.find("deletedAt"), "deletedAt", entity, documentId);
    if (!deletedAt) {
        return std::unexpected(std::move(deletedAt.error()));
    }
    auto reason =
        readStringField(body.find("deletionReason"), "deletionReason", entity, documentId);
    if (!reason) {
        return std::unexpected(std::move(reason.error()));
    }
    // An empty reason is a readable string, so it needs its own check; it is reported under the
    // same key as a missing or mistyped one.
    if (reason->empty()) {
        return std::unexpected(
            FirestoreDocumentParseError(std::string(documentId), entity, "deletionReason"));
    }
    auto revision = readPlacementRevision(body, entity, documentId);
    if (!revision) {
        return std::unexpected(std::move(revision.error()));
    }
    return DeletedFirestoreSyncDocument{.deletedAt = *deletedAt,
                                        .deletionReason = std::move(*reason),
                                        .updatedAt = *updatedAt,
                                        .placementRevision = *revision};
}

}  // namespace quorla::firestore

// Returns the document instead of filling a reference, the form the JSON library offers for types
// that need not be default constructible.
template <class Entity>
quorla::firestore::ParsedFirestoreSyncDocument<Entity>
nlohmann::adl_serializer<quorla::firestore::ParsedFirestoreSyncDocument<Entity>>::from_json(
    const nlohmann::ordered_json& json) {
    using namespace quorla::firestore;
    using quorla::domain::fromOrderedJson;
    const auto kind = json.at("kind").get<std::string>();
    // `kind` is a std::string, so this compares the characters and not the address of the
    // constant.
    if (kind == kFirestoreRecordStateActive) {
        // Braced initialisers run in order, so the members are read in key order.
        const nlohmann::ordered_json& parsed = json.at("parsed");
        return {ActiveFirestoreSyncDocument<Entity>{ParsedPlacedFirestoreEntity<Entity>{
            .createdAt = fromOrderedJson<FirestoreTimestampValue>(parsed.at("createdAt")),
            .entity = fromOrderedJson<Entity>(parsed.at("entity")),
            .updatedAt = fromOrderedJson<FirestoreTimestampValue>(parsed.at("updatedAt")),
            .placementRevision = quorla::domain::requireInt64(parsed, "placementRevision")}}};
    }
    if (kind == kFirestoreRecordStateDeleted) {
        // These members sit beside "kind" at the top level, while the active form nests its own
        // under "parsed".
        return {DeletedFirestoreSyncDocument{
            .deletedAt = fromOrderedJson<FirestoreTimestampValue>(json.at("deletedAt")),
            .deletionReason = json.at("deletionReason").get<std::string>(),
            .updatedAt = fromOrderedJson<FirestoreTimestampValue>(json.at("updatedAt")),
            .placementRevision = quorla::domain::requireInt64(json, "placementRevision")}};
    }
    quorla::domain::throwDataCorrupted(json.at("kind"), "Unknown Firestore record state.");
}

template <class Entity>
void nlohmann::adl_serializer<quorla::firestore::ParsedFirestoreSyncDocument<Entity>>::to_json(
    nlohmann::ordered_json& json,
    const quorla::firestore::ParsedFirestoreSyncDocument<Entity>& document) {
    using namespace quorla::firestore;
    using quorla::domain::toOrderedJson;
    if (const auto* active = std::get_if<ActiveFirestoreSyncDocument<Entity>>(&document.value)) {
        const auto& parsed = active->parsed;
        // Ordered JSON keeps the order of insertion, so the order of these pairs is the order of
        // the written keys. A list made up only of pairs that start with a string becomes an
        // object, not an array.
        json = nlohmann::ordered_json{
            {"kind", kFirestoreRecordStateActive},
            {"parsed", nlohmann::ordered_json{{"createdAt", toOrderedJson(parsed.createdAt)},
                                              {"entity", toOrderedJson(parsed.entity)},
                                              {"updatedAt", toOrderedJson(parsed.updatedAt)},
                                              {"placementRevision", parsed.placementRevision}}}};
        return;
    }
    // The variant has just two alternatives and the active one was handled above, so this get
    // finds the tombstone.
    const auto& deleted = std::get<DeletedFirestoreSyncDocument>(document.value);
    json = nlohmann::ordered_json{{"kind", kFirestoreRecordStateDeleted},
                                  {"deletedAt", toOrderedJson(deleted.deletedAt)},
                                  {"deletionReason", deleted.deletionReason},
                                  {"updatedAt", toOrderedJson(deleted.updatedAt)},
                                  {"placementRevision", deleted.placementRevision}};
}

// Other source files see only the declarations, so the serializer links just for the entities
// instantiated here. A further entity needs its own line and the include of its type.
template struct nlohmann::adl_serializer<
    quorla::firestore::ParsedFirestoreSyncDocument<quorla::domain::Task>>;
template struct nlohmann::adl_serializer<
    quorla::firestore::ParsedFirestoreSyncDocument<quorla::domain::List>>;
