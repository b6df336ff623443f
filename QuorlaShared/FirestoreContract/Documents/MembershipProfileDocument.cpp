/*
 * Reads a member profile and writes its avatar. parseMembershipProfile settles the display name
 * first, then readAvatar chooses a form by the text in "kind". An image passes two stages:
 * readImageAvatarInput collects the fields, and MembershipProfileLogic applies the image rules to
 * them. A kind that is not recognised is no error but becomes Unknown with a copy of its map, from
 * which serializeMembershipAvatar later rebuilds the same entries.
 */
#include "FirestoreContract/Documents/MembershipProfileDocument.h"

#include <string>
#include <utility>
#include <variant>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/Documents/StoredDisplayCopy.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

// The kinds are compared exactly, case included: "emoji" in small letters is not this kind and
// ends as an unknown avatar.
constexpr char kEmojiAvatarKind[] = "EMOJI";
constexpr char kImageAvatarKind[] = "IMAGE";
// A path for errors, not a lookup key; the avatar itself is looked up as "avatar" inside the
// profile map.
constexpr char kAvatarField[] = "profile.avatar";

// The fields of an "IMAGE" avatar as the stored image rule takes them; every fault is reported at
// the avatar.
std::expected<domain::ImageAvatarInput, FirestoreDocumentParseError> readImageAvatarInput(
    const FirestoreMap& avatar, const DocumentUnderRead& document) {
    const auto number = [&](std::string_view key) {
        return readNumberField(avatar.find(key), kAvatarField, document.entity,
                               document.documentId);
    };
    const auto text = [&](std::string_view key) {
        return readStringField(avatar.find(key), kAvatarField, document.entity,
                               document.documentId);
    };
    const auto byteSize = number("byteSize");
    // The size must be a whole number of at least 1, so 0 and 1.5 are both refused. Since this
    // runs before the MIME type is looked at, it binds images that later turn out unknown as well.
    // The test for a missing value comes first, as the dereference depends on it.
    if (!byteSize || !domain::isIntegralWithin(*byteSize, 1, domain::kMaximumSafeInteger)) {
        return document.reject(kAvatarField);
    }
    // Height, version and width are only read as numbers here; their values go on unchanged to
    // imageAvatarFromStored.
    const auto height = number("height");
    if (!height) {
        return std::unexpected(height.error());
    }
    auto mimeType = text("mimeType");
    if (!mimeType) {
        return std::unexpected(std::move(mimeType.error()));
    }
    auto objectKey = text("objectKey");
    // An empty key is refused like a missing one. The order of the two tests matters, because
    // objectKey-> may be used only once a value is there.
    if (!objectKey || objectKey->empty()) {
        return document.reject(kAvatarField);
    }
    const auto version = number("version");
    if (!version) {
        return std::unexpected(version.error());
    }
    const auto width = number("width");
    if (!width) {
        return std::unexpected(width.error());
    }
    return domain::ImageAvatarInput{.byteSize = *byteSize,
                                    .height = *height,
                                    .mimeType = std::move(*mimeType),
                                    .objectKey = std::move(*objectKey),
                                    .version = *version,
                                    .width = *width};
}

