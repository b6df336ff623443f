/*
 * Checks how memberships are read from and written to documents, with most attention on the
 * avatar. An avatar can be an emoji, an image or an unknown kind, and an unknown one is held as a
 * copy of its stored map so that writing can restore it. A table of altered bodies fixes which
 * path an error names. Other tests pin the parsed structure, the converted copy, the round trip of
 * known and unknown avatars, and the writer's refusal of times that a timestamp cannot hold.
 */
#include "FirestoreContract/Documents/MembershipDocument.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"
#include "FirestoreContract/Documents/MembershipProfileDocument.h"

namespace quorla::firestore::document_test {
namespace {
using domain::MembershipAvatar;
using domain::StoredDisplayValue;

const domain::WorkspaceId kMembershipWorkspace{"w1"};
constexpr char kMemberId[] = "u1";

// The sizes and version are valid, so the MIME type decides the outcome: PNG is read as an image,
// whereas GIF becomes an unknown avatar.
FirestoreMap imageAvatarMap(std::string mimeType) {
    return FirestoreMap{
        {"kind", text("IMAGE")},
        {"byteSize", integer(2048)},
        {"height", integer(128)},
        {"mimeType", text(std::move(mimeType))},
        {"objectKey", text("avatars/u1/3")},
        {"version", integer(3)},
        {"width", integer(128)},
    };
}

// Holds one override and an emoji avatar, so a row can break a nested member without first
// creating the maps around it.
FirestoreMap validMembershipBody() {
    return FirestoreMap{
        {"role", text("OWNER")},
        {"joinedAt", timestampValue(500, 6)},
        {"profile", FirestoreValue{FirestoreMap{
                        {"displayName", text("Ann")},
                        {"avatar", FirestoreValue{FirestoreMap{{"kind", text("EMOJI")},
                                                               {"emoji", text("\U0001F436")}}}},
                    }}},
        {"notificationSettings",
         FirestoreValue{FirestoreMap{
             {"muted", FirestoreValue{true}},
             {"overrides", FirestoreValue{FirestoreMap{{"TASK_CREATED", FirestoreValue{false}}}}},
         }}},
    };
}

// The callable keeps its own copy of the avatar, since it runs after this function has returned.
// It replaces the whole avatar map, so nothing of the former emoji avatar is left.
std::function<void(FirestoreMap&)> setAvatar(FirestoreMap avatar) {
    return [avatar](FirestoreMap& body) {
        setNested(body, {"profile", "avatar"}, FirestoreValue{avatar});
    };
}

// Without a value the key is removed, which lets one helper build both the rows with a wrong
// member and those with a missing one.
std::function<void(FirestoreMap&)> setImageField(std::string key,
                                                 std::optional<FirestoreValue> value) {
    // Starting from an accepted PNG avatar makes the changed key the sole reason for a failure.
    // The row that sets the kind to "IMAGE" again changes nothing and proves that this base is
    // valid.
    FirestoreMap avatar = imageAvatarMap("image/png");
    if (value) {
        avatar.set(key, *value);
    } else {
        avatar.remove(key);
    }
    return setAvatar(std::move(avatar));
}

// The depth of the reported path varies. A missing or non-map profile is named by its display
// name, a missing emoji by its full path, and a faulty image member by "profile.avatar" alone. A
// client that matches on these names depends on the exact texts.
TEST(MembershipDocumentTest, ReaderNamesFieldsAndTheirContainers) {
    const std::vector<BodyCase> cases = {
        {"valid", [](FirestoreMap&) {}, std::nullopt},
        {"role lower case", [](FirestoreMap& b) { b.set("role", text("owner")); }, "role"},
        {"role of a migration", [](FirestoreMap& b) { b.set("role", text("MIGRATION_PENDING")); },
         "role"},
        {"joined missing", [](FirestoreMap& b) { b.remove("joinedAt"); }, "joinedAt"},
        {"profile missing", [](FirestoreMap& b) { b.remove("profile"); }, "profile.displayName"},
        {"profile a text", [](FirestoreMap& b) { b.set("profile", text("Ann")); },
         "profile.displayName"},
        {"display name missing",
         [](FirestoreMap& b) {
             // The key must be present, but its value may be null, as the next row shows: missing
             // means a failure, null means no name.
             removeNested(b, {"profile", "displayName"});
         },
         "profile.displayName"},
        {"display name null",
         [](FirestoreMap& b) {
             setNested(b, {"profile", "displayName"}, nullValue());
         },
         std::nullopt},
        {"display name empty",
         [](FirestoreMap& b) {
             setNested(b, {"profile", "displayName"}, text(""));
         },
         std::nullopt},
        {"avatar missing",
         [](FirestoreMap& b) {
             removeNested(b, {"profile", "avatar"});
         },
         "profile.avatar"},
        {"avatar kind a number", setAvatar(FirestoreMap{{"kind", integer(1)}}), "profile.avatar"},
        {"emoji missing", setAvatar(FirestoreMap{{"kind", text("EMOJI")}}), "profile.avatar.emoji"},
        {"emoji of any length",
         setAvatar(FirestoreMap{{"kind", text("EMOJI")}, {"emoji", text(std::string(300, 'x'))}}),
         std::nullopt},
        {"image", setImageField("kind", text("IMAGE")), std::nullopt},
        {"image byte size 0", setImageField("byteSize", integer(0)), "profile.avatar"},
        {"image byte size 1.5", setImageField("byteSize", FirestoreValue{1.5}), "profile.avatar"},
        {"image byte size missing", setImageField("byteSize", std::nullopt), "profile.avatar"},
        {"image height a text", setImageField("height", text("128")), "profile.avatar"},
        {"image object key empty", setImageField("objectKey", text("")), "profile.avatar"},
        {"image width 0 (stored rule)", setImageField("width", integer(0)), "profile.avatar"},
        {"image version missing", setImageField("version", std::nullopt), "profile.avatar"},
        {"settings missing", [](FirestoreMap& b) { b.remove("notificationSettings"); },
         "notificationSettings"},
        {"muted missing",
         [](FirestoreMap& b) {
             // A missing flag is reported under the settings as a whole, as is an override
             // container that is not a map.
             removeNested(b, {"notificationSettings", "muted"});
         },
         "notificationSettings"},
        {"overrides a list",
         [](FirestoreMap& b) {
             setNested(b, {"notificationSettings", "overrides"}, FirestoreValue{FirestoreArray{}});
         },
         "notificationSettings"},
        {"override a number",
         [](FirestoreMap& b) {
             // This adds a second override beside "TASK_CREATED". A value that is not a boolean is
             // the one fault in the settings that is reported with its own key.
             setNested(b, {"notificationSettings", "overrides", "REMINDER_DUE"}, integer(1));
         },
         "notificationSettings.overrides.REMINDER_DUE"},
        {"no overrides",
         [](FirestoreMap& b) {
             // An empty map is accepted, so a member needs no overrides, but the map itself has to
             // be a map and not a list.
             setNested(b, {"notificationSettings", "overrides"}, FirestoreValue{FirestoreMap{}});
         },
         std::nullopt},
    };
    expectBodyCases(validMembershipBody(), cases, FirestoreEntityKind::membership, kMemberId,
                    [](const FirestoreMap& body) {
                        return parseMembershipDocument(kMembershipWorkspace, kMemberId, body);
                    });
    // The empty id is refused even though the body is valid, because the document id becomes the
    // user id.
    EXPECT_EQ(parseMembershipDocument(kMembershipWorkspace, "", validMembershipBody()).error(),
              FirestoreDocumentParseError("", FirestoreEntityKind::membership, "$documentId"));
    EXPECT_EQ(parseMembershipDocument(kMembershipWorkspace, kMemberId, integer(1)).error().field,
              "$");
}

// The user id comes from the document id and the workspace from the argument. The timestamp is
// turned into an instant with its 6 nanoseconds intact.
TEST(MembershipDocumentTest, ReaderFillsTheMembership) {
    const auto membership =
        parseMembershipDocument(kMembershipWorkspace, kMemberId, validMembershipBody());

    ASSERT_TRUE(membership.has_value());
    EXPECT_EQ(*membership,
              (domain::Membership{
                  .joinedAt = {500, 6},
                  .notificationSettings = {.muted = true,
                                           .overrides =
                                               domain::MembershipNotificationOverrides::fromEntries(
                                                   {{"TASK_CREATED", false}})},
                  .profile = {MembershipAvatar{MembershipAvatar::Emoji{"\U0001F436"}}, "Ann"},
                  .role = domain::MembershipRole::owner,
                  .userId = domain::UserId{kMemberId},
                  .workspaceId = kMembershipWorkspace}));
}

// An avatar this client cannot show is kept whole and written back entry by entry.
TEST(MembershipDocumentTest, UnknownAvatarsAreWrittenBackAsRead) {
    // A complete image whose type is not supported is no error: it becomes an unknown avatar,
    // unlike an image with a bad size. The extra key shows that the copy takes in more than the
    // known members.
    FirestoreMap gif = imageAvatarMap("image/gif");
    gif.set("extra", text("kept"));
    // The keys are out of alphabetical order, and the values mix a whole double, a negative
    // integer, a time before 1970, a list with a null and a nested map. Sorting the entries or
    // dropping a value type on the way would be noticed.
    const FirestoreMap everyCase{
        {"kind", text("STICKER")},
        {"z", FirestoreValue{true}},
        {"a", FirestoreValue{1.0}},
        {"7", integer(-4)},
        {"at", timestampValue(-5, 9)},
        {"list", FirestoreValue{FirestoreArray{text("x"), nullValue()}}},
        {"nested", FirestoreValue{FirestoreMap{{"k", integer(1)}}}},
    };
    // Kinds are matched with their case, so "emoji" is an unknown kind even though an emoji text
    // is there.
    const FirestoreMap emojiLowerCase{{"kind", text("emoji")}, {"emoji", text("x")}};
    for (const auto& [name, avatarMap, kind] :
         {std::tuple{"image of another type", gif, "IMAGE"},
          std::tuple{"every value case", everyCase, "STICKER"},
          std::tuple{"kind in lower case", emojiLowerCase, "emoji"}}) {
        SCOPED_TRACE(name);
        FirestoreMap body = validMembershipBody();
        setAvatar(avatarMap)(body);

        const auto membership = parseMembershipDocument(kMembershipWorkspace, kMemberId, body);
        ASSERT_TRUE(membership.has_value());
        // The pointer refers into the parsed membership, which must therefore outlive it.
        const auto* unknown =
            std::get_if<MembershipAvatar::Unknown>(&membership->profile.avatar.value);
        ASSERT_NE(unknown, nullptr);
        // The raw kind is the stored text. For the GIF it is "IMAGE", so that text alone does not
        // tell whether an avatar was understood.
        EXPECT_EQ(unknown->rawKind, kind);
        const auto written = serializeMembershipAvatar(membership->profile.avatar);

        ASSERT_TRUE(written.has_value());
        const auto* writtenMap = written->getIf<FirestoreMap>();
        ASSERT_NE(writtenMap, nullptr);
        EXPECT_EQ(*writtenMap, avatarMap);
        // Comparing the key lists as well pins the order of the entries, whatever the comparison
        // of the maps takes into account.
        EXPECT_EQ(writtenMap->keys(), avatarMap.keys());
    }
}

// The round trip above would not reveal how the copy is held in between. This test fixes that
// form: a timestamp becomes an instant, a null its own marker type, and a nested map a nested
// display map.
TEST(MembershipDocumentTest, DisplayCopyConvertsEachValue) {
    FirestoreMap body = validMembershipBody();
    setAvatar(FirestoreMap{{"kind", text("X")},
                           {"n", FirestoreValue{2.5}},
                           {"at", timestampValue(7, 8)},
                           {"map", FirestoreValue{FirestoreMap{{"b", nullValue()}}}}})(body);

    const auto membership = parseMembershipDocument(kMembershipWorkspace, kMemberId, body);

    ASSERT_TRUE(membership.has_value());
    EXPECT_EQ(
        membership->profile.avatar,
        (MembershipAvatar{MembershipAvatar::Unknown{
            "X", domain::StoredDisplayMap{
                     {"kind", StoredDisplayValue{std::string("X")}},
                     {"n", StoredDisplayValue{2.5}},
                     {"at", StoredDisplayValue{domain::Instant{7, 8}}},
                     {"map", StoredDisplayValue{domain::StoredDisplayMap{
                                 {"b", StoredDisplayValue{StoredDisplayValue::Null{}}}}}}}}}));
}

// The override keys are given out of order on purpose for the key check in the round-trip test,
// and there is no display name.
domain::Membership sampleMembership(MembershipAvatar avatar) {
    return domain::Membership{
        .joinedAt = {1700000000, 123},
        .notificationSettings = {.muted = false,
                                 .overrides = domain::MembershipNotificationOverrides::fromEntries(
                                     {{"z", true}, {"\u00E9", false}, {"A", true}})},
        .profile = {std::move(avatar), std::nullopt},
        .role = domain::MembershipRole::member,
        .userId = domain::UserId{kMemberId},
        .workspaceId = kMembershipWorkspace};
}

TEST(MembershipDocumentTest, WrittenMembershipsReadBack) {
    const domain::ImageAvatar image{.byteSize = 900,
                                    .height = 64,
                                    .mimeType = domain::ImageAvatarMimeType::jpeg,
                                    .objectKey = "avatars/u1/1",
                                    .version = 1,
                                    .width = 64};
    // One avatar of either known kind goes through the full membership writer. Unknown kinds have
    // their own round trip above.
    for (const MembershipAvatar& avatar :
         {MembershipAvatar{MembershipAvatar::Emoji{"\U0001F98A"}}, MembershipAvatar{image}}) {
        const domain::Membership membership = sampleMembership(avatar);

        const auto body = serializeMembershipDocument(membership);

        ASSERT_TRUE(body.has_value());
        EXPECT_EQ(body->keys(), (std::vector<std::string>{"joinedAt", "notificationSettings",
                                                          "profile", "role"}));
        const auto& settings = *body->find("notificationSettings")->getIf<FirestoreMap>();
        // The overrides come out sorted by character code, not in the order given: "A" is U+0041,
        // "z" is U+007A and the accented letter U+00E9, so it follows "z" instead of standing near
        // "e".
        EXPECT_EQ(settings.find("overrides")->getIf<FirestoreMap>()->keys(),
                  (std::vector<std::string>{"A", "z", "\u00E9"}));
        // The display name key is written although the membership has no name. Leaving it out
        // would make the body unreadable, since the reader accepts null but not a missing key.
        EXPECT_EQ(body->find("profile")->getIf<FirestoreMap>()->keys(),
                  (std::vector<std::string>{"avatar", "displayName"}));
        EXPECT_EQ(parseMembershipDocument(kMembershipWorkspace, kMemberId, *body), membership);
    }
}

TEST(MembershipDocumentTest, WriterRefusesInstantsOutsideTheTimestampRange) {
    domain::Membership early = sampleMembership(MembershipAvatar{MembershipAvatar::Emoji{"x"}});
    // One second below the lowest time a timestamp can hold, so just outside the range.
    early.joinedAt = {FirestoreTimestampValue::minimumSeconds - 1, 0};
    // Here the joining time is fine, and the instant one second too late sits inside the stored
    // copy of an unknown avatar. The writer has to check those nested values too.
    const domain::Membership farCopy = sampleMembership(MembershipAvatar{MembershipAvatar::Unknown{
        "X",
        domain::StoredDisplayMap{{"at", StoredDisplayValue{domain::Instant{
                                            FirestoreTimestampValue::maximumSeconds + 1, 0}}}}}});

    for (const domain::Membership& membership : {early, farCopy}) {
        const auto body = serializeMembershipDocument(membership);

        // Writing returns an error instead of a body with a clamped time, and both places lead to
        // the same code.
        ASSERT_FALSE(body.has_value());
        EXPECT_EQ(body.error().code, "INVALID_FIRESTORE_TIMESTAMP");
    }
}

// With no stored copy to restore, the raw kind is all that is known, so the map holds that single
// entry.
TEST(MembershipDocumentTest, UnknownAvatarWithoutCopyWritesItsKind) {
    const auto written = serializeMembershipAvatar(
        MembershipAvatar{MembershipAvatar::Unknown{"FRAME", std::nullopt}});

    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, (FirestoreValue{FirestoreMap{{"kind", text("FRAME")}}}));
}

}  // namespace
}  // namespace quorla::firestore::document_test
