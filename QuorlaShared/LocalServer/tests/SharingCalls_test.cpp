// The sharing calls' decisions, made through the client's own sharing calls against the server:
// invitations used, expired or past the member limit, exits, the member's own settings and the
// personal workspace.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using testing::emojiProfileSource;
using testing::InProcessLocalServer;
using testing::LocalSharingUser;

// Settings shared by the fixture's server. The tests take from an invitation's address only what
// follows "code=", so none of them depends on the origin's host.
LocalServerSettings sharingCallSettings() {
    LocalServerSettings settings;
    settings.testIdentity = true;
    settings.invitationOrigin = "https://invite.quorla.test";
    return settings;
}

// The reason a sharing call was refused with; 0 when it was not refused.
template <class Call>
int refusalOfSharingCall(Call call) {
    // Building the call and running it both happen inside the try, so a refusal thrown at either
    // point is caught. An exception of another type goes through to the test and fails it, which
    // keeps a broken connection from being read as a refusal.
    try {
        runtime::runToCompletion(call());
    } catch (const app_logic::WorkspaceSharingRPCError& error) {
        // Returned as a bare int because the calls have different reason enums: removing, leaving,
        // deleting and updating a profile each bring their own. Compare the result with a constant
        // of the enum that belongs to the call made.
        return error.reason();
    }
    return 0;
}

// GoogleTest builds a new fixture object for each test, so each starts with its own server and
// with Ann signed up on it, and nothing carries over between tests.
class SharingCallsTest : public ::testing::Test {
protected:
    // A shared workspace of Ann's, "Team".
    domain::WorkspaceId createTeam() {
        return runtime::runToCompletion(ann.remote->createSharedWorkspace(
            rpc_contract::BootstrapLocale::en, "Team", emojiProfileSource("Ann")));
    }

    // A new invitation of Ann's to the workspace; its token.
    std::string invite(const domain::WorkspaceId& workspaceId) {
        // Both optional arguments, a profile and a name, can stay empty because the workspace
        // passed here is already shared and Ann has a profile in it. For a personal workspace the
        // same call without a profile is refused.
        const auto invitation = runtime::runToCompletion(
            ann.remote->createInvitation(workspaceId, std::nullopt, std::nullopt));
        // The token is the rest of the address after the five characters of "code=", so an address
        // ending in "code=abc" gives "abc". This relies on the code being the last part of the
        // address.
        return invitation.url.substr(invitation.url.find("code=") + 5);
    }

    // For joins that are expected to succeed: a refusal leaves as an exception. Tests that expect
    // a refusal call acceptInvitation inside refusalOfSharingCall instead. The returned id lets
    // the caller check that the token led to the right workspace.
    domain::WorkspaceId join(LocalSharingUser& user, const std::string& token) {
        return runtime::runToCompletion(
            user.remote->acceptInvitation(token, emojiProfileSource("Member")));
    }

    // Reads the server's store directly instead of asking a client, so the assertions see what was
    // really kept. The record is moved out of the callback because the reader is used only inside
    // it.
    [[nodiscard]] StoredWorkspace workspace(const domain::WorkspaceId& id) {
        std::optional<StoredWorkspace> stored;
        server.store().read([&](const StoreReader& reader) {
            if (auto read = readWorkspace(reader, id.value)) {
                stored = std::move(*read);
            }
        });
        if (!stored) {
            // Thrown because GoogleTest's ASSERT macros work only in functions returning void; the
            // exception ends the test just as well.
            throw std::runtime_error("no such workspace");
        }
        return *stored;
    }

    // The same direct read for a user. Only the domain part of the stored record is handed on.
    [[nodiscard]] domain::User user(const std::string& uid) {
        std::optional<domain::User> stored;
        server.store().read([&](const StoreReader& reader) {
            if (auto read = readUser(reader, uid)) {
                stored = read->user;
            }
        });
        if (!stored) {
            throw std::runtime_error("no such user");
        }
        return *stored;
    }

