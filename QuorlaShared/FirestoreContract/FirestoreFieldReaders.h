// How every document parser takes a field out of a body: each reader returns the field's content
// or the parse error naming the document and the field, and nothing else about what was wrong.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreEntityKind.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// Every reader below takes the looked-up value (`map.find(key)`: null when the key is absent), the
// field path to report, the document's kind and its identifier. Each fails with
// {"INVALID_FIRESTORE_DOCUMENT", documentId, entity, field}, `field` exactly as given, for an
// absent key, a value of another case or rejected content alike.

// A `string`, the empty text included.
[[nodiscard]] std::expected<std::string, FirestoreDocumentParseError> readStringField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// `null` gives none, a `string` its text; an absent key fails.
[[nodiscard]] std::expected<std::optional<std::string>, FirestoreDocumentParseError>
readNullableStringField(const FirestoreValue* value, std::string_view field,
                        FirestoreEntityKind entity, std::string_view documentId);

// An `integer` (converted to its nearest double, so 2^53+1 gives 2^53) or a `double`.
[[nodiscard]] std::expected<double, FirestoreDocumentParseError> readNumberField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

[[nodiscard]] std::expected<bool, FirestoreDocumentParseError> readBoolField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// The elements of an `array`, in order; they refer into `value` and live no longer than it.
[[nodiscard]] std::expected<std::span<const FirestoreValue>, FirestoreDocumentParseError>
readArrayField(const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
               std::string_view documentId);

// A `map`, or a `timestamp` as its map view ("nanoseconds" then "seconds", both `integer`).
[[nodiscard]] std::expected<FirestoreMap, FirestoreDocumentParseError> readMapField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// The map a `map` field holds, referred to in place (it lives no longer than the value), or the
// map view of a `timestamp`, which it then holds itself.
class FirestoreMapField {
public:
    explicit FirestoreMapField(const FirestoreMap* map) : map_(map) {}
    explicit FirestoreMapField(FirestoreMap view) : map_(std::move(view)) {}

    const FirestoreMap& operator*() const {
        const auto* const* inPlace = std::get_if<const FirestoreMap*>(&map_);
        return inPlace != nullptr ? **inPlace : std::get<FirestoreMap>(map_);
    }
    const FirestoreMap* operator->() const { return &**this; }

private:
    std::variant<const FirestoreMap*, FirestoreMap> map_;
};

// What readMapField reads, without copying the map: the parsers of large documents read their
// nested maps through it.
[[nodiscard]] std::expected<FirestoreMapField, FirestoreDocumentParseError> readMapFieldInPlace(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// What parseFirestoreTimestampValue accepts (a `timestamp`, or a map of numeric "seconds" and
// "nanoseconds" within the bounds); an absent key reads as `null`, which fails.
[[nodiscard]] std::expected<FirestoreTimestampValue, FirestoreDocumentParseError>
readTimestampField(const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
                   std::string_view documentId);

// A present `null` gives none; anything else, an absent key included, goes to readTimestampField.
[[nodiscard]] std::expected<std::optional<FirestoreTimestampValue>, FirestoreDocumentParseError>
readNullableTimestampField(const FirestoreValue* value, std::string_view field,
                           FirestoreEntityKind entity, std::string_view documentId);

// A `string` that `rule` (one of the Identifiers validators) accepts; the rule's error is dropped.
template <class Identifier>
[[nodiscard]] std::expected<Identifier, FirestoreDocumentParseError> readIdentifierField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId,
    std::expected<Identifier, domain::DomainError> (*rule)(std::string)) {
    const auto* text = value == nullptr ? nullptr : value->getIf<std::string>();
    if (text != nullptr) {
        if (auto identifier = rule(*text)) {
            return std::move(*identifier);
        }
    }
    return std::unexpected(
        FirestoreDocumentParseError(std::string(documentId), entity, std::string(field)));
}

// readIdentifierField with Identifiers::createUserId: a non-empty `string`.
[[nodiscard]] std::expected<domain::UserId, FirestoreDocumentParseError> readUserIdField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// readIdentifierField with Identifiers::createWorkspaceId: a non-empty `string`.
[[nodiscard]] std::expected<domain::WorkspaceId, FirestoreDocumentParseError> readWorkspaceIdField(
    const FirestoreValue* value, std::string_view field, FirestoreEntityKind entity,
    std::string_view documentId);

// The body's "placementRevision" read as a number, then accepted only when finite, whole and from
// 1 to 2^53-1 (an `integer` 2^53+1 becomes the double 2^53 and fails). Field "placementRevision".
[[nodiscard]] std::expected<std::int64_t, FirestoreDocumentParseError> readPlacementRevision(
    const FirestoreMap& body, FirestoreEntityKind entity, std::string_view documentId);

// One row of a table that maps a domain refusal to the field a reader reports it at.
struct FirestoreRefusalField {
    const char* code;
    std::string_view field;
};

// The field of the first row whose code equals `code`, else `fallback`: domain codes are never
// reported, only where they point.
[[nodiscard]] std::string_view fieldOfRefusal(std::string_view code,
                                              std::span<const FirestoreRefusalField> table,
                                              std::string_view fallback);

// The body of a parser given a value: the map itself, or the error with field "$". The map
// refers into `body`.
[[nodiscard]] std::expected<const FirestoreMap*, FirestoreDocumentParseError> readDocumentMap(
    const FirestoreValue& body, FirestoreEntityKind entity, std::string_view documentId);

}  // namespace quorla::firestore
