/*
 * Exercises the sharing operations on workspaces: checking invitation tokens, creating a shared
 * workspace, issuing and accepting an invitation, updating a member's profile and removing a
 * member. Small builders return an input that succeeds, and each case changes just what it needs.
 * Expected refusals come back as codes, read with codeOf, whereas results that break a workspace
 * or user rule are thrown as WorkspaceSharingInvariantError and read with thrownCase. Rows with
 * two problems fix the order of the checks. The closing tests cover the code vocabularies and the
 * JSON forms of the inputs and results.
 */
#include "Domain/Workspace/WorkspaceSharingLogic.h"

#include <gtest/gtest.h>

#include <limits>

#include "Domain/Core/Json.h"
#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/FieldVariations.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using testing::codeOf;

// 42 alphabet characters, all kinds of them, followed by the final digit.
const std::string kBody = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef0123456789";

// Token and digest share one format but have separate refusal codes, so each text goes through
// both functions.
TEST(WorkspaceSharingLogicTest, TokenAndDigestAcceptExactlyCanonicalBase64UrlOf32Bytes) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // 32 bytes are 256 bits, while 43 characters carry 43 * 6 = 258, so the last two bits must be
    // zero. A (0), w (48) and 8 (60) are multiples of four and pass; B (1) is not. The two rows
    // with U+00E9, which takes two bytes, reach 43 once in bytes (2 + 40 + 1) and once in
    // characters (1 + 41 + 1), so neither way of counting lets the letter through.
    const Case cases[] = {
        {"ends in A", kBody + "A", true},
        {"ends in 8", kBody + "8", true},
        {"URL-safe characters", "-_" + kBody.substr(2) + "w", true},
        {"ends in B", kBody + "B", false},
        {"42 characters", kBody, false},
        {"44 characters", kBody + "AA", false},
        {"padding", kBody.substr(1) + "A=", false},
        {"plus", "+" + kBody.substr(1) + "A", false},
        {"slash", kBody.substr(1) + "/A", false},
        {"space", " " + kBody.substr(1) + "A", false},
        {"non-ASCII letter in 43 bytes", "\u00E9" + kBody.substr(2) + "A", false},
        {"non-ASCII letter in 43 characters", "\u00E9" + kBody.substr(1) + "A", false},
        {"NUL byte", std::string(1, '\0') + kBody.substr(1) + "A", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto token = WorkspaceSharingLogic::createInvitationToken(c.text);
        const auto digest = WorkspaceSharingLogic::createInvitationTokenDigest(c.text);
        if (c.valid) {
            // An accepted text is kept exactly as given.
            EXPECT_EQ(token, InvitationToken{c.text});
            EXPECT_EQ(digest, InvitationTokenDigest{c.text});
        } else {
            EXPECT_EQ(token, std::unexpected(DomainError{"INVALID_INVITATION_TOKEN"}));
            EXPECT_EQ(digest, std::unexpected(DomainError{"INVALID_INVITATION_TOKEN_DIGEST"}));
        }
    }
}

}  // namespace
}  // namespace quorla::domain