std::expected<domain::MembershipAvatar, FirestoreDocumentParseError> readAvatar(
    const FirestoreValue* value, const DocumentUnderRead& document) {
    auto avatar = readMapField(value, kAvatarField, document.entity, document.documentId);
    if (!avatar) {
        return std::unexpected(std::move(avatar.error()));
    }
    // Read before any other avatar field, since it decides which of them are required: an unknown
    // kind may lack them all.
    auto kind =
        readStringField(avatar->find("kind"), kAvatarField, document.entity, document.documentId);
    if (!kind) {
        return std::unexpected(std::move(kind.error()));
    }
    // Takes "emoji" and nothing else; further keys of the map are not kept, in contrast to the
    // unknown case at the end.
    if (*kind == kEmojiAvatarKind) {
        auto emoji = readStringField(avatar->find("emoji"), "profile.avatar.emoji", document.entity,
                                     document.documentId);
        if (!emoji) {
            return std::unexpected(std::move(emoji.error()));
        }
        return domain::MembershipAvatar{domain::MembershipAvatar::Emoji{std::move(*emoji)}};
    }
    if (*kind == kImageAvatarKind) {
        const auto input = readImageAvatarInput(*avatar, document);
        if (!input) {
            return std::unexpected(input.error());
        }
        // Three outcomes are possible: no value means the rules refused the fields and the avatar
        // is rejected; a proper image is returned as it is; an Unknown is discarded and control
        // falls through to the copy made at the end.
        auto image = domain::MembershipProfileLogic::imageAvatarFromStored(*input);
        if (!image) {
            return document.reject(kAvatarField);
        }
        if (!std::holds_alternative<domain::MembershipAvatar::Unknown>(image->value)) {
            return std::move(*image);
        }
        // Another MIME type: keep the whole map, extra fields included, not only the seven the
        // image rule copies.
    }
    // The kind is held apart from the map, so moving it leaves the "kind" entry in the copy. That
    // entry has to be there: the writer emits the copy as it stands and adds no kind to it.
    return domain::MembershipAvatar{
        domain::MembershipAvatar::Unknown{std::move(*kind), storedDisplayCopy(*avatar)}};
}

}  // namespace

std::expected<domain::MembershipProfile, FirestoreDocumentParseError> parseMembershipProfile(
    FirestoreEntityKind entity, std::string_view documentId, const FirestoreValue* profile) {
    const DocumentUnderRead document{entity, documentId};
    // A missing profile and a missing display name give the same path, so callers cannot tell the
    // two apart by it.
    const auto map = readMapField(profile, "profile.displayName", entity, documentId);
    if (!map) {
        return std::unexpected(map.error());
    }
    // The display name comes before the avatar, so a profile with both at fault is reported at
    // "profile.displayName".
    auto displayName = readNullableStringField(map->find("displayName"), "profile.displayName",
                                               entity, documentId);
    if (!displayName) {
        return std::unexpected(std::move(displayName.error()));
    }
    auto avatar = readAvatar(map->find("avatar"), document);
    if (!avatar) {
        return std::unexpected(std::move(avatar.error()));
    }
    return domain::MembershipProfileLogic::createMembershipProfileFromStored(
        std::move(*avatar), std::move(*displayName));
}

// Mirrors the cases of readAvatar. The emoji and image forms cannot fail; only the copy of an
// unknown avatar can hold an instant that has to be converted.
std::expected<FirestoreValue, FirestoreTimestampError> serializeMembershipAvatar(
    const domain::MembershipAvatar& avatar) {
    if (const auto* emoji = std::get_if<domain::MembershipAvatar::Emoji>(&avatar.value)) {
        return FirestoreValue{FirestoreMap{
            {"kind", FirestoreValue{std::string(kEmojiAvatarKind)}},
            {"emoji", FirestoreValue{emoji->emoji}},
        }};
    }
    if (const auto* image = std::get_if<domain::ImageAvatar>(&avatar.value)) {
        return FirestoreValue{FirestoreMap{
            {"kind", FirestoreValue{std::string(kImageAvatarKind)}},
            {"byteSize", FirestoreValue{image->byteSize}},
            {"height", FirestoreValue{image->height}},
            {"mimeType", FirestoreValue{std::string(domain::toRawValue(image->mimeType))}},
            {"objectKey", FirestoreValue{image->objectKey}},
            {"version", FirestoreValue{image->version}},
            {"width", FirestoreValue{image->width}},
        }};
    }
    // Reached by exclusion, after the emoji and image tests. Another alternative in the variant
    // needs its own branch above, otherwise std::get throws std::bad_variant_access here.
    const auto& unknown = std::get<domain::MembershipAvatar::Unknown>(avatar.value);
    // Without a copy the kind alone is written. For a kind other than "EMOJI" and "IMAGE" that is
    // enough for readAvatar to accept it as unknown again.
    if (!unknown.rawValue) {
        return FirestoreValue{FirestoreMap{{"kind", FirestoreValue{unknown.rawKind}}}};
    }
    auto map = firestoreMapOfDisplayCopy(*unknown.rawValue);
    if (!map) {
        return std::unexpected(map.error());
    }
    return FirestoreValue{std::move(*map)};
}

}  // namespace quorla::firestore
