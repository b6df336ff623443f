/*
 * Turns users and workspaces into stored rows and back, and pins the columns, the reasons for
 * refusal and the treatment of values the domain does not know. A user is stored as one row plus a
 * row for each workspace they can access, and a workspace as one row plus its membership rows. The
 * failure tests start from rows that belong together, change them and compare the whole error.
 * Avatars and workspace kinds get tests of their own, because an unrecognised value there is kept
 * rather than refused.
 */
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::local_db::ProjectionConverter {
namespace {

using namespace domain;
using domain::testing::membershipOf;
using domain::testing::workspaceOf;

// The same number has to stand in the parent row and its child rows: a membership or access row of
// version 2 beside a parent of version 1 is refused as mismatched.
constexpr ProjectionVersion kWorkspaceRowVersion{1};

// Builds the expected error for user rows; faults in access rows are reported under the user as
// well.
LocalProjectionConversionError userError(const char* reason) {
    return {ProjectionEntity::user, reason};
}

// Membership and avatar faults are reported under the workspace too, so this helper serves the
// tests of both.
LocalProjectionConversionError workspaceError(const char* reason) {
    return {ProjectionEntity::workspace, reason};
}

TEST(UserProjectionConverter, WritesAndReadsTheUserInAccessRowOrder) {
    // The workspaces are listed as b, a, so sorting them on the way out or back would break the
    // comparisons below.
    const User user{UserId{"u"}, std::nullopt, {WorkspaceId{"b"}, WorkspaceId{"a"}}};
    const UserProjection projection = toUserProjection(user, kWorkspaceRowVersion);
    EXPECT_EQ(projection.user, (UserProjectionRecord{"u", std::nullopt, 1}));
    // The access fields stand in the order version, user id, workspace id, while the user row
    // above ends with its version.
    EXPECT_EQ(projection.workspaceAccess,
              (std::vector<UserWorkspaceAccessRecord>{{1, "u", "b"}, {1, "u", "a"}}));
    EXPECT_EQ(fromUserProjection(projection.user, projection.workspaceAccess), user);

    // Reading 150 access rows must work, so a stored user is not held to a smaller number of
    // workspaces. The user has no personal workspace, so none of these rows has to match one.
    std::vector<UserWorkspaceAccessRecord> many;
    for (int index = 0; index < 150; ++index) {
        many.push_back({1, "u", "w" + std::to_string(index)});
    }
    EXPECT_TRUE(fromUserProjection(projection.user, many).has_value());
}

TEST(UserProjectionConverter, RefusesMismatchedOrInvalidStoredUsers) {
    // This user's personal workspace is p, which is valid only if an access row joins p. The last
    // case joins q instead and is refused for that reason.
    const UserProjectionRecord user{"u", "p", 1};
    struct Case {
        const char* name;
        UserProjectionRecord user;
        std::vector<UserWorkspaceAccessRecord> access;
        const char* reason;
    };
    // A user row of version 0 is reported as mismatched, unlike a list or task row, which gets
    // INVALID_PROJECTION_VERSION. An absent personal workspace is allowed, but an empty one is an
    // empty id. The decomposed id looks the same as the composed one and still belongs to another
    // user, because ids compare as bytes.
    const Case cases[] = {
        {"user row of version 0", {"u", std::nullopt, 0}, {}, "MISMATCHED_USER_PROJECTION"},
        {"access row of a user differing in case",
         user,
         {{1, "U", "p"}},
         "MISMATCHED_USER_PROJECTION"},
        {"access row of another version", user, {{2, "u", "p"}}, "MISMATCHED_USER_PROJECTION"},
        {"access row of the decomposed user id",
         {"u-\u00E9", "p", 1},
         {{1, "u-e\u0301", "p"}},
         "MISMATCHED_USER_PROJECTION"},
        {"empty user id", {"", std::nullopt, 1}, {}, "EMPTY_ENTITY_ID"},
        {"empty personal workspace", {"u", "", 1}, {}, "EMPTY_ENTITY_ID"},
        {"workspace twice", user, {{1, "u", "p"}, {1, "u", "p"}}, "DUPLICATE_USER_WORKSPACE"},
        {"personal workspace not joined", user, {{1, "u", "q"}}, "PERSONAL_WORKSPACE_NOT_JOINED"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(fromUserProjection(testCase.user, testCase.access),
                  std::unexpected(userError(testCase.reason)));
    }
}

// Starts from the fixture's owner, so a workspace with this single member has the owner that the
// read requires.
Membership withAvatar(MembershipAvatar avatar) {
    Membership membership = membershipOf("owner", MembershipRole::owner);
    membership.profile.avatar = std::move(avatar);
    return membership;
}

TEST(WorkspaceProjectionConverter, WritesMembershipRowsByAvatarKind) {
    Membership emoji = membershipOf("owner", MembershipRole::owner);
    // The entries are given with TASK_CREATED first, but the expected JSON below starts with
    // ASSIGNEE_ADDED: keys are sorted when written.
    emoji.notificationSettings.overrides = MembershipNotificationOverrides::fromEntries(
        {{"TASK_CREATED", true}, {"ASSIGNEE_ADDED", false}});
    // The four numbers all differ, so a width written as a height, for example, would break the
    // comparison after the round trip.
    Membership image = withAvatar(MembershipAvatar{ImageAvatar{.byteSize = 10,
                                                               .height = 20,
                                                               .mimeType = ImageAvatarMimeType::png,
                                                               .objectKey = "avatars/k",
                                                               .version = 3,
                                                               .width = 30}});
    // The fixture made this member an owner named owner, like the first one. Without a new id the
    // workspace would hold the same member twice, which the read refuses.
    image.userId = UserId{"member"};
    image.role = MembershipRole::member;
    const Workspace workspace = workspaceOf(WorkspaceKind::shared, {emoji, image});
    const WorkspaceProjection projection = toWorkspaceProjection(workspace, kWorkspaceRowVersion);
    EXPECT_EQ(projection.workspace, (WorkspaceProjectionRecord{.id = "w",
                                                               .kind = "SHARED",
                                                               .name = "Team",
                                                               .compressAttachmentImages = true,
                                                               .projectionVersion = 1}));
    ASSERT_EQ(projection.memberships.size(), 2u);
    const MembershipProjectionRecord& emojiRow = projection.memberships[0];
    EXPECT_EQ(emojiRow.avatarKind, "EMOJI");
    EXPECT_EQ(emojiRow.avatarEmoji, "\U0001F436");
    // An avatar fills only the columns of its own kind: an emoji row has none of the six image
    // values, and the image row below has no emoji.
    EXPECT_FALSE(emojiRow.avatarByteSize || emojiRow.avatarHeight || emojiRow.avatarMimeType ||
                 emojiRow.avatarObjectKey || emojiRow.avatarVersion || emojiRow.avatarWidth);
    EXPECT_EQ(emojiRow.notificationOverridesJson,
              R"({"ASSIGNEE_ADDED":false,"TASK_CREATED":true})");
    EXPECT_EQ(emojiRow.role, "OWNER");
    const MembershipProjectionRecord& imageRow = projection.memberships[1];
    EXPECT_EQ(imageRow.avatarKind, "IMAGE");
    EXPECT_EQ(imageRow.avatarMimeType, "image/png");
    EXPECT_EQ(imageRow.avatarWidth, 30);
    EXPECT_EQ(imageRow.avatarEmoji, std::nullopt);
    // Having no overrides is written as an empty object. The read refuses an empty text or null in
    // this column, so the braces are needed.
    EXPECT_EQ(imageRow.notificationOverridesJson, "{}");
    EXPECT_EQ(imageRow.role, "MEMBER");

    EXPECT_EQ(fromWorkspaceProjection(projection.workspace, projection.memberships), workspace);
}

TEST(WorkspaceProjectionConverter, WritesUnknownAvatarsFromTheirRawValues) {
    // Each raw member is judged alone, so one unusable value does not drop the others. The whole
    // double 128.0 becomes 128 and the integer 99 stays, while the string 128 and the fraction 1.5
    // leave their columns absent. The MIME type is copied although the domain has no value for it,
    // and the missing object key stays absent.
    const MembershipAvatar rawImage{MembershipAvatar::Unknown{
        "IMAGE", StoredDisplayMap{{"width", StoredDisplayValue{128.0}},
                                  {"height", StoredDisplayValue{std::string("128")}},
                                  {"byteSize", StoredDisplayValue{std::int64_t{99}}},
                                  {"version", StoredDisplayValue{1.5}},
                                  {"mimeType", StoredDisplayValue{std::string("image/gif")}}}}};
    // The row is copied out of a temporary projection. A reference would dangle once the statement
    // ends.
    const auto row =
        toWorkspaceProjection(workspaceOf(WorkspaceKind::shared, {withAvatar(rawImage)}),
                              kWorkspaceRowVersion)
            .memberships[0];
    EXPECT_EQ(row.avatarKind, "IMAGE");
    EXPECT_EQ(row.avatarWidth, 128);
    EXPECT_EQ(row.avatarHeight, std::nullopt);
    EXPECT_EQ(row.avatarByteSize, 99);
    EXPECT_EQ(row.avatarVersion, std::nullopt);
    EXPECT_EQ(row.avatarMimeType, "image/gif");
    EXPECT_EQ(row.avatarObjectKey, std::nullopt);

    // The width is a whole number that an IMAGE avatar would store, but the image columns are
    // filled only for that kind, so it stays absent.
    const MembershipAvatar other{MembershipAvatar::Unknown{
        "STICKER", StoredDisplayMap{{"width", StoredDisplayValue{std::int64_t{5}}}}}};
    const auto otherRow =
        toWorkspaceProjection(workspaceOf(WorkspaceKind::shared, {withAvatar(other)}),
                              kWorkspaceRowVersion)
            .memberships[0];
    EXPECT_EQ(otherRow.avatarKind, "STICKER");
    EXPECT_EQ(otherRow.avatarWidth, std::nullopt);
}

TEST(WorkspaceProjectionConverter, ReadsKindsExactly) {
    // rawKind is expected only where the stored text is neither PERSONAL nor SHARED. Matching is
    // exact, so personal in lower case counts as unknown, and UNKNOWN itself is kept as raw text
    // like any other name.
    struct Case {
        const char* kind;
        WorkspaceKind expected;
        std::optional<std::string> rawKind;
    };
    const Case cases[] = {{"PERSONAL", WorkspaceKind::personal, std::nullopt},
                          {"SHARED", WorkspaceKind::shared, std::nullopt},
                          {"UNKNOWN", WorkspaceKind::unknown, "UNKNOWN"},
                          {"personal", WorkspaceKind::unknown, "personal"},
                          {"TEAM", WorkspaceKind::unknown, "TEAM"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.kind);
        auto projection = toWorkspaceProjection(
            workspaceOf(WorkspaceKind::shared, {membershipOf("owner", MembershipRole::owner)}),
            kWorkspaceRowVersion);
        projection.workspace.kind = testCase.kind;
        const auto workspace =
            fromWorkspaceProjection(projection.workspace, projection.memberships);
        ASSERT_TRUE(workspace.has_value());
        EXPECT_EQ(workspace->kind, testCase.expected);
        EXPECT_EQ(workspace->rawKind, testCase.rawKind);
        // Writing uses the raw text for an unknown kind, so a value such as TEAM survives a read
        // and a write unchanged.
        EXPECT_EQ(toWorkspaceProjection(*workspace, kWorkspaceRowVersion).workspace.kind,
                  testCase.kind);
    }
}

TEST(WorkspaceProjectionConverter, ReadsAvatarRowsByKind) {
    // Changes the fixture owner's row, which starts with an emoji avatar, and returns only the
    // avatar or the error of the read. The return type is spelled out because the two return
    // statements have different types, from which a lambda could not deduce one.
    const auto avatarOf = [](const std::function<void(MembershipProjectionRecord&)>& change)
        -> ConversionResult<MembershipAvatar> {
        auto projection = toWorkspaceProjection(
            workspaceOf(WorkspaceKind::shared, {membershipOf("owner", MembershipRole::owner)}),
            kWorkspaceRowVersion);
        change(projection.memberships[0]);
        auto workspace = fromWorkspaceProjection(projection.workspace, projection.memberships);
        if (!workspace) {
            return std::unexpected(workspace.error());
        }
        return workspace->memberships[0].profile.avatar;
    };
    // Makes a complete image row: all six image columns are set and the emoji is removed. Its MIME
    // type is one that the domain does not turn into an image avatar.
    const auto imageFields = [](MembershipProjectionRecord& row) {
        row.avatarKind = "IMAGE";
        row.avatarEmoji.reset();
        row.avatarByteSize = 10;
        row.avatarHeight = 20;
        row.avatarMimeType = "image/gif";
        row.avatarObjectKey = "k";
        row.avatarVersion = 1;
        row.avatarWidth = 30;
    };
    const auto gif = avatarOf(imageFields);
    ASSERT_TRUE(gif.has_value());
    // std::get throws if the avatar holds another alternative, so this line also checks that the
    // row was read as unknown and not as an image.
    EXPECT_EQ(std::get<MembershipAvatar::Unknown>(gif->value).rawKind, "IMAGE");
    // The image columns are kept as a raw value. The IMAGE row without any image columns further
    // down gives no raw value instead.
    EXPECT_TRUE(std::get<MembershipAvatar::Unknown>(gif->value).rawValue.has_value());

    // A width of 0 is refused even though the MIME type is not recognised, so keeping an avatar as
    // unknown does not skip the check of its dimensions.
    EXPECT_EQ(avatarOf([&](MembershipProjectionRecord& row) {
                  imageFields(row);
                  row.avatarWidth = 0;
              }),
              std::unexpected(workspaceError("INVALID_IMAGE_AVATAR_DIMENSIONS")));
    // One image column without the other five is an error. The emoji left over from the fixture is
    // not what causes it, as the IMAGE case with no image columns shows.
    EXPECT_EQ(avatarOf([](MembershipProjectionRecord& row) {
                  row.avatarKind = "IMAGE";
                  row.avatarObjectKey = "k";
              }),
              std::unexpected(workspaceError("INVALID_MEMBERSHIP_AVATAR_PROJECTION")));
    EXPECT_EQ(avatarOf([](MembershipProjectionRecord& row) { row.avatarEmoji.reset(); }),
              std::unexpected(workspaceError("INVALID_MEMBERSHIP_AVATAR_PROJECTION")));
    // With none of the image columns set, IMAGE is read as an unknown avatar rather than refused,
    // and the emoji still in the row is ignored.
    EXPECT_EQ(avatarOf([](MembershipProjectionRecord& row) { row.avatarKind = "IMAGE"; }),
              (MembershipAvatar{MembershipAvatar::Unknown{"IMAGE", std::nullopt}}));
    // For a kind that is not known, the image columns are not looked at: the width is dropped and
    // only the name of the kind is kept.
    EXPECT_EQ(avatarOf([](MembershipProjectionRecord& row) {
                  row.avatarKind = "STICKER";
                  row.avatarWidth = 3;
              }),
              (MembershipAvatar{MembershipAvatar::Unknown{"STICKER", std::nullopt}}));
}

TEST(WorkspaceProjectionConverter, RefusesMismatchedOrInvalidStoredWorkspaces) {
    using Change = std::function<void(WorkspaceProjection&)>;
    // The change receives the whole projection, so a case can alter the workspace row, one
    // membership or the list itself.
    struct Case {
        const char* name;
        Change change;
        const char* reason;
    };
    const Case cases[] = {
        {"workspace row of version 0", [](auto& p) { p.workspace.projectionVersion = 0; },
         "MISMATCHED_WORKSPACE_PROJECTION"},
        {"membership of version 2 before other faults",
         [](auto& p) {
             // Two faults at once: the version mismatch must be reported before the lower-case
             // role, which alone would give UNKNOWN_MEMBERSHIP_ROLE.
             p.memberships[0].projectionVersion = 2;
             p.memberships[0].role = "owner";
         },
         "MISMATCHED_WORKSPACE_PROJECTION"},
        {"membership of another workspace", [](auto& p) { p.memberships[0].workspaceId = "x"; },
         "MISMATCHED_WORKSPACE_PROJECTION"},
        {"membership of the decomposed workspace id",
         [](auto& p) {
             // The workspace and all memberships first move to the composed id, then one
             // membership gets the decomposed form. Without the first step the ids would differ in
             // more than spelling.
             p.workspace.id = "w-\u00E9";
             for (auto& membership : p.memberships) {
                 membership.workspaceId = "w-\u00E9";
             }
             p.memberships[0].workspaceId = "w-e\u0301";
         },
         "MISMATCHED_WORKSPACE_PROJECTION"},
        {"lower-case role before an empty user id",
         [](auto& p) {
             // The role is checked before the user id, so the empty id set next must not be the
             // fault reported.
             p.memberships[0].role = "owner";
             p.memberships[0].userId = "";
         },
         "UNKNOWN_MEMBERSHIP_ROLE"},
        {"empty user id", [](auto& p) { p.memberships[0].userId = ""; }, "EMPTY_ENTITY_ID"},
        {"nanoseconds out of range",
         [](auto& p) { p.memberships[0].joinedAtNanoseconds = 1000000000; },
         "INVALID_INSTANT_NANOSECONDS"},
        {"overrides as an array",
         [](auto& p) { p.memberships[0].notificationOverridesJson = "[]"; },
         "INVALID_NOTIFICATION_OVERRIDES_PROJECTION"},
        {"overrides null", [](auto& p) { p.memberships[0].notificationOverridesJson = "null"; },
         "INVALID_NOTIFICATION_OVERRIDES_PROJECTION"},
        {"overrides empty text", [](auto& p) { p.memberships[0].notificationOverridesJson = ""; },
         "INVALID_NOTIFICATION_OVERRIDES_PROJECTION"},
        {"override as a number",
         [](auto& p) { p.memberships[0].notificationOverridesJson = R"({"A":1})"; },
         "INVALID_NOTIFICATION_OVERRIDES_PROJECTION"},
        {"override as a string",
         [](auto& p) { p.memberships[0].notificationOverridesJson = R"({"A":"true"})"; },
         "INVALID_NOTIFICATION_OVERRIDES_PROJECTION"},
        {"no owner", [](auto& p) { p.memberships.clear(); }, "WORKSPACE_REQUIRES_OWNER"},
        {"personal without owner",
         [](auto& p) {
             // Without members, a personal workspace gets a reason of its own, while the shared
             // one in the case before reports WORKSPACE_REQUIRES_OWNER.
             p.workspace.kind = "PERSONAL";
             p.memberships.clear();
         },
         "PERSONAL_WORKSPACE_REQUIRES_SINGLE_OWNER"},
        {"a member twice", [](auto& p) { p.memberships.push_back(p.memberships[0]); },
         "DUPLICATE_WORKSPACE_MEMBERSHIP"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The projection is built anew for each case, with one valid owner, so the change that
        // follows is the only source of the error.
        auto projection = toWorkspaceProjection(
            workspaceOf(WorkspaceKind::shared, {membershipOf("owner", MembershipRole::owner)}),
            kWorkspaceRowVersion);
        testCase.change(projection);
        EXPECT_EQ(fromWorkspaceProjection(projection.workspace, projection.memberships),
                  std::unexpected(workspaceError(testCase.reason)));
    }
}

TEST(WorkspaceProjectionConverter, ReadsOverridesInAnyMemberOrder) {
    auto projection = toWorkspaceProjection(
        workspaceOf(WorkspaceKind::shared, {membershipOf("owner", MembershipRole::owner)}),
        kWorkspaceRowVersion);
    // The members stand in the opposite order to the one the writer produces, so the read must not
    // rely on sorted keys.
    projection.memberships[0].notificationOverridesJson =
        R"({"TASK_CREATED":true,"ASSIGNEE_ADDED":false})";
    const auto workspace = fromWorkspaceProjection(projection.workspace, projection.memberships);
    ASSERT_TRUE(workspace.has_value());
    const auto& overrides = workspace->memberships[0].notificationSettings.overrides;
    EXPECT_EQ(overrides.find("TASK_CREATED"), true);
    EXPECT_EQ(overrides.find("ASSIGNEE_ADDED"), false);
}

}  // namespace
}  // namespace quorla::local_db::ProjectionConverter