namespace quorla::domain {
namespace {

using testing::membershipOf;
using testing::ownerAndMembers;
using InvariantCase = WorkspaceSharingInvariantError::Case;
using OrderedJson = nlohmann::ordered_json;

// Has a display name, which the operations require of an owner or a joining member.
const MembershipProfile kNamedProfile{MembershipAvatar{MembershipAvatar::Emoji{"\U0001F98A"}},
                                      "Joiner"};
// Same avatar as above and no name, so a PROFILE_REQUIRED refusal can only come from the absent
// name.
const MembershipProfile kUnnamedProfile{MembershipAvatar{MembershipAvatar::Emoji{"\U0001F98A"}},
                                        std::nullopt};

// Gives other0, other1 and so on: distinct from one another and never "w" or "new", the workspaces
// under test. A long list therefore reaches the limit check without tripping the duplicate check
// first.
std::vector<WorkspaceId> otherWorkspaceIds(int count) {
    std::vector<WorkspaceId> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(WorkspaceId{"other" + std::to_string(i)});
    }
    return ids;
}

// Separates thrown invariant errors from ordinary refusals: an operation that returns, even with a
// refusal, gives nullopt. Exceptions of other types are not caught here and fail the test.
template <class Operation>
std::optional<InvariantCase> thrownCase(Operation operation) {
    try {
        (void)operation();
    } catch (const WorkspaceSharingInvariantError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// The argument counts plain members only, so the workspace has one membership more: 6 gives seven,
// and 7 gives the full eight.
Workspace sharedWorkspace(int plainMembers) {
    return testing::workspaceOf(WorkspaceKind::shared, ownerAndMembers(plainMembers));
}

// ---- createSharedWorkspace

CreateSharedWorkspaceInput createInput() {
    // A valid starting point with a name that needs normalising, a named profile and a user
    // already in two other workspaces.
    return CreateSharedWorkspaceInput{
        .createdAt = Instant{500, 7},
        .name = "Team\r\n\nA",
        .ownerProfile = kNamedProfile,
        .user = User{UserId{"creator"}, std::nullopt, otherWorkspaceIds(2)},
        .workspaceId = WorkspaceId{"new"}};
}

TEST(WorkspaceSharingLogicTest, CreatesSharedWorkspaceWithCreatorAsSoleOwner) {
    const auto created = WorkspaceSharingLogic::createSharedWorkspace(createInput());

    ASSERT_TRUE(created);
    // The creation instant becomes the owner's joinedAt, the line breaks in the name collapse to
    // one space, notification settings take their defaults and image compression is on.
    EXPECT_EQ(created->workspace,
              makeWorkspace(WorkspaceId{"new"}, WorkspaceKind::shared,
                            {Membership{.joinedAt = Instant{500, 7},
                                        .notificationSettings = MembershipNotificationSettings{},
                                        .profile = kNamedProfile,
                                        .role = MembershipRole::owner,
                                        .userId = UserId{"creator"},
                                        .workspaceId = WorkspaceId{"new"}}},
                            "Team A", true));
    // The new id is appended after the user's two existing ones, hence three in total.
    EXPECT_EQ(created->user.workspaceIds.back(), WorkspaceId{"new"});
    EXPECT_EQ(created->user.workspaceIds.size(), 3u);
}

TEST(WorkspaceSharingLogicTest, CreateSharedWorkspaceRefusesInStepOrder) {
    // Starts from a fresh input on each call, so a change made for one row cannot leak into the
    // next.
    const auto with = [](auto change) {
        CreateSharedWorkspaceInput input = createInput();
        change(input);
        return input;
    };
    struct Case {
        const char* name;
        CreateSharedWorkspaceInput input;
        std::optional<std::string> code;
    };
    // The first row breaks both name and profile and expects the name code, so the name is checked
    // first. At most 100 workspaces per user are allowed, counting the new one: 99 listed ids
    // succeed, 100 are refused. The last row repeats other0, which has nothing to do with the new
    // workspace, and is still refused as a duplicate because the whole list is checked.
    const Case cases[] = {
        {"empty name before profile", with([](auto& i) {
             i.name = "";
             i.ownerProfile.reset();
         }),
         "WORKSPACE_NAME_REQUIRED"},
        {"name too long", with([](auto& i) { i.name = std::string(51, 'x'); }),
         "WORKSPACE_NAME_TOO_LONG"},
        {"no profile", with([](auto& i) { i.ownerProfile.reset(); }), "PROFILE_REQUIRED"},
        {"profile without name", with([](auto& i) { i.ownerProfile = kUnnamedProfile; }),
         "PROFILE_REQUIRED"},
        {"already listed", with([](auto& i) { i.user.workspaceIds.push_back(WorkspaceId{"new"}); }),
         "DUPLICATE_MEMBERSHIP"},
        {"100 workspaces", with([](auto& i) { i.user.workspaceIds = otherWorkspaceIds(100); }),
         "USER_WORKSPACE_LIMIT_EXCEEDED"},
        {"99 workspaces", with([](auto& i) { i.user.workspaceIds = otherWorkspaceIds(99); }),
         std::nullopt},
        {"stored duplicate in user list",
         with([](auto& i) { i.user.workspaceIds.push_back(WorkspaceId{"other0"}); }),
         "DUPLICATE_MEMBERSHIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(WorkspaceSharingLogic::createSharedWorkspace(c.input)), c.code);
    }
}

// ---- createWorkspaceInvitation

CreateWorkspaceInvitationInput invitationInput(Workspace workspace) {
    // The issuer's id matches the owner that ownerAndMembers puts first, so the owner check passes
    // unless a case changes the memberships. The issuer has no personal workspace by default.
    return CreateWorkspaceInvitationInput{
        .createdAt = Instant{1000, 250},
        .issuer = User{UserId{"owner"}, std::nullopt, {WorkspaceId{"w"}}},
        .tokenDigest = InvitationTokenDigest{"digest"},
        .workspace = std::move(workspace)};
}

TEST(WorkspaceSharingLogicTest, IssuesInvitationValidForThreeDays) {
    // Seven memberships leave one free place, the fullest workspace for which an invitation can
    // still be issued.
    const auto created =
        WorkspaceSharingLogic::createWorkspaceInvitation(invitationInput(sharedWorkspace(6)));

    ASSERT_TRUE(created);
    // Three days are 3 * 86400 = 259200 seconds, so 1000 becomes 260200; the nanoseconds carry
    // over unchanged.
    EXPECT_EQ(created->invitation,
              (PendingInvitation{.createdAt = Instant{1000, 250},
                                 .expiresAt = Instant{260200, 250},
                                 .issuerUserId = UserId{"owner"},
                                 .tokenDigest = InvitationTokenDigest{"digest"},
                                 .workspaceId = WorkspaceId{"w"}}));
    // Issuing changes neither an already shared workspace nor its issuer.
    EXPECT_EQ(created->workspace, sharedWorkspace(6));
    EXPECT_EQ(created->user, invitationInput(sharedWorkspace(6)).issuer);
}

TEST(WorkspaceSharingLogicTest, InvitationIssueRefusesInStepOrder) {
    auto unnamedOwner = sharedWorkspace(1);
    // Index 0 is the owner, who is also the issuer.
    unnamedOwner.memberships[0].profile.displayName.reset();
    auto memberIssuer = sharedWorkspace(1);
    // The two roles trade places: the workspace still has an owner, but the issuer is no longer
    // the one.
    memberIssuer.memberships[0].role = MembershipRole::member;
    memberIssuer.memberships[1].role = MembershipRole::owner;
    // Full and with an unnamed owner, to show that the profile is looked at before the room left.
    auto fullWithUnnamedOwner = sharedWorkspace(7);
    fullWithUnnamedOwner.memberships[0].profile.displayName.reset();
    struct Case {
        const char* name;
        Workspace workspace;
        std::optional<std::string> code;
    };
    // Eight memberships refuse the invitation already at issue, not only at acceptance. An issuer
    // who has no membership gets the same code as one who is a plain member.
    const Case cases[] = {
        {"seven memberships", sharedWorkspace(6), std::nullopt},
        {"eight memberships", sharedWorkspace(7), "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED"},
        {"issuer is a plain member", memberIssuer, "OWNER_REQUIRED"},
        {"issuer without membership",
         testing::workspaceOf(WorkspaceKind::shared, {membershipOf("x", MembershipRole::owner)}),
         "OWNER_REQUIRED"},
        {"no memberships", testing::workspaceOf(WorkspaceKind::shared, {}), "OWNER_REQUIRED"},
        {"owner without display name", unnamedOwner, "PROFILE_REQUIRED"},
        {"profile before room", fullWithUnnamedOwner, "PROFILE_REQUIRED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            codeOf(WorkspaceSharingLogic::createWorkspaceInvitation(invitationInput(c.workspace))),
            c.code);
    }
}

TEST(WorkspaceSharingLogicTest, ExpiryMustFitTheInstantRange) {
    auto input = invitationInput(sharedWorkspace(0));
    // The latest creation instant that works: 9007199254481791 + 259200 = 9007199254740991, which
    // is 2^53 - 1, with the largest valid nanosecond part.
    input.createdAt = Instant{9007199254481791, 999999999};

    const auto created = WorkspaceSharingLogic::createWorkspaceInvitation(input);

    ASSERT_TRUE(created);
    EXPECT_EQ(created->invitation.expiresAt, (Instant{9007199254740991, 999999999}));
    // One second past that limit, a nanosecond part just below and just above its range of 0 to
    // 999999999, and the largest 64-bit number, where adding 259200 directly would overflow. The
    // addition therefore needs a range check before it is made.
    for (const Instant createdAt :
         {Instant{9007199254481792, 0}, Instant{1000, -1}, Instant{1000, 1000000000},
          Instant{std::numeric_limits<std::int64_t>::max(), 0}}) {
        SCOPED_TRACE(createdAt.seconds);
        input.createdAt = createdAt;
        // Reported by throwing, not as a refusal code.
        EXPECT_EQ(
            thrownCase([&] { return WorkspaceSharingLogic::createWorkspaceInvitation(input); }),
            InvariantCase::invitationExpirationOverflow);
    }
}

TEST(WorkspaceSharingLogicTest, IssuingForAPersonalWorkspaceMakesItShared) {
    const Workspace personal = testing::workspaceOf(WorkspaceKind::personal, ownerAndMembers(0));
    auto ownPersonal = invitationInput(personal);
    // The issuer's personal workspace is the one being shared, so the conversion also has to touch
    // the user.
    ownPersonal.issuer.personalWorkspaceId = WorkspaceId{"w"};
    // The same personal workspace, but the issuer does not refer to it as personal, so the user
    // should come back as given.
    const auto otherPersonal = invitationInput(personal);
    Workspace unknown = testing::workspaceOf(WorkspaceKind::unknown, ownerAndMembers(0));
    // Must be gone after the conversion, since the expected shared workspace has no raw kind.
    unknown.rawKind = "TEAM";

    const auto own = WorkspaceSharingLogic::createWorkspaceInvitation(ownPersonal);
    const auto other = WorkspaceSharingLogic::createWorkspaceInvitation(otherPersonal);
    const auto fromUnknown =
        WorkspaceSharingLogic::createWorkspaceInvitation(invitationInput(unknown));

    const Workspace converted = testing::workspaceOf(WorkspaceKind::shared, ownerAndMembers(0));
    // Stops here if one of the three was refused, because the checks below read their values.
    ASSERT_TRUE(own && other && fromUnknown);
    EXPECT_EQ(own->workspace, converted);
    // The personal reference is cleared, while the id stays in the list: the user still belongs to
    // the workspace.
    EXPECT_EQ(own->user, (User{UserId{"owner"}, std::nullopt, {WorkspaceId{"w"}}}));
    EXPECT_EQ(other->workspace, converted);
    EXPECT_EQ(other->user, otherPersonal.issuer);
    EXPECT_EQ(fromUnknown->workspace, converted);
}

TEST(WorkspaceSharingLogicTest, InvitationIssueThrowsWhenConvertedValuesBreakTheirRules) {
    // An empty name may be stored, but converting to shared builds the workspace under the rules
    // for new data, which require a name.
    auto badName =
        invitationInput(testing::workspaceOf(WorkspaceKind::personal, ownerAndMembers(0), ""));
    auto duplicateIds =
        invitationInput(testing::workspaceOf(WorkspaceKind::personal, ownerAndMembers(0)));
    // Listing "w" twice breaks the user's own rules, and the personal reference to "w" makes the
    // operation build a changed user, where this comes to light.
    duplicateIds.issuer =
        User{UserId{"owner"}, WorkspaceId{"w"}, {WorkspaceId{"w"}, WorkspaceId{"w"}}};
    // A shared workspace is used as it is, so a stored name outside today's rules passes.
    const auto sharedBadName =
        invitationInput(testing::workspaceOf(WorkspaceKind::shared, ownerAndMembers(0), ""));

    // The workspace conversion and the clearing of the user's reference have separate cases, so
    // the error tells which step failed.
    EXPECT_EQ(thrownCase([&] { return WorkspaceSharingLogic::createWorkspaceInvitation(badName); }),
              InvariantCase::invalidPersonalWorkspaceConversion);
    EXPECT_EQ(
        thrownCase([&] { return WorkspaceSharingLogic::createWorkspaceInvitation(duplicateIds); }),
        InvariantCase::invalidPersonalWorkspaceReferenceClear);
    // The same empty name that failed above passes here, as no conversion takes place.
    EXPECT_TRUE(WorkspaceSharingLogic::createWorkspaceInvitation(sharedBadName));
}

// ---- acceptWorkspaceInvitation

const PendingInvitation kPending{.createdAt = Instant{1000, 0},
                                 .expiresAt = Instant{260200, 500},
                                 .issuerUserId = UserId{"owner"},
                                 .tokenDigest = InvitationTokenDigest{"digest"},
                                 .workspaceId = WorkspaceId{"w"}};

// Accepted at 499 nanoseconds against an expiry at 500 in the same second, so the default input is
// valid by a single nanosecond. The joiner is in one other workspace and not in this one.
AcceptWorkspaceInvitationInput acceptInput(Workspace workspace) {
    return AcceptWorkspaceInvitationInput{
        .acceptedAt = Instant{260200, 499},
        .invitation = Invitation{kPending},
        .member = User{UserId{"joiner"}, std::nullopt, otherWorkspaceIds(1)},
        .memberProfile = kNamedProfile,
        .workspace = std::move(workspace)};
}

TEST(WorkspaceSharingLogicTest, AcceptanceAddsTheMemberLast) {
    // The new member takes the eighth and last place.
    const auto accepted =
        WorkspaceSharingLogic::acceptWorkspaceInvitation(acceptInput(sharedWorkspace(6)));

    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->invitation,
              makeAcceptedInvitation(Instant{260200, 499}, UserId{"joiner"}, kPending));
    // An assertion, so that back() below is read only when the list has the expected length.
    ASSERT_EQ(accepted->workspace.memberships.size(), 8u);
    // The acceptance instant becomes joinedAt, and the joiner is a plain member with default
    // notification settings.
    EXPECT_EQ(accepted->workspace.memberships.back(),
              (Membership{.joinedAt = Instant{260200, 499},
                          .notificationSettings = MembershipNotificationSettings{},
                          .profile = kNamedProfile,
                          .role = MembershipRole::member,
                          .userId = UserId{"joiner"},
                          .workspaceId = WorkspaceId{"w"}}));
    // The workspace id goes to the end of the user's list, matching the new membership at the end
    // of the workspace.
    EXPECT_EQ(accepted->user.workspaceIds,
              (std::vector<WorkspaceId>{WorkspaceId{"other0"}, WorkspaceId{"w"}}));
}

TEST(WorkspaceSharingLogicTest, AcceptanceRefusesInStepOrder) {
    // Copies a valid input for a workspace with an owner and m0, then applies one row's change.
    const auto with = [](auto change) {
        AcceptWorkspaceInvitationInput input = acceptInput(sharedWorkspace(1));
        change(input);
        return input;
    };
    // Both used and meant for another workspace. Only the mismatch may be reported, which shows
    // that the workspace is compared before the state of the invitation.
    const auto acceptedElsewhere = [] {
        PendingInvitation other = kPending;
        other.workspaceId = WorkspaceId{"elsewhere"};
        return Invitation{makeAcceptedInvitation(Instant{1, 0}, UserId{"x"}, other)};
    }();
    struct Case {
        const char* name;
        AcceptWorkspaceInvitationInput input;
        std::optional<std::string> code;
    };
    // Expiry is exclusive: accepting at exactly expiresAt is already too late. The second expiry
    // row also lacks a profile, so expiry has to be checked first. A duplicate is found from
    // either side, through the user's list or, when the joiner's id becomes m0, through the
    // memberships. As on creation, 99 listed workspaces leave room for one more and 100 do not,
    // and a repeated id unrelated to the invitation counts as a duplicate.
    const Case cases[] = {
        {"accepted invitation of another workspace",
         with([&](auto& i) { i.invitation = acceptedElsewhere; }), "INVITATION_NOT_FOUND"},
        {"already used", with([](auto& i) {
             i.invitation =
                 Invitation{makeAcceptedInvitation(Instant{1, 0}, UserId{"x"}, kPending)};
         }),
         "INVITATION_ALREADY_USED"},
        {"exactly at expiry", with([](auto& i) { i.acceptedAt = kPending.expiresAt; }),
         "INVITATION_EXPIRED"},
        {"expired before profile check", with([](auto& i) {
             i.acceptedAt = Instant{260201, 0};
             i.memberProfile.reset();
         }),
         "INVITATION_EXPIRED"},
        {"no profile", with([](auto& i) { i.memberProfile.reset(); }), "PROFILE_REQUIRED"},
        {"profile without name", with([](auto& i) { i.memberProfile = kUnnamedProfile; }),
         "PROFILE_REQUIRED"},
        {"listed by the user",
         with([](auto& i) { i.member.workspaceIds.push_back(WorkspaceId{"w"}); }),
         "DUPLICATE_MEMBERSHIP"},
        {"listed by the workspace", with([](auto& i) { i.member.id = UserId{"m0"}; }),
         "DUPLICATE_MEMBERSHIP"},
        {"eight memberships", with([](auto& i) { i.workspace = sharedWorkspace(7); }),
         "WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED"},
        {"100 workspaces", with([](auto& i) { i.member.workspaceIds = otherWorkspaceIds(100); }),
         "USER_WORKSPACE_LIMIT_EXCEEDED"},
        {"99 workspaces", with([](auto& i) { i.member.workspaceIds = otherWorkspaceIds(99); }),
         std::nullopt},
        {"user list with a stored duplicate",
         with([](auto& i) { i.member.workspaceIds.push_back(WorkspaceId{"other0"}); }),
         "DUPLICATE_MEMBERSHIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(WorkspaceSharingLogic::acceptWorkspaceInvitation(c.input)), c.code);
    }
}

TEST(WorkspaceSharingLogicTest, AcceptingIntoANonSharedWorkspaceThrows) {
    // A personal workspace allows a single owner and nobody else, and an unknown kind is not valid
    // for new data, so adding a member to either produces a workspace that createWorkspace would
    // refuse. That surfaces as an exception, not as a refusal.
    for (const WorkspaceKind kind : {WorkspaceKind::personal, WorkspaceKind::unknown}) {
        SCOPED_TRACE(toRawValue(kind));
        const auto input = acceptInput(testing::workspaceOf(kind, ownerAndMembers(0)));
        EXPECT_EQ(
            thrownCase([&] { return WorkspaceSharingLogic::acceptWorkspaceInvitation(input); }),
            InvariantCase::invalidMembershipAddition);
    }
}

// ---- updateWorkspaceMembershipProfile and removeWorkspaceMember

TEST(WorkspaceSharingLogicTest, ProfileUpdateKeepsEverythingButTheProfile) {
    Workspace workspace = sharedWorkspace(2);
    // Values that differ from the defaults, so an update that rebuilt the membership from scratch
    // would lose them and be noticed.
    workspace.memberships[1].notificationSettings.muted = true;
    workspace.memberships[1].joinedAt = Instant{42, 1};

    const auto updated = WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
        UpdateWorkspaceMembershipProfileInput{kNamedProfile, UserId{"m0"}, workspace});

    // Copies the input and changes just the one profile, so the comparison also covers the other
    // memberships, their order and the workspace fields.
    Workspace expected = workspace;
    expected.memberships[1].profile = kNamedProfile;
    EXPECT_EQ(updated, expected);
    // Unknown user and unnamed profile together: the membership is looked up before the profile is
    // checked.
    EXPECT_EQ(
        codeOf(WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
            UpdateWorkspaceMembershipProfileInput{kUnnamedProfile, UserId{"nobody"}, workspace})),
        "MEMBERSHIP_NOT_FOUND");
    EXPECT_EQ(codeOf(WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
                  UpdateWorkspaceMembershipProfileInput{kUnnamedProfile, UserId{"m0"}, workspace})),
              "PROFILE_REQUIRED");
    // The updated workspace is checked as new data, so an empty stored name that was tolerated
    // until now makes the update throw.
    workspace.name = "";
    EXPECT_EQ(
        thrownCase([&] {
            return WorkspaceSharingLogic::updateWorkspaceMembershipProfile(
                UpdateWorkspaceMembershipProfileInput{kNamedProfile, UserId{"m0"}, workspace});
        }),
        InvariantCase::invalidProfileUpdate);
}

TEST(WorkspaceSharingLogicTest, OnlyOwnersRemoveAndOnlyNonOwnersAreRemoved) {
    Workspace workspace = sharedWorkspace(3);
    // A second owner allows a test that one owner cannot remove another, besides the one where the
    // owner names themselves.
    workspace.memberships.push_back(membershipOf("co", MembershipRole::owner));
    // Captures the workspace by reference, so the change of kind further down applies to the last
    // call.
    const auto remove = [&](const char* actor, const char* member) {
        return WorkspaceSharingLogic::removeWorkspaceMember(
            RemoveWorkspaceMemberInput{UserId{actor}, UserId{member}, workspace});
    };

    const auto removed = remove("owner", "m1");

    ASSERT_TRUE(removed);
    std::vector<std::string> remaining;
    for (const auto& membership : removed->memberships) {
        remaining.push_back(membership.userId.value);
    }
    // Removal closes the gap and keeps the order of the others.
    EXPECT_EQ(remaining, (std::vector<std::string>{"owner", "m0", "m2", "co"}));
    // Only the actor's role matters here: a plain member and a stranger get the same code.
    EXPECT_EQ(codeOf(remove("m0", "m1")), "OWNER_REQUIRED");
    EXPECT_EQ(codeOf(remove("nobody", "m1")), "OWNER_REQUIRED");
    // Owners stay even when another owner remains, so having a co-owner makes no difference.
    EXPECT_EQ(codeOf(remove("owner", "owner")), "OWNER_CANNOT_BE_REMOVED");
    EXPECT_EQ(codeOf(remove("owner", "co")), "OWNER_CANNOT_BE_REMOVED");
    EXPECT_EQ(codeOf(remove("owner", "nobody")), "MEMBERSHIP_NOT_FOUND");
    // All earlier calls used a shared workspace. With an unknown kind the remaining workspace no
    // longer passes the rules for new data, so an otherwise valid removal throws.
    workspace.kind = WorkspaceKind::unknown;
    EXPECT_EQ(thrownCase([&] { return remove("owner", "m1"); }),
              InvariantCase::invalidMemberRemoval);
}

// ---- vocabulary and coded forms

TEST(WorkspaceSharingLogicTest, RefusalAndInvariantVocabulariesRoundTrip) {
    // The published list of codes must have as many entries as the enumeration, so adding a code
    // to one of them alone fails here.
    ASSERT_EQ(WorkspaceSharingLogic::workspaceSharingRejectionCodes.size(),
              kAllWorkspaceSharingRejectionCodes.size());
    for (const auto code : kAllWorkspaceSharingRejectionCodes) {
        // Goes from enumerator to text and back; two enumerators sharing one text could not both
        // return to themselves.
        EXPECT_EQ(fromRawValue<WorkspaceSharingRejectionCode>(toRawValue(code)), code);
    }
    EXPECT_EQ(toRawValue(WorkspaceSharingRejectionCode::invitationAlreadyUsed),
              "INVITATION_ALREADY_USED");
    // Updates and removals do return this code, but it is not part of this vocabulary, so reading
    // it gives no value.
    EXPECT_EQ(fromRawValue<WorkspaceSharingRejectionCode>("MEMBERSHIP_NOT_FOUND"), std::nullopt);
    for (const auto errorCase : kAllWorkspaceSharingInvariantErrorCases) {
        EXPECT_EQ(fromRawValue<InvariantCase>(toRawValue(errorCase)), errorCase);
    }
    // Fixes the exact message, so rewording it needs a change here too.
    EXPECT_STREQ(WorkspaceSharingInvariantError(InvariantCase::invitationExpirationOverflow).what(),
                 "Invitation expiration must fit in the Instant contract.");
}

TEST(WorkspaceSharingValuesTest, AbsentProfilesAreLeftOutAndReadMissingOrNull) {
    CreateSharedWorkspaceInput create = createInput();
    // Only the creation input loses its profile; the acceptance input keeps one and covers the
    // round trip with a profile present.
    create.ownerProfile.reset();
    AcceptWorkspaceInvitationInput accept = acceptInput(sharedWorkspace(1));

    const OrderedJson createJson = create;
    const OrderedJson acceptJson = accept;

    EXPECT_FALSE(createJson.contains("ownerProfile"));
    EXPECT_EQ(createJson.get<CreateSharedWorkspaceInput>(), create);
    OrderedJson withNull = createJson;
    // An explicit null must read the same as an absent key, although the writer produces only the
    // latter.
    withNull["ownerProfile"] = nullptr;
    EXPECT_EQ(withNull.get<CreateSharedWorkspaceInput>(), create);
    EXPECT_EQ(acceptJson.get<AcceptWorkspaceInvitationInput>(), accept);
    // Unlike an absent profile, the acceptance fields of a pending invitation are written as null,
    // which keeps the key set the same in both states.
    EXPECT_TRUE(acceptJson["invitation"]["acceptedAt"].is_null());
    const auto created =
        WorkspaceSharingLogic::createWorkspaceInvitation(invitationInput(sharedWorkspace(0)));
    ASSERT_TRUE(created);
    EXPECT_EQ(OrderedJson(*created).get<CreatedWorkspaceInvitation>(), *created);
    // Leniency ends with the optional parts: without its workspace, the input must be rejected by
    // an exception.
    OrderedJson missingWorkspace = acceptJson;
    missingWorkspace.erase("workspace");
    EXPECT_THROW(missingWorkspace.get<AcceptWorkspaceInvitationInput>(), OrderedJson::exception);
}

// One table per input and result: each field counts in equality and in the coded form.

const User kOtherUser{UserId{"other"}, std::nullopt, {}};
// Three memberships, against two in the values varied below, so replacing a workspace is a real
// change.
const Workspace kOtherWorkspace = sharedWorkspace(2);
// Differs from the instants used in the builders and in kPending, which a variation needs in order
// to be noticed.
const Instant kOtherInstant{1, 1};

// The replacement profile is present but unnamed, so this table compares two profiles rather than
// a profile with none.
TEST(WorkspaceSharingValuesTest, EveryCreateSharedWorkspaceInputFieldCounts) {
    using Input = CreateSharedWorkspaceInput;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        createInput(),
        {vary("createdAt", &Input::createdAt, kOtherInstant), vary("name", &Input::name, "Other"),
         vary("ownerProfile", &Input::ownerProfile, kUnnamedProfile),
         vary("user", &Input::user, kOtherUser),
         vary("workspaceId", &Input::workspaceId, WorkspaceId{"other"})});
}