    // Must stay declared before ann: members are built in this order and destroyed in reverse, so
    // the server exists before its user and outlives her.
    InProcessLocalServer server{sharingCallSettings()};
    LocalSharingUser ann{server, "ann"};
};

// One workspace goes through three refusals in turn. The order matters, because each token must
// have exactly one thing wrong with it when it is tried.
TEST_F(SharingCallsTest, AnInvitationIsUsedOnceInTimeAndNeverPastTheMemberLimit) {
    const auto team = createTeam();
    const auto token = invite(team);
    // Made now and left unused, so that it is refused for its age further down and not for having
    // been used.
    const auto later = invite(team);
    LocalSharingUser ben{server, "ben"};
    LocalSharingUser cem{server, "cem"};
    ASSERT_EQ(join(ben, token), team);

    // Used, by its user or anyone else.
    for (auto* again : {&ben, &cem}) {
        // Ben is already a member and Cem is not, yet both get the same answer: the state of the
        // invitation decides, not who presents it.
        EXPECT_EQ(refusalOfSharingCall([&] {
                      return again->remote->acceptInvitation(token, emojiProfileSource("Again"));
                  }),
                  v1::WORKSPACE_SHARING_REJECTION_REASON_INVITATION_ALREADY_USED);
    }
    // Expired: the server's clock is moved past the three days; the client signs in again at
    // its own pace, so its token is refreshed first.
    server.clock().advanceSeconds(domain::WorkspaceSharingLogic::INVITATION_VALIDITY_SECONDS + 1);
    cem.client.idToken(true);
    EXPECT_EQ(refusalOfSharingCall(
                  [&] { return cem.remote->acceptInvitation(later, emojiProfileSource("Cem")); }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_INVITATION_EXPIRED);
    // The jump of the clock aged these clients' tokens as well. Ann's has to be renewed before she
    // makes the next invitations.
    ann.client.idToken(true);
    ben.client.idToken(true);

    // Eight members: Ann, Ben and six more. An invitation made before the eighth joined takes no
    // ninth; no invitation is made for a full workspace.
    const auto ninthsToken = invite(team);
    // Pointers keep each user at one address while the vector grows, and the vector keeps them all
    // alive until the test ends.
    std::vector<std::unique_ptr<LocalSharingUser>> others;
    for (int index = 0; index < 6; ++index) {
        others.push_back(
            std::make_unique<LocalSharingUser>(server, "member-" + std::to_string(index)));
        // Each joins with an invitation of its own, as one works only once. Ann and Ben make two,
        // so index 0 brings the third member and index 5 the eighth; the invitation for the eighth
        // is still allowed because seven are in at that moment.
        ASSERT_EQ(join(*others.back(), invite(team)), team);
    }
    EXPECT_EQ(workspace(team).workspace.memberships.size(), 8U);
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return cem.remote->acceptInvitation(ninthsToken, emojiProfileSource("Cem"));
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED);
    EXPECT_EQ(refusalOfSharingCall(
                  [&] { return ann.remote->createInvitation(team, std::nullopt, std::nullopt); }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_MEMBERSHIP_LIMIT_EXCEEDED);
    // Counted again after both refusals, to show that neither changed the membership.
    EXPECT_EQ(workspace(team).workspace.memberships.size(), 8U);
    // The one workspace is the personal one a new user starts with; the refused joins added
    // nothing to Cem's list.
    EXPECT_EQ(user(cem.uid).workspaceIds.size(), 1U);
}

TEST_F(SharingCallsTest, InvitationsAreForLinkedOwnersWithTokensTheServerMade) {
    const auto team = createTeam();
    const auto token = invite(team);
    // The last argument makes this user one without a linked account.
    LocalSharingUser anonymous{server, "anonymous", false};
    LocalSharingUser ben{server, "ben"};
    // Ben joins with a second invitation, which leaves the first token unused. When the anonymous
    // user presents it, only the missing link can be the reason for the refusal.
    ASSERT_EQ(join(ben, invite(team)), team);

    // The client asks for linking itself; a client that does not is told so by the server.
    v1::AcceptInvitationRequest accept;
    accept.set_token(token);
    *accept.mutable_profile_source()->mutable_new_profile()->mutable_display_name() = "Anon";
    accept.mutable_profile_source()
        ->mutable_new_profile()
        ->mutable_avatar()
        ->mutable_emoji()
        ->set_emoji("\U0001F436");
    // Going through the transport skips the client's own check. At this level a refusal comes back
    // inside the answer and is not thrown, so it is read from rejected().
    const auto unlinked =
        runtime::runToCompletion(anonymous.client.transport().acceptInvitation(accept, {}));
    EXPECT_EQ(unlinked.rejected().reason(),
              v1::WORKSPACE_SHARING_REJECTION_REASON_AUTH_LINK_REQUIRED);
    // In words the client would use, in the language it runs in (the test client's German).
    EXPECT_EQ(unlinked.rejected().message(),
              l10n::WorkspaceSharing::linkRequired(l10n::AppLocale::de));
    // A token of the right form that the server never made.
    const std::string unknown(42, 'A');
    // 42 letters and one more make 43. Ben is linked, so the call gets as far as looking the token
    // up.
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return ben.remote->acceptInvitation(unknown + "A", emojiProfileSource("Ben"));
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_INVITATION_NOT_FOUND);
    // A member is no owner; a stranger is neither.
    EXPECT_EQ(refusalOfSharingCall(
                  [&] { return ben.remote->createInvitation(team, std::nullopt, std::nullopt); }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_OWNER_REQUIRED);
    LocalSharingUser stranger{server, "stranger"};
    // The stranger gets the same reason as the member Ben, so the answer does not tell whether the
    // caller belongs to the workspace.
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return stranger.remote->createInvitation(team, std::nullopt, std::nullopt);
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_OWNER_REQUIRED);
    // Only the digest of a token is kept: the preview is found by it, the token is nowhere.
    std::vector<std::string> kept;
    server.store().read([&](const StoreReader& reader) {
        for (const auto& digest : reader.invitationsOf(team.value)) {
            kept.push_back(*reader.invitation(digest));
            EXPECT_TRUE(reader.document("invitationPreviews/" + digest).has_value());
        }
    });
    // Two invitations were made, the unused one and Ben's, and a used one keeps its record.
    // Without this check the loop below would also pass on an empty list.
    ASSERT_EQ(kept.size(), 2U);
    for (const auto& body : kept) {
        EXPECT_EQ(body.find(token), std::string::npos);
    }
}

