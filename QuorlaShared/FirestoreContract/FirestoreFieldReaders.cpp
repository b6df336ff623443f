/*
 * Turns a looked-up document value into a typed C++ value, or into an error that carries the
 * document's identifier, its kind and the field. The nullable readers deal with a stored null
 * themselves and pass the rest to their strict counterparts, and readMapField copies what
 * readMapFieldInPlace finds. Scalars and strings come back as copies, while array spans, in-place
 * maps and the document map point into the value that was read, which must outlive them.
 */
#include "FirestoreContract/FirestoreFieldReaders.h"

#include "Domain/Core/NumberChecks.h"

namespace quorla::firestore {
namespace {

// Returning std::unexpected lets one helper serve readers of different result types, since it
// converts to an expected of any value type. The views are copied into strings, so the error does
// not depend on the caller's buffers.
std::unexpected<FirestoreDocumentParseError> fieldRejected(std::string_view field,
                                                           FirestoreEntityKind entity,
                                                           std::string_view documentId) {
    return std::unexpected(
        FirestoreDocumentParseError(std::string(documentId), entity, std::string(field)));
}

// The payload of one case, or null for an absent value or another case.
template <class Case>
const Case* caseOf(const FirestoreValue* value) {
    return value == nullptr ? nullptr : value->getIf<Case>();
}

}  // namespace

std::expected<std::string, FirestoreDocumentParseError> readStringField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    // The test is on the pointer and not on the content, so an empty text still counts as found.
    if (const auto* text = caseOf<std::string>(value)) {
        return *text;
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<std::optional<std::string>, FirestoreDocumentParseError> readNullableStringField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    // An absent key also makes caseOf return a null pointer, so it falls through to
    // readStringField and is refused there.
    if (caseOf<FirestoreNull>(value) != nullptr) {
        return std::nullopt;
    }
    return readStringField(value, field, entity, documentId);
}

std::expected<double, FirestoreDocumentParseError> readNumberField(const FirestoreValue* value,
                                                                   std::string_view field,
                                                                   FirestoreEntityKind entity,
                                                                   std::string_view documentId) {
    if (value != nullptr) {
        // Tests whether a number is present, not its value, so a stored 0 is returned and not
        // refused.
        if (auto number = value->numberValue()) {
            return *number;
        }
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<bool, FirestoreDocumentParseError> readBoolField(const FirestoreValue* value,
                                                               std::string_view field,
                                                               FirestoreEntityKind entity,
                                                               std::string_view documentId) {
    // The condition is the pointer, so a stored false comes back as a successful false and not as
    // an error.
    if (const auto* flag = caseOf<bool>(value)) {
        return *flag;
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<std::span<const FirestoreValue>, FirestoreDocumentParseError> readArrayField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    if (const auto* array = caseOf<FirestoreArray>(value)) {
        // The span covers the array's own elements without copying them, so changing or destroying
        // the array leaves it dangling.
        return std::span<const FirestoreValue>(*array);
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<FirestoreMap, FirestoreDocumentParseError> readMapField(const FirestoreValue* value,
                                                                      std::string_view field,
                                                                      FirestoreEntityKind entity,
                                                                      std::string_view documentId) {
    auto map = readMapFieldInPlace(value, field, entity, documentId);
    if (!map) {
        return std::unexpected(std::move(map.error()));
    }
    // The first star unwraps the expected and the second the FirestoreMapField; the map is copied
    // on return, so the result is independent of the value.
    return **map;
}

std::expected<FirestoreMapField, FirestoreDocumentParseError> readMapFieldInPlace(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    if (const auto* map = caseOf<FirestoreMap>(value)) {
        return FirestoreMapField(map);
    }
    if (value != nullptr) {
        // A timestamp holds no map to point at, so its view is built here and moved into the
        // result, which then owns it.
        if (auto view = firestoreMapValue(*value)) {
            return FirestoreMapField(std::move(*view));
        }
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<FirestoreTimestampValue, FirestoreDocumentParseError> readTimestampField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    // The parser takes a value and not a pointer, so an absent key needs a real null to hand over.
    // The constant is built once, on first use, and shared by later calls.
    static const FirestoreValue kAbsentTimestamp{FirestoreNull{}};
    if (auto timestamp =
            parseFirestoreTimestampValue(value == nullptr ? kAbsentTimestamp : *value)) {
        return *timestamp;
    }
    return fieldRejected(field, entity, documentId);
}

std::expected<std::optional<FirestoreTimestampValue>, FirestoreDocumentParseError>
readNullableTimestampField(const FirestoreValue* value, std::string_view field,
                           FirestoreEntityKind entity, std::string_view documentId) {
    // The null has to be caught here because readTimestampField refuses it like any other value
    // that is not a timestamp.
    if (caseOf<FirestoreNull>(value) != nullptr) {
        return std::nullopt;
    }
    return readTimestampField(value, field, entity, documentId);
}

std::expected<domain::UserId, FirestoreDocumentParseError> readUserIdField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    return readIdentifierField(value, field, entity, documentId,
                               &domain::Identifiers::createUserId);
}

std::expected<domain::WorkspaceId, FirestoreDocumentParseError> readWorkspaceIdField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId) {
    return readIdentifierField(value, field, entity, documentId,
                               &domain::Identifiers::createWorkspaceId);
}

std::expected<std::int64_t, FirestoreDocumentParseError> readPlacementRevision(
    const FirestoreMap& body, FirestoreEntityKind entity, std::string_view documentId) {
    constexpr std::string_view kField = "placementRevision";
    const auto revision = readNumberField(body.find(kField), kField, entity, documentId);
    if (!revision) {
        return std::unexpected(revision.error());
    }
    // The check has to come before the cast, since converting a NaN or an out-of-range double to
    // an integer is undefined. So 1 passes, while 0, 1.5 and 2^53 are refused.
    if (!domain::isIntegralWithin(*revision, 1, domain::kMaximumSafeInteger)) {
        return fieldRejected(kField, entity, documentId);
    }
    return static_cast<std::int64_t>(*revision);
}

std::string_view fieldOfRefusal(std::string_view code, std::span<const FirestoreRefusalField> table,
                                std::string_view fallback) {
    for (const FirestoreRefusalField& row : table) {
        // Comparing a string_view with the row's pointer compares the characters, so each code
        // must be a non-null, terminated string. Rows are tried in order, and an empty table gives
        // the fallback.
        if (code == row.code) {
            return row.field;
        }
    }
    return fallback;
}

std::expected<const FirestoreMap*, FirestoreDocumentParseError> readDocumentMap(
    const FirestoreValue& body, FirestoreEntityKind entity, std::string_view documentId) {
    // Unlike readMapFieldInPlace, this takes a map only: a timestamp is not accepted as a document
    // body.
    if (const auto* map = body.getIf<FirestoreMap>()) {
        return map;
    }
    return fieldRejected("$", entity, documentId);
}

}  // namespace quorla::firestore