// Built straight from its parts, without running the operation; the user and the workspace need
// not fit together for a test of equality and coding.
TEST(WorkspaceSharingValuesTest, EveryCreatedSharedWorkspaceFieldCounts) {
    using Result = CreatedSharedWorkspace;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        Result{createInput().user, sharedWorkspace(1)},
        {vary("user", &Result::user, kOtherUser),
         vary("workspace", &Result::workspace, kOtherWorkspace)});
}

TEST(WorkspaceSharingValuesTest, EveryCreateWorkspaceInvitationInputFieldCounts) {
    using Input = CreateWorkspaceInvitationInput;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        invitationInput(sharedWorkspace(1)),
        {vary("createdAt", &Input::createdAt, kOtherInstant),
         vary("issuer", &Input::issuer, kOtherUser),
         vary("tokenDigest", &Input::tokenDigest, InvitationTokenDigest{"other"}),
         vary("workspace", &Input::workspace, kOtherWorkspace)});
}

// The replacement invitation differs from kPending only in its creation instant, so a small
// difference deep inside the result has to count.
TEST(WorkspaceSharingValuesTest, EveryCreatedWorkspaceInvitationFieldCounts) {
    using Result = CreatedWorkspaceInvitation;
    using testing::vary;
    PendingInvitation otherPending = kPending;
    otherPending.createdAt = kOtherInstant;

    testing::expectEveryFieldCounts<OrderedJson>(
        Result{kPending, createInput().user, sharedWorkspace(1)},
        {vary("invitation", &Result::invitation, otherPending),
         vary("user", &Result::user, kOtherUser),
         vary("workspace", &Result::workspace, kOtherWorkspace)});
}