TEST_F(SharingCallsTest, OwnersRemoveMembersMembersLeaveAndOwnersDelete) {
    const auto team = createTeam();
    LocalSharingUser ben{server, "ben"};
    LocalSharingUser cem{server, "cem"};
    ASSERT_EQ(join(ben, invite(team)), team);
    ASSERT_EQ(join(cem, invite(team)), team);
    const domain::UserId annId{ann.uid};

    // One row of the table: the words for the trace, the reason received and the reason expected.
    struct Refusal {
        const char* what;
        int reason;
        int expected;
    };
    // The five calls run while the list is being built, before the first expectation is checked.
    // Each must therefore leave the workspace as it was, or a later row would be answered
    // differently; the count of three after the loop confirms it.
    for (const auto& [what, reason, expected] : {
             Refusal{"a member removes", refusalOfSharingCall([&] {
                         return ben.remote->removeWorkspaceMember(team, domain::UserId{cem.uid});
                     }),
                     v1::REMOVE_WORKSPACE_MEMBER_REJECTION_REASON_OWNER_REQUIRED},
             Refusal{"the owner removes herself", refusalOfSharingCall([&] {
                         return ann.remote->removeWorkspaceMember(team, annId);
                     }),
                     v1::REMOVE_WORKSPACE_MEMBER_REJECTION_REASON_OWNER_CANNOT_BE_REMOVED},
             Refusal{"the owner removes a stranger", refusalOfSharingCall([&] {
                         return ann.remote->removeWorkspaceMember(team, domain::UserId{"nobody"});
                     }),
                     v1::REMOVE_WORKSPACE_MEMBER_REJECTION_REASON_MEMBERSHIP_NOT_FOUND},
             Refusal{"the sole owner leaves",
                     refusalOfSharingCall([&] { return ann.remote->leaveWorkspace(team); }),
                     v1::LEAVE_WORKSPACE_REJECTION_REASON_SOLE_OWNER_CANNOT_LEAVE},
             Refusal{"a member deletes",
                     refusalOfSharingCall([&] { return ben.remote->deleteWorkspace(team); }),
                     v1::DELETE_WORKSPACE_REJECTION_REASON_OWNER_REQUIRED},
         }) {
        SCOPED_TRACE(what);
        EXPECT_EQ(reason, expected);
    }
    EXPECT_EQ(workspace(team).workspace.memberships.size(), 3U);

    runtime::runToCompletion(ann.remote->removeWorkspaceMember(team, domain::UserId{cem.uid}));
    EXPECT_EQ(workspace(team).workspace.memberships.size(), 2U);
    // Removing a member has to change two records. The workspace drops from three memberships to
    // two, and the workspace also leaves Cem's own list, which keeps just the personal one.
    EXPECT_EQ(user(cem.uid).workspaceIds.size(), 1U);

    runtime::runToCompletion(ann.remote->deleteWorkspace(team));
    std::vector<std::string> left;
    server.store().read([&](const StoreReader& reader) {
        // Collects what lies below the workspace's path; the workspace document itself and its
        // invitations are looked up separately.
        left = reader.documentPathsUnder("workspaces/" + team.value);
        EXPECT_FALSE(reader.document("workspaces/" + team.value).has_value());
        EXPECT_TRUE(reader.invitationsOf(team.value).empty());
    });
    EXPECT_TRUE(left.empty());
    // Ben was still a member at the deletion, so the id must be gone from his list as well as from
    // the owner's.
    for (const auto* member : {&ann, &ben}) {
        const auto ids = user(member->uid).workspaceIds;
        EXPECT_EQ(std::ranges::count(ids, team), 0);
    }
}

