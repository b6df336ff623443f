// The stored server copy of every downloaded document, and the failure recorded for a document
// that could not be projected. Built unchecked: the producers guarantee the invariants.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Text/CanonicalText.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/SyncStore/LocalSyncEnums.h"

namespace quorla::local_db {

// A server time as received; no range is checked (a consumer that needs an instant converts it
// through the instant rules and handles a refusal itself).
struct LocalSyncTimestamp {
    std::int64_t nanoseconds = 0;
    std::int64_t seconds = 0;

    bool operator==(const LocalSyncTimestamp&) const = default;
};

// {"nanoseconds", "seconds"}, both whole numbers and required.
void to_json(nlohmann::json& json, const LocalSyncTimestamp& timestamp);
void from_json(const nlohmann::json& json, LocalSyncTimestamp& timestamp);

// The raw form of one downloaded document as it is handed to a store, with the kinds of that
// store. `documentPath` is the key; `taggedPayload` the body in the tagged raw form; `workspaceId`
// absent for the user's own documents.
template <class Kind>
struct LocalRawDocumentInput {
    domain::CanonicalText documentId;
    domain::CanonicalText documentPath;
    Kind entityKind{};
    std::int64_t receivedAtMilliseconds = 0;
    LocalSyncRecordState recordState = LocalSyncRecordState::active;
    domain::CanonicalText taggedPayload;
    LocalSyncTimestamp updatedAt;
    std::optional<domain::WorkspaceId> workspaceId;

    bool operator==(const LocalRawDocumentInput&) const = default;
};

// A synced document's raw form.
using LocalSyncRawDocumentInput = LocalRawDocumentInput<LocalSyncEntityKind>;

// The field names in order; an absent workspace is written as null and read from null or a
// missing key; every other key is required.
void to_json(nlohmann::ordered_json& json, const LocalSyncRawDocumentInput& input);
void from_json(const nlohmann::ordered_json& json, LocalSyncRawDocumentInput& input);

// One row of `firestore_raw_documents`, with the kinds of its store: the input with the update
// time as two integers and the workspace as plain text.
template <class Kind>
struct LocalRawDocumentRow {
    domain::CanonicalText documentId;
    domain::CanonicalText documentPath;
    Kind entityKind{};
    std::int64_t receivedAtMilliseconds = 0;
    LocalSyncRecordState recordState = LocalSyncRecordState::active;
    domain::CanonicalText taggedPayload;
    std::int64_t updatedAtNanoseconds = 0;
    std::int64_t updatedAtSeconds = 0;
    std::optional<domain::CanonicalText> workspaceId;

    bool operator==(const LocalRawDocumentRow&) const = default;
};

// One row of `sync_failures`: a document that reached the store but could not be projected.
// `failedAtMilliseconds` is the document's received time; the store writes projection version 1.
template <class Kind>
struct LocalSyncFailureRow {
    domain::CanonicalText documentId;
    domain::CanonicalText documentPath;
    Kind entityKind{};
    domain::CanonicalText errorCode;
    std::int64_t failedAtMilliseconds = 0;
    std::int64_t projectionVersion = 0;
    std::optional<domain::CanonicalText> workspaceId;

    bool operator==(const LocalSyncFailureRow&) const = default;
};

using LocalRawDocumentRecord = LocalRawDocumentRow<LocalSyncEntityKind>;
using LocalSyncFailureRecord = LocalSyncFailureRow<LocalSyncEntityKind>;

// The stored row of a raw input: every field copied, the update time split, the workspace as
// its text.
template <class Kind>
[[nodiscard]] LocalRawDocumentRow<Kind> rawDocumentRecord(
    const LocalRawDocumentInput<Kind>& input) {
    return LocalRawDocumentRow<Kind>{
        .documentId = input.documentId,
        .documentPath = input.documentPath,
        .entityKind = input.entityKind,
        .receivedAtMilliseconds = input.receivedAtMilliseconds,
        .recordState = input.recordState,
        .taggedPayload = input.taggedPayload,
        .updatedAtNanoseconds = input.updatedAt.nanoseconds,
        .updatedAtSeconds = input.updatedAt.seconds,
        .workspaceId = input.workspaceId
                           ? std::optional(domain::CanonicalText{input.workspaceId->value})
                           : std::nullopt};
}

// The failure of a raw input whose conversion failed with `errorCode`, failed when it was
// received, at projection version 1.
template <class Kind>
[[nodiscard]] LocalSyncFailureRow<Kind> syncFailureRecord(const LocalRawDocumentInput<Kind>& input,
                                                          const domain::CanonicalText& errorCode) {
    return LocalSyncFailureRow<Kind>{
        .documentId = input.documentId,
        .documentPath = input.documentPath,
        .entityKind = input.entityKind,
        .errorCode = errorCode,
        .failedAtMilliseconds = input.receivedAtMilliseconds,
        .projectionVersion = kCurrentProjectionVersion.rawValue,
        .workspaceId = input.workspaceId
                           ? std::optional(domain::CanonicalText{input.workspaceId->value})
                           : std::nullopt};
}

// The raw input a stored record came from; a stored workspace that is no workspace id throws the
// identifier rule's `DomainError`.
[[nodiscard]] LocalSyncRawDocumentInput rawDocumentInput(const LocalRawDocumentRecord& record);

// A stored document row that does not read at all. The driver reported it; it stays as stored
// and is skipped.
struct LocalUnreadableRawDocument {
    domain::CanonicalText documentPath;

    bool operator==(const LocalUnreadableRawDocument&) const = default;
};

// What paging through the stored documents yields per row: a usable document, the failure to
// record in place of a row whose update time is gone, or a row to skip.
struct LocalRawDocumentReadResult {
    std::variant<LocalRawDocumentRecord, LocalSyncFailureRecord, LocalUnreadableRawDocument> value;

    // The path of whichever case it carries.
    [[nodiscard]] const domain::CanonicalText& documentPath() const;

    bool operator==(const LocalRawDocumentReadResult&) const = default;
};

}  // namespace quorla::local_db