TEST(WorkspaceSharingValuesTest, EveryAcceptWorkspaceInvitationInputFieldCounts) {
    using Input = AcceptWorkspaceInvitationInput;
    using testing::vary;
    // Wraps the same invitation in its accepted form: the variation changes the state of the
    // invitation, not what it refers to.
    const Invitation used{makeAcceptedInvitation(kOtherInstant, UserId{"x"}, kPending)};

    testing::expectEveryFieldCounts<OrderedJson>(
        acceptInput(sharedWorkspace(1)),
        {vary("acceptedAt", &Input::acceptedAt, kOtherInstant),
         vary("invitation", &Input::invitation, used), vary("member", &Input::member, kOtherUser),
         vary("memberProfile", &Input::memberProfile, kUnnamedProfile),
         vary("workspace", &Input::workspace, kOtherWorkspace)});
}

// Here the invitation is held as an accepted one, and the replacement changes only the acceptance
// instant.
TEST(WorkspaceSharingValuesTest, EveryAcceptedWorkspaceInvitationFieldCounts) {
    using Result = AcceptedWorkspaceInvitation;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        Result{makeAcceptedInvitation(Instant{260200, 499}, UserId{"joiner"}, kPending),
               createInput().user, sharedWorkspace(1)},
        {vary("invitation", &Result::invitation,
              makeAcceptedInvitation(kOtherInstant, UserId{"joiner"}, kPending)),
         vary("user", &Result::user, kOtherUser),
         vary("workspace", &Result::workspace, kOtherWorkspace)});
}