TEST_F(SharingCallsTest, AMemberChangesItsOwnProfileOnceUnderOneOperationAndItsSettings) {
    const auto team = createTeam();
    const sync::LocalOperationId operation{"0b7ac1f4-7d6e-4a55-9d51-6a1b3c2e9f10"};
    const auto renamed = emojiProfileSource("Annie");

    runtime::runToCompletion(ann.remote->updateMembershipProfile(team, operation, renamed));
    // The store's last sequence number serves as a sign of change: if it is equal before and after
    // a call, the call is taken to have written nothing.
    const auto sequence = [&] {
        std::int64_t last = 0;
        server.store().read([&](const StoreReader& reader) { last = reader.lastSequence(); });
        return last;
    };
    const auto afterFirst = sequence();
    // The same change again is answered as done and changes nothing; another change under the
    // same operation is a conflict.
    runtime::runToCompletion(ann.remote->updateMembershipProfile(team, operation, renamed));
    EXPECT_EQ(sequence(), afterFirst);
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return ann.remote->updateMembershipProfile(team, operation,
                                                             emojiProfileSource("Other"));
              }),
              v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_IDEMPOTENCY_CONFLICT);
    // The same operation id as above, in capitals. It is refused for its form, and is neither
    // matched to the earlier operation nor reported as a conflict.
    v1::UpdateMembershipProfileRequest upperCase;
    upperCase.mutable_workspace_id()->set_value(team.value);
    upperCase.set_operation_id("0B7AC1F4-7D6E-4A55-9D51-6A1B3C2E9F10");
    upperCase.mutable_profile_source()->mutable_preserve_current_avatar()->set_display_name("A");
    EXPECT_EQ(
        runtime::runToCompletion(ann.client.transport().updateMembershipProfile(upperCase, {}))
            .rejected()
            .reason(),
        v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_INVALID_OPERATION_ID);
    // Ann is the only member, so front() is hers. The name is from the first update; neither
    // "Other" nor "A" got through.
    EXPECT_EQ(workspace(team).workspace.memberships.front().profile.displayName, "Annie");

    runtime::runToCompletion(ann.remote->updateMembershipNotificationSettings(
        team, sync::LocalOperationId{"5d0c7a6e-1f2b-4c3d-8e9f-0a1b2c3d4e5f"},
        app_logic::WorkspaceNotificationSetting::kind(
            app_logic::WorkspaceNotificationKind::taskCreated),
        false));
    const auto settings = workspace(team).workspace.memberships.front().notificationSettings;
    EXPECT_EQ(settings.overrides.find("TASK_CREATED"), false);
    // Switching off one kind of notification is kept apart from muting the whole workspace.
    EXPECT_FALSE(settings.muted);
    // A stranger's change ends the call refused (7) and changes nothing.
    LocalSharingUser stranger{server, "stranger"};
    // Taken only after the stranger exists, because signing up a user writes records of its own
    // and would move the number.
    const auto unchanged = sequence();
    // This refusal arrives as an RPCFailure and not as a sharing error, so refusalOfSharingCall
    // would not catch it and the test does so itself.
    try {
        runtime::runToCompletion(stranger.remote->updateMembershipNotificationSettings(
            team, sync::LocalOperationId{"6d0c7a6e-1f2b-4c3d-8e9f-0a1b2c3d4e5f"},
            app_logic::WorkspaceNotificationSetting::muted(), true));
        ADD_FAILURE() << "a stranger changed a setting";
    } catch (const app_logic::RPCFailure& failure) {
        // get_if gives null when the failure holds another alternative, hence the assertion before
        // the pointer is used.
        const auto* refused =
            std::get_if<app_logic::RPCFailure::AuthenticationRejected>(&failure.reason());
        ASSERT_NE(refused, nullptr);
        ASSERT_TRUE(refused->statusCode.has_value());
        EXPECT_EQ(static_cast<int>(*refused->statusCode), 7);
    }
    EXPECT_EQ(sequence(), unchanged);
}

