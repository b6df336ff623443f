/*
 * Converts user documents between their stored map and the user entity with its two timestamps.
 * Parsing takes the user's identifier from the document identifier and the rest from the body,
 * checks the parts in a fixed order and returns the first fault. Writing puts the same four body
 * keys back and leaves the identifier out, so whoever stores the map must supply it as the
 * document's name.
 */
#include "FirestoreContract/Documents/UserDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/Workspace/UserLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

using ParsedUser = ParsedFirestoreEntity<UserSnapshot>;

std::expected<std::vector<domain::WorkspaceId>, FirestoreDocumentParseError> readWorkspaceIds(
    const FirestoreMap& body, const DocumentUnderRead& document) {
    const auto elements = readArrayField(body.find("workspaceIds"), "workspaceIds", document.entity,
                                         document.documentId);
    if (!elements) {
        return std::unexpected(elements.error());
    }
    std::vector<domain::WorkspaceId> ids;
    ids.reserve(elements->size());
    // An element that is not a text and a text refused as an identifier both leave `id` empty and
    // share one path. In a list of a valid text followed by the number 7, the second is reported
    // as "workspaceIds[1]".
    for (std::size_t index = 0; index < elements->size(); ++index) {
        std::optional<domain::WorkspaceId> id;
        if (const auto* text = (*elements)[index].getIf<std::string>()) {
            if (auto made = domain::Identifiers::createWorkspaceId(*text)) {
                id = std::move(*made);
            }
        }
        if (!id) {
            return document.reject("workspaceIds[" + std::to_string(index) + "]");
        }
        ids.push_back(std::move(*id));
    }
    return ids;
}

std::expected<std::optional<domain::WorkspaceId>, FirestoreDocumentParseError>
readPersonalWorkspaceId(const FirestoreMap& body, const DocumentUnderRead& document) {
    const FirestoreValue* value = body.find("personalWorkspaceId");
    // A stored null means there is no personal workspace. A missing key is kept apart from it: the
    // null pointer goes on to the field reader and is not turned into "none" here.
    if (value != nullptr && value->is<FirestoreNull>()) {
        return std::nullopt;
    }
    auto id =
        readWorkspaceIdField(value, "personalWorkspaceId", document.entity, document.documentId);
    if (!id) {
        return std::unexpected(std::move(id.error()));
    }
    return std::move(*id);
}

}  // namespace

std::expected<ParsedUser, FirestoreDocumentParseError> parseUserDocument(
    std::string_view documentId, const FirestoreMap& body) {
    const DocumentUnderRead document{FirestoreEntityKind::user, documentId};
    auto userId = domain::Identifiers::createUserId(std::string(documentId));
    if (!userId) {
        // The dollar sign marks a fault in the document's own identifier, as opposed to a key of
        // the body.
        return document.reject("$documentId");
    }
    auto workspaceIds = readWorkspaceIds(body, document);
    if (!workspaceIds) {
        return std::unexpected(std::move(workspaceIds.error()));
    }
    auto personalWorkspaceId = readPersonalWorkspaceId(body, document);
    if (!personalWorkspaceId) {
        return std::unexpected(std::move(personalWorkspaceId.error()));
    }
    // The entity rules see the workspace list and the personal workspace together, once both have
    // been read. A refusal is reported at "workspaceIds" as a whole, whichever of the two caused
    // it.
    auto user = domain::UserLogic::createUserFromStored(
        domain::User{.id = std::move(*userId),
                     .personalWorkspaceId = std::move(*personalWorkspaceId),
                     .workspaceIds = std::move(*workspaceIds)});
    if (!user) {
        return document.reject("workspaceIds");
    }
    // Read last, so a document with a bad timestamp and a bad workspace list is reported for the
    // list.
    const auto times = readDocumentTimestamps(body, document);
    if (!times) {
        return std::unexpected(times.error());
    }
    return ParsedUser{.createdAt = times->createdAt,
                      .entity = UserSnapshot{std::move(*user)},
                      .updatedAt = times->updatedAt};
}

std::expected<ParsedUser, FirestoreDocumentParseError> parseUserDocument(
    std::string_view documentId, const FirestoreValue& body) {
    // Unwraps the value to its map and passes that to the overload above. The callback's parameter
    // is a `FirestoreMap`, so the call selects that overload and does not recurse.
    return readDocumentMapView(
        body, DocumentUnderRead{FirestoreEntityKind::user, documentId},
        [&](const FirestoreMap& map) { return parseUserDocument(documentId, map); });
}

FirestoreMap serializeUserDocument(const UserSnapshot& snapshot,
                                   const FirestoreTimestampValue& createdAt,
                                   const FirestoreTimestampValue& updatedAt) {
    const domain::User& user = snapshot.user;
    FirestoreArray workspaceIds;
    workspaceIds.reserve(user.workspaceIds.size());
    for (const auto& id : user.workspaceIds) {
        workspaceIds.push_back(FirestoreValue{id.value});
    }
    // The personal workspace is written as null when there is none, so the key is present in both
    // cases, as `readPersonalWorkspaceId` expects. The timestamps arrive already in Firestore
    // form, so nothing here can be refused.
    return FirestoreMap{
        {"createdAt", FirestoreValue{createdAt}},
        {"updatedAt", FirestoreValue{updatedAt}},
        {"personalWorkspaceId", user.personalWorkspaceId
                                    ? FirestoreValue{user.personalWorkspaceId->value}
                                    : FirestoreValue{FirestoreNull{}}},
        {"workspaceIds", FirestoreValue{std::move(workspaceIds)}},
    };
}

}  // namespace quorla::firestore
