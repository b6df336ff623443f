/*
 * Turns a stored user configuration into a UserConfig with its server times, and a UserConfig back
 * into a document map. Both parse overloads end in parseUserConfigBody, which reads the required
 * fields in a fixed order and returns the first error. The display readers it then calls cannot
 * fail: they put a default in place of an invalid global member and drop invalid workspace
 * overrides or members. Writing does not repair anything in the global display, so a document
 * written here can read back with other values than it was given.
 */
#include "FirestoreContract/UserConfig/UserConfigDocument.h"

#include <optional>
#include <string>
#include <utility>

#include "FirestoreContract/FirestoreFieldReaders.h"
#include "FirestoreContract/UserConfig/UserConfigNames.h"
#include "FirestoreContract/UserConfig/UserConfigWorkspaceDisplay.h"

namespace quorla::firestore {
namespace {

// Passed to the field readers below, so that their errors concern the same kind of entity.
constexpr auto kUserConfigEntity = FirestoreEntityKind::userConfig;

// The global display choice with a default for each member the document does not hold validly.
UserDisplayConfig readDocumentDisplay(const FirestoreValue* display) {
    // A null pointer means the body has no "display" key. It becomes an override without members,
    // so an absent display and one with nothing valid in it end in the same defaults.
    const WorkspaceDisplayConfig read =
        display == nullptr ? WorkspaceDisplayConfig{} : readWorkspaceDisplayConfig(*display);
    // Each member falls back on its own: a display with the unlisted palette "pink" and a valid
    // accent reads as "neutral" with that accent kept.
    return UserDisplayConfig{
        .surfacePalette =
            read.surfacePalette.value_or(std::string(kDefaultUserConfigSurfacePalette)),
        .accent = read.accent.value_or(UserConfigAccent::defaultValue()),
    };
}

// Overrides whose key could be a workspace identifier, each as the canonical map of its valid
// members (an empty map when it has none).
UserConfigWorkspaceDisplay readDocumentWorkspaceDisplay(const FirestoreValue* workspaceDisplay) {
    // Empty both when the key is absent and when its value has no map view. Either way the result
    // has no overrides and the document still parses.
    const auto entries =
        workspaceDisplay == nullptr ? std::nullopt : firestoreMapValue(*workspaceDisplay);
    FirestoreMap fields;
    if (entries) {
        for (const auto& [workspaceId, stored] : entries->entries()) {
            // The filter has to run here because the constructor called at the end takes the map
            // unchecked. A key such as "team/a" is dropped with its override, while "team" stays.
            if (isUserConfigWorkspaceDisplayKey(workspaceId)) {
                // Reading the override and writing it out again is what removes invalid members
                // and extra keys. {"surfacePalette": "pink"} is kept under its key as {}, so it
                // still counts as an entry.
                fields.set(workspaceId,
                           FirestoreValue{readWorkspaceDisplayConfig(stored).firestoreMap()});
            }
        }
    }
    return UserConfigWorkspaceDisplay(std::move(fields));
}

std::expected<ParsedFirestoreEntity<UserConfig>, FirestoreDocumentParseError> parseUserConfigBody(
    std::string_view documentId, const FirestoreMap& body) {
    // The field reader takes a pointer to a document value, so the identifier is wrapped in one
    // and checked like a field of the body. It comes first, so an empty identifier is reported
    // before any fault in the body.
    const FirestoreValue documentIdValue{std::string(documentId)};
    auto userId = readUserIdField(&documentIdValue, "$documentId", kUserConfigEntity, documentId);
    if (!userId) {
        return std::unexpected(std::move(userId.error()));
    }
    // Only an absent or non-string value fails here. A string that names no known visibility
    // passes and is replaced by the default when the entity is built.
    const auto visibilityName =
        readStringField(body.find("completedTaskVisibility"), "completedTaskVisibility",
                        kUserConfigEntity, documentId);
    if (!visibilityName) {
        return std::unexpected(visibilityName.error());
    }
    std::optional<domain::Instant> announcementsConfirmedAt;
    // An absent key gives a null pointer and leaves the confirmation empty. A key that holds null
    // gives a pointer, enters the branch and fails as an invalid timestamp.
    if (const FirestoreValue* confirmed = body.find("announcementsConfirmedAt")) {
        const auto timestamp = readTimestampField(confirmed, "announcementsConfirmedAt",
                                                  kUserConfigEntity, documentId);
        if (!timestamp) {
            return std::unexpected(timestamp.error());
        }
        announcementsConfirmedAt = instantFromFirestoreTimestamp(*timestamp);
    }
    const auto createdAt =
        readTimestampField(body.find("createdAt"), "createdAt", kUserConfigEntity, documentId);
    if (!createdAt) {
        return std::unexpected(createdAt.error());
    }
    const auto updatedAt =
        readTimestampField(body.find("updatedAt"), "updatedAt", kUserConfigEntity, documentId);
    if (!updatedAt) {
        return std::unexpected(updatedAt.error());
    }
    // Reached only once the required fields have been read. What is still taken from the body here
    // is repaired or left out, not refused, so no error can be returned past this point.
    return ParsedFirestoreEntity<UserConfig>{
        .createdAt = *createdAt,
        .entity =
            UserConfig{
                .userId = std::move(*userId),
                .version = 1,
                .completedTaskVisibility =
                    domain::fromRawValue<domain::CompletedTaskVisibility>(*visibilityName)
                        .value_or(domain::defaultCompletedTaskVisibility),
                .display = readDocumentDisplay(body.find("display")),
                .workspaceDisplay = readDocumentWorkspaceDisplay(body.find("workspaceDisplay")),
                .taskRowDisplay = readTaskRowDisplayConfig(body.find("taskRowDisplay")),
                .announcementsConfirmedAt = announcementsConfirmedAt,
            },
        .updatedAt = *updatedAt,
    };
}

}  // namespace

std::expected<ParsedFirestoreEntity<UserConfig>, FirestoreDocumentParseError>
parseUserConfigDocument(std::string_view documentId, const FirestoreValue& body) {
    // Only this overload can report "$", because the other one is handed a map to begin with.
    const auto map = readMapField(&body, "$", kUserConfigEntity, documentId);
    if (!map) {
        return std::unexpected(map.error());
    }
    return parseUserConfigBody(documentId, *map);
}

std::expected<ParsedFirestoreEntity<UserConfig>, FirestoreDocumentParseError>
parseUserConfigDocument(std::string_view documentId, const FirestoreMap& body) {
    return parseUserConfigBody(documentId, body);
}

std::expected<FirestoreMap, FirestoreTimestampError> serializeUserConfigDocument(
    const UserConfig& config, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt) {
    // The list order is the key order of the document. Values are written as held: a palette
    // "pink" goes out unchanged but reads back as "neutral", and whatever version is written, the
    // reader answers 1.
    FirestoreMap document{
        {"version", FirestoreValue{config.version}},
        {"completedTaskVisibility",
         FirestoreValue{std::string(domain::toRawValue(config.completedTaskVisibility))}},
        {"display", config.display.firestoreValue()},
        {"workspaceDisplay", config.workspaceDisplay.firestoreValue()},
        {"createdAt", FirestoreValue{createdAt}},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
    // Optional keys are set after the fixed ones, so they follow "updatedAt". An absent value
    // leaves its key out instead of writing null, which the reader would refuse for
    // "announcementsConfirmedAt".
    if (config.taskRowDisplay) {
        document.set("taskRowDisplay", config.taskRowDisplay->firestoreValue());
    }
    if (config.announcementsConfirmedAt) {
        // The conversion can fail for an instant outside the timestamp bounds. The error then
        // replaces the whole document, so a caller never gets one that lacks the confirmation.
        const auto confirmed = firestoreTimestampFromInstant(*config.announcementsConfirmedAt);
        if (!confirmed) {
            return std::unexpected(confirmed.error());
        }
        document.set("announcementsConfirmedAt", FirestoreValue{*confirmed});
    }
    return document;
}

}  // namespace quorla::firestore
