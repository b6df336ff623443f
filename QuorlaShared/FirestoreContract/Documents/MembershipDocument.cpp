/*
 * Builds a domain::Membership from a map and writes one back. The map reader checks the user id,
 * role and join time itself, leaves the profile to parseMembershipProfile and the settings to
 * readNotificationSettings, and gives the gathered parts to MembershipLogic::createMembership.
 * Writing takes the reverse path and can fail only where an instant has to become a Firestore
 * timestamp. Neither direction handles a record state or a revision, because a membership is part
 * of another document.
 */
#include "FirestoreContract/Documents/MembershipDocument.h"

#include <string>
#include <utility>
#include <vector>

#include "Domain/Workspace/MembershipLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/Documents/MembershipProfileDocument.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

// Serves as the path in errors; the lookup in parseMembershipDocument and the writer spell the key
// out themselves, so a rename has to touch all three places.
constexpr char kNotificationSettingsField[] = "notificationSettings";

// Reads "muted" before "overrides" and gives up at the first fault: one bad override fails the
// whole membership rather than being skipped.
std::expected<domain::MembershipNotificationSettings, FirestoreDocumentParseError>
readNotificationSettings(const FirestoreValue* value, const DocumentUnderRead& document) {
    const auto settings =
        readMapField(value, kNotificationSettingsField, document.entity, document.documentId);
    if (!settings) {
        return std::unexpected(settings.error());
    }
    const auto muted = readBoolField(settings->find("muted"), kNotificationSettingsField,
                                     document.entity, document.documentId);
    if (!muted) {
        return std::unexpected(muted.error());
    }
    const auto overrides = readMapField(settings->find("overrides"), kNotificationSettingsField,
                                        document.entity, document.documentId);
    if (!overrides) {
        return std::unexpected(overrides.error());
    }
    std::vector<std::pair<std::string, bool>> entries;
    entries.reserve(overrides->count());
    for (const auto& [key, enabled] : overrides->entries()) {
        // Matches a stored bool and nothing else: the number 1 or the text "true" gives a null
        // pointer and is refused, not converted.
        const auto* flag = enabled.getIf<bool>();
        if (flag == nullptr) {
            // The path names the faulty key: an override "a" holding 1 is reported as
            // "notificationSettings.overrides.a". The std::string is needed because a char array
            // and a literal cannot be joined with +.
            return document.reject(std::string(kNotificationSettingsField) + ".overrides." + key);
        }
        entries.emplace_back(key, *flag);
    }
    return domain::MembershipNotificationSettings{
        .muted = *muted,
        .overrides = domain::MembershipNotificationOverrides::fromEntries(entries)};
}

}  // namespace

std::expected<domain::Membership, FirestoreDocumentParseError> parseMembershipDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId, const FirestoreMap& body) {
    const DocumentUnderRead document{FirestoreEntityKind::membership, documentId};
    auto userId = domain::Identifiers::createUserId(std::string(documentId));
    if (!userId) {
        return document.reject("$documentId");
    }
    const auto roleText = readStringField(body.find("role"), "role", document.entity, documentId);
    if (!roleText) {
        return std::unexpected(roleText.error());
    }
    // An unknown role has no fallback, unlike an unknown avatar kind, which is kept: a role text
    // outside the known ones makes the whole membership unreadable.
    const auto role = domain::fromRawValue<domain::MembershipRole>(*roleText);
    if (!role) {
        return document.reject("role");
    }
    const auto joinedAt =
        readTimestampField(body.find("joinedAt"), "joinedAt", document.entity, documentId);
    if (!joinedAt) {
        return std::unexpected(joinedAt.error());
    }
    // The entity kind goes along because the profile reader also serves other documents; its
    // errors then carry the membership kind.
    auto profile = parseMembershipProfile(document.entity, documentId, body.find("profile"));
    if (!profile) {
        return std::unexpected(std::move(profile.error()));
    }
    auto settings = readNotificationSettings(body.find("notificationSettings"), document);
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    // The steps that can fail are done by now, so the parts are moved in and the result is
    // returned without another check.
    return domain::MembershipLogic::createMembership(
        domain::CreateMembershipInput{.joinedAt = instantFromFirestoreTimestamp(*joinedAt),
                                      .notificationSettings = std::move(*settings),
                                      .profile = std::move(*profile),
                                      .role = *role,
                                      .userId = std::move(*userId),
                                      .workspaceId = workspaceId});
}

std::expected<domain::Membership, FirestoreDocumentParseError> parseMembershipDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    const FirestoreValue& body) {
    // The lambda takes a FirestoreMap and so reaches the map overload above, not this one again.
    return readDocumentMapView(body, DocumentUnderRead{FirestoreEntityKind::membership, documentId},
                               [&](const FirestoreMap& map) {
                                   return parseMembershipDocument(workspaceId, documentId, map);
                               });
}

std::expected<FirestoreMap, FirestoreTimestampError> serializeMembershipDocument(
    const domain::Membership& membership) {
    const auto joinedAt = firestoreTimestampFromInstant(membership.joinedAt);
    if (!joinedAt) {
        return std::unexpected(joinedAt.error());
    }
    // Left non-const so that the finished value can be moved into the map below instead of copied.
    auto avatar = serializeMembershipAvatar(membership.profile.avatar);
    if (!avatar) {
        return std::unexpected(avatar.error());
    }
    const auto& overrides = membership.notificationSettings.overrides;
    FirestoreMap overridesMap;
    // The overrides are const, so keys() hands out strings of its own; the loop may therefore move
    // each key into the new map without disturbing the membership.
    for (std::string& key : overrides.keys()) {
        // The lookup has to come before the move in the next line, which leaves key unspecified.
        // The result is dereferenced unchecked because the key was just listed by the same
        // overrides.
        const bool enabled = *overrides.find(key);
        overridesMap.set(std::move(key), FirestoreValue{enabled});
    }
    // A missing name is written as an explicit null further down, not left out:
    // parseMembershipProfile accepts null but refuses a profile without the key.
    const auto& displayName = membership.profile.displayName;
    return FirestoreMap{
        {"joinedAt", FirestoreValue{*joinedAt}},
        {"notificationSettings",
         FirestoreValue{FirestoreMap{
             {"muted", FirestoreValue{membership.notificationSettings.muted}},
             {"overrides", FirestoreValue{std::move(overridesMap)}},
         }}},
        {"profile", FirestoreValue{FirestoreMap{
                        {"avatar", std::move(*avatar)},
                        {"displayName", displayName ? FirestoreValue{*displayName}
                                                    : FirestoreValue{FirestoreNull{}}},
                    }}},
        {"role", FirestoreValue{std::string(domain::toRawValue(membership.role))}},
    };
}

}  // namespace quorla::firestore
