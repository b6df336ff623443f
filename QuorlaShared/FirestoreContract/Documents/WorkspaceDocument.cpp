/*
 * Checks a stored workspace map field by field, builds a domain workspace from it, and writes such
 * a workspace back as a map. Reading stops at the first failure, so the order of the steps decides
 * which error a caller sees. Members are read one by one under the workspace's id and then judged
 * together with the kind and name by the stored workspace rules. The limits and the AI usage come
 * last, through readers that cannot fail, so they never cost the caller the document.
 */
#include "FirestoreContract/Documents/WorkspaceDocument.h"

#include <string>
#include <utility>
#include <vector>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Workspace/WorkspaceLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/Documents/MembershipDocument.h"
#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"
#include "FirestoreContract/Documents/WorkspaceLimitsField.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

// The kind with the text it came from. The text is set just for an unknown kind, so that writing
// the workspace again gives back what was received instead of a generic name.
struct ReadWorkspaceKind {
    domain::WorkspaceKind kind;
    std::optional<std::string> rawKind;
};

// Exact comparison: "personal" or "UNKNOWN" are unknown kinds, kept as received.
ReadWorkspaceKind workspaceKindOfText(std::string text) {
    using domain::WorkspaceKind;
    if (text == domain::toRawValue(WorkspaceKind::personal)) {
        return {WorkspaceKind::personal, std::nullopt};
    }
    if (text == domain::toRawValue(WorkspaceKind::shared)) {
        return {WorkspaceKind::shared, std::nullopt};
    }
    return {WorkspaceKind::unknown, std::move(text)};
}

// Reads the "members" map into a list in the order of its entries. A missing or wrongly typed map
// fails with the error of the field reader; an empty map passes here and is left to the workspace
// rules to judge.
std::expected<std::vector<domain::Membership>, FirestoreDocumentParseError> readMembers(
    const FirestoreMap& body, const domain::WorkspaceId& workspaceId,
    const DocumentUnderRead& document) {
    const auto members =
        readMapField(body.find("members"), "members", document.entity, document.documentId);
    if (!members) {
        return std::unexpected(members.error());
    }
    std::vector<domain::Membership> memberships;
    memberships.reserve(members->count());
    for (const auto& [key, value] : members->entries()) {
        auto membership = parseMembershipDocument(workspaceId, key, value);
        // The inner error is dropped in favour of the entry's path: whichever part of the entry
        // "u1" is wrong, the caller gets "members.u1".
        if (!membership) {
            return document.reject("members." + key);
        }
        memberships.push_back(std::move(*membership));
    }
    return memberships;
}

}  // namespace