TEST_F(SharingCallsTest, APersonalWorkspaceSharedByItsOwnerIsReplacedByANewOne) {
    const auto before = user(ann.uid);
    ASSERT_TRUE(before.personalWorkspaceId.has_value());
    const auto personal = *before.personalWorkspaceId;
    // While a personal workspace exists, asking for one returns the same id and makes no second.
    EXPECT_EQ(runtime::runToCompletion(
                  ann.remote->ensurePersonalWorkspace(rpc_contract::BootstrapLocale::en)),
              personal);

    // The bootstrap gave no display name: the owner gives a profile with the invitation.
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return ann.remote->createInvitation(personal, std::nullopt,
                                                      std::optional<std::string>("Our home"));
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_PROFILE_REQUIRED);
    // The refused call must not have converted the workspace halfway.
    EXPECT_EQ(workspace(personal).workspace.kind, domain::WorkspaceKind::personal);
    // The same call, now with a profile, succeeds. Making the invitation is itself what turns the
    // personal workspace into a shared one, under its old id and with the given name.
    runtime::runToCompletion(ann.remote->createInvitation(personal, emojiProfileSource("Ann"),
                                                          std::optional<std::string>("Our home")));

    const auto shared = workspace(personal).workspace;
    EXPECT_EQ(shared.kind, domain::WorkspaceKind::shared);
    EXPECT_EQ(shared.name, "Our home");
    EXPECT_FALSE(user(ann.uid).personalWorkspaceId.has_value());
    const auto made = runtime::runToCompletion(
        ann.remote->ensurePersonalWorkspace(rpc_contract::BootstrapLocale::de));
    EXPECT_NE(made, personal);
    const auto after = user(ann.uid);
    EXPECT_EQ(after.personalWorkspaceId, made);
    // The shared workspace stays in Ann's list and the new personal one comes after it; only the
    // reference to the personal workspace moved on.
    EXPECT_EQ(after.workspaceIds, (std::vector<domain::WorkspaceId>{personal, made}));
    EXPECT_EQ(workspace(made).workspace.kind, domain::WorkspaceKind::personal);
}