// User "m0" is a member of the sample workspace and "other" is not; the value type accepts both,
// as membership is checked by the operation and not by its input.
TEST(WorkspaceSharingValuesTest, EveryUpdateWorkspaceMembershipProfileInputFieldCounts) {
    using Input = UpdateWorkspaceMembershipProfileInput;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        Input{kNamedProfile, UserId{"m0"}, sharedWorkspace(1)},
        {vary("profile", &Input::profile, kUnnamedProfile),
         vary("userId", &Input::userId, UserId{"other"}),
         vary("workspace", &Input::workspace, kOtherWorkspace)});
}

// Both ids are replaced by the same text in separate variations, so actor and member each have to
// count on their own.
TEST(WorkspaceSharingValuesTest, EveryRemoveWorkspaceMemberInputFieldCounts) {
    using Input = RemoveWorkspaceMemberInput;
    using testing::vary;

    testing::expectEveryFieldCounts<OrderedJson>(
        Input{UserId{"owner"}, UserId{"m0"}, sharedWorkspace(1)},
        {vary("actorUserId", &Input::actorUserId, UserId{"other"}),
         vary("memberUserId", &Input::memberUserId, UserId{"other"}),
         vary("workspace", &Input::workspace, kOtherWorkspace)});
}

}  // namespace
}  // namespace quorla::domain