std::expected<ParsedWorkspaceDocument, FirestoreDocumentParseError> parseWorkspaceDocument(
    std::string_view documentId, const FirestoreMap& body) {
    const DocumentUnderRead document{FirestoreEntityKind::workspace, documentId};
    // Read ahead of the id and every other field, so when both the ledger and, say, "kind" are
    // malformed, the ledger's error is the one returned. Moving this call changes which error
    // callers see.
    auto ledger = parseAttachmentCacheEvictionLedgerDocument(
        documentId, body.find(kAttachmentCacheEvictionLedgerKey));
    if (!ledger) {
        return std::unexpected(std::move(ledger.error()));
    }
    auto workspaceId = domain::Identifiers::createWorkspaceId(std::string(documentId));
    if (!workspaceId) {
        return document.reject("$documentId");
    }
    auto kindText = readStringField(body.find("kind"), "kind", document.entity, documentId);
    if (!kindText) {
        return std::unexpected(std::move(kindText.error()));
    }
    auto kind = workspaceKindOfText(std::move(*kindText));
    const auto compress = readBoolField(body.find("compressAttachmentImages"),
                                        "compressAttachmentImages", document.entity, documentId);
    if (!compress) {
        return std::unexpected(compress.error());
    }
    auto name = readStringField(body.find("name"), "name", document.entity, documentId);
    if (!name) {
        return std::unexpected(std::move(name.error()));
    }
    // The members need the workspace id, so this must run before the id is moved into the
    // workspace below.
    auto memberships = readMembers(body, *workspaceId, document);
    if (!memberships) {
        return std::unexpected(std::move(memberships.error()));
    }
    // The rules see the workspace as a whole, after each part has been read. A refusal is reported
    // under "members", whichever rule caused it.
    auto workspace = domain::WorkspaceLogic::createWorkspaceFromStored(
        domain::Workspace{.id = std::move(*workspaceId),
                          .kind = kind.kind,
                          .rawKind = std::move(kind.rawKind),
                          .memberships = std::move(*memberships),
                          .name = std::move(*name),
                          .compressAttachmentImages = *compress});
    if (!workspace) {
        return document.reject("members");
    }
    const auto bytesUsed = readNumberField(body.find("attachmentBytesUsed"), "attachmentBytesUsed",
                                           document.entity, documentId);
    if (!bytesUsed) {
        return std::unexpected(bytesUsed.error());
    }
    // The number comes back as a double, so 1024.0 passes while 1024.5 and -1 are refused. The
    // cast to an integer further down relies on this check.
    if (!domain::isIntegralWithin(*bytesUsed, 0, domain::kMaximumSafeInteger)) {
        return document.reject("attachmentBytesUsed");
    }
    const auto times = readDocumentTimestamps(body, document);
    if (!times) {
        return std::unexpected(times.error());
    }
    return ParsedWorkspaceDocument{
        .createdAt = times->createdAt,
        .entity =
            WorkspaceSnapshot{.workspace = std::move(*workspace),
                              .attachmentBytesUsed = static_cast<std::int64_t>(*bytesUsed),
                              .limits = readWorkspaceLimitsField(body.find(kWorkspaceLimitsKey)),
                              .aiExtractionUsage = readWorkspaceAIExtractionUsageField(
                                  body.find(kWorkspaceAIExtractionUsageKey))},
        .updatedAt = times->updatedAt,
        .attachmentCacheEvictionLedger = std::move(*ledger)};
}

std::expected<ParsedWorkspaceDocument, FirestoreDocumentParseError> parseWorkspaceDocument(
    std::string_view documentId, const FirestoreValue& body) {
    return readDocumentMapView(
        body, DocumentUnderRead{FirestoreEntityKind::workspace, documentId},
        [&](const FirestoreMap& map) { return parseWorkspaceDocument(documentId, map); });
}

std::expected<FirestoreMap, FirestoreTimestampError> serializeWorkspaceDocument(
    const WorkspaceSnapshot& snapshot, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt) {
    const domain::Workspace& workspace = snapshot.workspace;
    FirestoreMap members;
    // Keys are the user ids, so two memberships of one user share one entry. The first membership
    // that cannot be written ends the whole write, and no partial map is returned.
    for (const domain::Membership& membership : workspace.memberships) {
        auto written = serializeMembershipDocument(membership);
        if (!written) {
            return std::unexpected(written.error());
        }
        members.set(membership.userId.value, FirestoreValue{std::move(*written)});
    }
    std::string kind(domain::toRawValue(workspace.kind));
    // An unknown kind read as "TEAM" is written as "TEAM" again. Without a kept text, the raw
    // value of the unknown kind stands.
    if (workspace.kind == domain::WorkspaceKind::unknown && workspace.rawKind) {
        kind = *workspace.rawKind;
    }
    FirestoreMap document{
        {"createdAt", FirestoreValue{createdAt}},
        {"compressAttachmentImages", FirestoreValue{workspace.compressAttachmentImages}},
        {"name", FirestoreValue{workspace.name}},
        {"kind", FirestoreValue{std::move(kind)}},
        {"members", FirestoreValue{std::move(members)}},
        {"updatedAt", FirestoreValue{updatedAt}},
        {"attachmentBytesUsed", FirestoreValue{snapshot.attachmentBytesUsed}},
    };
    // An empty set of limits leaves the key out instead of writing an empty map; the reader gives
    // no limits for either form.
    if (!snapshot.limits.values.empty()) {
        document.set(std::string(kWorkspaceLimitsKey),
                     FirestoreValue{workspaceLimitsFieldValue(snapshot.limits)});
    }
    if (snapshot.aiExtractionUsage) {
        document.set(
            std::string(kWorkspaceAIExtractionUsageKey),
            FirestoreValue{workspaceAIExtractionUsageFieldValue(*snapshot.aiExtractionUsage)});
    }
    return document;
}

}  // namespace quorla::firestore