TEST_F(SharingCallsTest, AProfileComesNewOrCopiedFromTheUsersOwnWorkspaceAndNoImageYet) {
    const auto team = createTeam();
    using Source = app_logic::WorkspaceProfileUpdateSource;
    const auto second = runtime::runToCompletion(ann.remote->createSharedWorkspace(
        rpc_contract::BootstrapLocale::en, "Second", Source{Source::CopySource{team}}));
    // Ann is the sole member of both workspaces, so the two front() entries are her memberships
    // and the copy can be compared directly.
    EXPECT_EQ(workspace(second).workspace.memberships.front().profile,
              workspace(team).workspace.memberships.front().profile);

    LocalSharingUser stranger{server, "stranger"};
    // The stranger is no member of the team and so has no profile there to copy, even though the
    // workspace exists.
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return stranger.remote->createSharedWorkspace(
                      rpc_contract::BootstrapLocale::en, "Mine", Source{Source::CopySource{team}});
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_PROFILE_SOURCE_NOT_FOUND);
    // What the client's builders never send, as another client would send it.
    struct Case {
        const char* what;
        std::string name;
        bool image;
        int reason;
    };
    // Each row has a single defect: the two bad names come with a usable emoji avatar, and the
    // image comes with a good name. The blank name is not an empty string, yet it is refused as
    // missing.
    for (const auto& [what, name, image, reason] : {
             Case{"a blank name", " \t ", false,
                  v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_NAME_REQUIRED},
             Case{"51 letters", std::string(51, 'a'), false,
                  v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_NAME_TOO_LONG},
             Case{"an image avatar this server holds no upload of", "Mine", true,
                  v1::WORKSPACE_SHARING_REJECTION_REASON_PROFILE_INVALID},
         }) {
        SCOPED_TRACE(what);
        v1::CreateSharedWorkspaceRequest request;
        request.set_initial_locale(v1::BOOTSTRAP_LOCALE_EN);
        request.set_name(name);
        auto* profile = request.mutable_profile_source()->mutable_new_profile();
        profile->set_display_name("Stranger");
        if (image) {
            profile->mutable_avatar()->mutable_uploaded_image()->set_object_key("avatars/k");
        } else {
            profile->mutable_avatar()->mutable_emoji()->set_emoji("\U0001F436");
        }
        const auto answer = runtime::runToCompletion(
            stranger.client.transport().createSharedWorkspace(request, {}));
        // On an answer that is no rejection, protobuf's rejected() yields an empty message, so the
        // reason read would be the enum's zero value.
        EXPECT_EQ(answer.rejected().reason(), reason);
    }
    EXPECT_EQ(user(stranger.uid).workspaceIds.size(), 1U);
}

TEST_F(SharingCallsTest, OnlyAnOwnerSwitchesImageCompression) {
    const auto team = createTeam();
    LocalSharingUser ben{server, "ben"};
    ASSERT_EQ(join(ben, invite(team)), team);
    // A new shared workspace starts with compression on, so switching it off is a change that can
    // be seen.
    ASSERT_TRUE(workspace(team).workspace.compressAttachmentImages);

    EXPECT_EQ(refusalOfSharingCall(
                  [&] { return ben.remote->updateWorkspaceImageCompression(team, false); }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_OWNER_REQUIRED);
    // Ben asked for the very change Ann makes next. Still being on shows that his refused call
    // wrote nothing.
    EXPECT_TRUE(workspace(team).workspace.compressAttachmentImages);
    runtime::runToCompletion(ann.remote->updateWorkspaceImageCompression(team, false));
    EXPECT_FALSE(workspace(team).workspace.compressAttachmentImages);
    // An unknown workspace has its own answer here, distinct from the missing ownership Ben was
    // told of.
    EXPECT_EQ(refusalOfSharingCall([&] {
                  return ann.remote->updateWorkspaceImageCompression(
                      domain::WorkspaceId{"no-such-workspace"}, true);
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_NOT_FOUND);
}

}  // namespace
}  // namespace quorla::local_server
