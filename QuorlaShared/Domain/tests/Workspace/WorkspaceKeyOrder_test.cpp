/*
 * Pins the exact sequence of keys that the workspace types write to JSON. Sample values are
 * converted to ordered_json while the case table is built, keysInOrder reads the top-level keys
 * back in written order, and the loop compares them with a literal list. Key lists used by more
 * than one row, or too long to read inline, are constants ahead of the test. Key order is
 * invisible to checks that compare decoded values, so a reordered writer would show up here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/Workspace/LegacyMigrationMembership.h"
#include "Domain/Workspace/MigrationPendingMembership.h"
#include "Domain/Workspace/WorkspaceSharingValues.h"
#include "Domain/testing/WorkspaceFixtures.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;
using testing::membershipOf;
using testing::ownerAndMembers;

// Relies on ordered_json iterating in insertion order; the default nlohmann::json sorts its keys
// and would hide the writer's order. Only the top level is listed, so a nested object needs a row
// of its own. An empty object gives an empty list.
std::vector<std::string> keysInOrder(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// The full form, with rawKind straight after kind. A workspace that has no raw kind leaves that
// key out altogether, which a separate row spells out.
const std::vector<std::string> kWorkspaceKeys{"id",          "kind", "rawKind",
                                              "memberships", "name", "compressAttachmentImages"};
const std::vector<std::string> kUserKeys{"id", "personalWorkspaceId", "workspaceIds"};
// Used for Membership and also for CreateMembershipInput when both of its optional parts are set.
// Without settings and profile the input shrinks to four keys.
const std::vector<std::string> kMembershipKeys{
    "joinedAt", "notificationSettings", "profile", "role", "userId", "workspaceId"};
// One list for both invitation states: a pending invitation writes acceptedAt and acceptedByUserId
// too, so readers find the same keys before and after acceptance.
const std::vector<std::string> kInvitationKeys{"acceptedAt", "acceptedByUserId", "createdAt",
                                               "expiresAt",  "issuerUserId",     "tokenDigest",
                                               "workspaceId"};

// A new field, a renamed key or a moved write in one of these forms has to be matched by a change
// to its row here.
TEST(WorkspaceKeyOrderTest, EveryFormWritesItsKeysInTheFixedOrder) {
    // The personal workspace is set, so its key is expected between id and workspaceIds.
    const User user{UserId{"u"}, WorkspaceId{"w"}, {WorkspaceId{"w"}}};
    // Unknown kind is what makes makeWorkspace keep "TEAM"; with a known kind the raw kind would
    // be dropped and the six-key list would not match.
    const Workspace team = makeWorkspace(WorkspaceId{"w"}, WorkspaceKind::unknown,
                                         ownerAndMembers(1), "Team", true, "TEAM");
    // The counterpart without a raw kind, expected to write five keys.
    const Workspace shared = testing::workspaceOf(WorkspaceKind::shared, ownerAndMembers(0));
    const Membership membership = membershipOf("u", MembershipRole::owner);
    const PendingInvitation pending{.createdAt = Instant{1, 0},
                                    .expiresAt = Instant{2, 0},
                                    .issuerUserId = UserId{"u"},
                                    .tokenDigest = InvitationTokenDigest{"d"},
                                    .workspaceId = WorkspaceId{"w"}};
    // Derived from pending, yet it must produce the same seven keys in the same order.
    const AcceptedInvitation accepted = makeAcceptedInvitation(Instant{1, 5}, UserId{"j"}, pending);
    const MigrationPendingMembership seat{"legacy", MembershipRole::member, WorkspaceId{"w"}};
    const LegacyPendingMembership legacy{.displayName = "Ann",
                                         .joinedAt = Instant{1, 0},
                                         .legacyMemberKey = "k",
                                         .originalRole = MembershipRole::member};
    // Wraps the workspace with a raw kind, so one row can look up "workspace" inside the written
    // result and check that nesting leaves the order unchanged.
    const CreatedSharedWorkspace created{user, team};
    // The initialiser of written converts the value to JSON, so forms of different types share one
    // table and a conversion that throws stops the test before the loop.
    struct Case {
        const char* form;
        OrderedJson written;
        std::vector<std::string> keys;
    };
    // The overrides row adds TASK_CREATED, then U+00E9, then ASSIGNEE_ADDED, and expects
    // ASSIGNEE_ADDED, TASK_CREATED, U+00E9: keys come out sorted by scalar value, not in the order
    // they were added. The two CreateMembershipInput rows show that absent settings and an absent
    // profile leave no key behind, not even a null one. The seat row expects a "kind" key first,
    // although the value is built from only an identifier, a role and a workspace.
    const Case cases[] = {
        {"User", user, kUserKeys},
        {"Workspace with raw kind", team, kWorkspaceKeys},
        {"Workspace without raw kind",
         shared,
         {"id", "kind", "memberships", "name", "compressAttachmentImages"}},
        {"Membership", membership, kMembershipKeys},
        {"MembershipNotificationSettings", membership.notificationSettings, {"muted", "overrides"}},
        {"MembershipNotificationOverrides in scalar order",
         MembershipNotificationOverrides::fromEntries(
             {{"TASK_CREATED", true}, {"\u00E9", false}, {"ASSIGNEE_ADDED", false}}),
         {"ASSIGNEE_ADDED", "TASK_CREATED", "\u00E9"}},
        {"CreateMembershipInput with settings and profile",
         CreateMembershipInput{.joinedAt = membership.joinedAt,
                               .notificationSettings = membership.notificationSettings,
                               .profile = membership.profile,
                               .role = membership.role,
                               .userId = membership.userId,
                               .workspaceId = membership.workspaceId},
         kMembershipKeys},
        {"CreateMembershipInput without settings and profile",
         CreateMembershipInput{.joinedAt = membership.joinedAt,
                               .notificationSettings = std::nullopt,
                               .profile = std::nullopt,
                               .role = membership.role,
                               .userId = membership.userId,
                               .workspaceId = membership.workspaceId},
         {"joinedAt", "role", "userId", "workspaceId"}},
        {"PendingInvitation", pending, kInvitationKeys},
        {"AcceptedInvitation", accepted, kInvitationKeys},
        {"Invitation", Invitation{accepted}, kInvitationKeys},
        {"CreateSharedWorkspaceInput",
         CreateSharedWorkspaceInput{.createdAt = Instant{1, 0},
                                    .name = "Team",
                                    .ownerProfile = membership.profile,
                                    .user = user,
                                    .workspaceId = WorkspaceId{"w"}},
         {"createdAt", "name", "ownerProfile", "user", "workspaceId"}},
        {"CreatedSharedWorkspace", created, {"user", "workspace"}},
        {"Workspace inside another form", OrderedJson(created)["workspace"], kWorkspaceKeys},
        {"CreateWorkspaceInvitationInput",
         CreateWorkspaceInvitationInput{.createdAt = Instant{1, 0},
                                        .issuer = user,
                                        .tokenDigest = InvitationTokenDigest{"d"},
                                        .workspace = team},
         {"createdAt", "issuer", "tokenDigest", "workspace"}},
        {"CreatedWorkspaceInvitation",
         CreatedWorkspaceInvitation{pending, user, team},
         {"invitation", "user", "workspace"}},
        {"AcceptWorkspaceInvitationInput",
         AcceptWorkspaceInvitationInput{.acceptedAt = Instant{1, 5},
                                        .invitation = Invitation{pending},
                                        .member = user,
                                        .memberProfile = membership.profile,
                                        .workspace = team},
         {"acceptedAt", "invitation", "member", "memberProfile", "workspace"}},
        {"AcceptedWorkspaceInvitation",
         AcceptedWorkspaceInvitation{accepted, user, team},
         {"invitation", "user", "workspace"}},
        {"UpdateWorkspaceMembershipProfileInput",
         UpdateWorkspaceMembershipProfileInput{membership.profile, UserId{"u"}, team},
         {"profile", "userId", "workspace"}},
        {"RemoveWorkspaceMemberInput",
         RemoveWorkspaceMemberInput{UserId{"u"}, UserId{"m"}, team},
         {"actorUserId", "memberUserId", "workspace"}},
        {"MigrationPendingMembership", seat, {"kind", "legacyUserId", "role", "workspaceId"}},
        {"CreateMigrationPendingMembershipInput",
         CreateMigrationPendingMembershipInput{"legacy", MembershipRole::member, WorkspaceId{"w"}},
         {"legacyUserId", "role", "workspaceId"}},
        {"WorkspaceMembershipSeats",
         WorkspaceMembershipSeats{{membership}, {seat}},
         {"memberships", "pendingMemberships"}},
        {"LegacyPendingMembership",
         legacy,
         {"displayName", "joinedAt", "legacyMemberKey", "originalRole"}},
        {"LegacyMigrationMembershipState",
         LegacyMigrationMembershipState{{membership}, 2, {legacy}},
         {"memberships", "occupiedMemberCount", "pendingMemberships"}},
        {"CreateLegacyMigrationMembershipStateInput",
         CreateLegacyMigrationMembershipStateInput{{membership}, {legacy}},
         {"memberships", "pendingMemberships"}},
        {"MigrateLegacyPendingMembershipInput",
         MigrateLegacyPendingMembershipInput{"k", UserId{"u"}},
         {"legacyMemberKey", "userId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Vector equality covers order and length, so a swapped, additional or absent key fails
        // the row.
        EXPECT_EQ(keysInOrder(c.written), c.keys);
    }
}

}  // namespace
}  // namespace quorla::domain
