// Sharing a workspace between two users of one server through the client's real parts: the
// sharing store over the task service, the invitation link and preview stores, and each user's
// account session taking the documents back through its live listeners.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "FirebaseAdapters/Readers/FirestoreInvitationPreviewSource.h"
#include "LocalServer/Rules/SharingRecords.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "LocalServer/testing/RecordedListen.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/PreferencesFile.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using app_composition::WorkspaceSharingStore;
using testing::InProcessLocalServer;
using testing::LocalServerClient;
using testing::LocalSharingUser;

// The server writes this origin into the links it makes and the client's link resolver is given
// the same one, so both sides of the test have to use this constant.
constexpr char kSharingOrigin[] = "https://invite.quorla.test";

LocalServerSettings sharingSettings() {
    LocalServerSettings settings;
    settings.testIdentity = true;
    settings.invitationOrigin = kSharingOrigin;
    return settings;
}

// Moves the client's clock on in half-second steps, running the event loop at each, until `done`.
bool sharingAdvanceUntil(runtime::FakeClock& clock, const std::function<bool()>& done) {
    // At most 240 half-second steps are taken, which is 120 seconds of client time. A condition
    // that already holds returns on the first pass without moving the clock at all.
    for (int step = 0; step < 240; ++step) {
        if (runtime::runUntil(done, std::chrono::milliseconds(200))) {
            return true;
        }
        // The fake clock stands still by itself, so work that waits on a client timer goes on only
        // after this step.
        clock.advanceBy(500);
    }
    // The loop's last act is a clock step, so the condition is looked at once more before giving
    // up.
    return done();
}

// The profile a store starts its draft from: a name and the first emoji.
void sharingDraftProfile(WorkspaceSharingStore& store, const std::string& name) {
    // This only fills in the draft; the caller then starts the create or accept operation that
    // uses it.
    store.changeDisplayName(name);
    store.selectEmoji(std::string(domain::MembershipProfileLogic::emojiCandidates[0]));
}

// The sharing reason a call of the client's sharing calls was refused with; 0 when it was not.
template <class Call>
int sharingRefusalOf(Call call) {
    // The call is made inside the try block so that a refusal is caught whether it comes while the
    // task is made or while it runs. An exception of another type passes through and fails the
    // test.
    try {
        runtime::runToCompletion(call());
    } catch (const app_logic::WorkspaceSharingRPCError& error) {
        return error.reason();
    }
    return 0;
}

class SharingFlowTest : public ::testing::Test {
protected:
    // The sessions were built on the users' clients, so they go first, while clients and server
    // still stand. A test that ends before starting a session is fine, since resetting an empty
    // one does nothing.
    void TearDown() override {
        for (auto* user : {&ann, &ben}) {
            user->session.reset();
        }
    }

    // Ann's new shared workspace "Family", made through her sharing store; its first list.
    std::pair<std::string, std::string> createFamily() {
        // Returns the workspace id and the list id. On failure the list id is empty, and both
        // tests stop on that before using either value.
        auto store = ann.sharingStore();
        store->changeName("Family");
        sharingDraftProfile(*store, "Ann");
        const auto created = runtime::runToCompletion(
            store->createSharedWorkspace(rpc_contract::BootstrapLocale::en));
        // ADD_FAILURE followed by a return stands in for an ASSERT here, because the ASSERT macros
        // can't be used in a function that returns a value.
        if (!created) {
            ADD_FAILURE() << "the shared workspace was not created";
            return {};
        }
        // The id is read from the server's store, not from Ann's device, because a test may call
        // this before her session has started. It stays empty unless the workspace has exactly one
        // live list.
        std::string listId;
        server.store().read([&](const StoreReader& reader) {
            const auto lists = readLiveLists(reader, *created);
            if (lists.size() == 1) {
                listId = lists.front().entity.id.value;
            }
        });
        EXPECT_FALSE(listId.empty());
        return {created->value, listId};
    }

    // The invitation link Ann's sharing store shows for the workspace.
    std::string invite(const std::string& workspaceId) {
        // The sharing store is opened with the profile the server holds for the first membership.
        // If the workspace can't be read, the store gets no profile.
        std::optional<domain::MembershipProfile> profile;
        server.store().read([&](const StoreReader& reader) {
            if (const auto stored = readWorkspace(reader, workspaceId)) {
                profile = stored->workspace.memberships.front().profile;
            }
        });
        auto store = ann.sharingStore(domain::WorkspaceId{workspaceId}, profile, "Family");
        runtime::runToCompletion(store->createInvitation(std::nullopt));
        if (!store->createdInvitation()) {
            ADD_FAILURE() << "no invitation was created";
            return {};
        }
        return store->createdInvitation()->url;
    }

    // The users are built on the server, so it is declared before them: it is constructed first
    // and destroyed last. Both tests link Ben's identity themselves, while Ann's is not linked in
    // any test.
    InProcessLocalServer server{sharingSettings()};
    LocalSharingUser ann{server, "ann"};
    LocalSharingUser ben{server, "ben", false};
    QTemporaryDir folder;
};

// One pass through the whole life of a shared workspace: Ann creates it with a task, Ben opens her
// link, links his account, previews, joins and receives the task, then leaves. Each stage uses
// what the one before produced, so the waits between them are ASSERTs.
TEST_F(SharingFlowTest, BenJoinsThroughTheLinkSeesAnnsTaskAndLeavesAgain) {
    for (auto* user : {&ann, &ben}) {
        // Both sessions listen before the workspace exists, so whatever the devices show later has
        // come to them as changes. Pushing is started too, because Ann's task is made on her
        // device and has to travel to the server.
        user->session.emplace(user->client);
        user->session->synchronize();
        user->session->startPush();
    }
    const auto [workspaceId, listId] = createFamily();
    ASSERT_FALSE(listId.empty());
    domain::CreateTaskInput task;
    task.createdByUserId = {ann.uid};
    task.id = {"t-shared"};
    task.listId = {listId};
    task.orderKey = {"U~t-shared"};
    task.status = domain::TaskStatus::open;
    task.title = "Buy bread";
    task.workspaceId = {workspaceId};
    // The server has the workspace once createFamily returns, but Ann's device learns of it
    // through her session. The task is created only after the device shows the workspace it
    // belongs to.
    ASSERT_TRUE(sharingAdvanceUntil(ann.client.clock(),
                                    [&] { return ann.deviceWorkspace(workspaceId).has_value(); }));
    ASSERT_TRUE(runtime::runToCompletion(
                    ann.session->actions().task.create(task, sync::TaskCreationOrigin::manual))
                    .has_value());
    // A drained queue alone doesn't say how the pushes went, so the recorded push failures are
    // checked right after it.
    ASSERT_TRUE(sharingAdvanceUntil(ann.client.clock(),
                                    [&] { return ann.session->pendingTaskMutations() == 0; }));
    EXPECT_TRUE(ann.session->pushFailures().empty());
    const auto url = invite(workspaceId);
    ASSERT_TRUE(url.starts_with(std::string(kSharingOrigin) + "/i?code="));

    // Ben opens the link while anonymous: he is sent to account linking first, then to joining.
    std::vector<app_logic::InvitationLinkAction> actions;
    // Both clock arguments point at the clock inside Ben's client. The client owns it, hence the
    // deleters that do nothing: a normal shared_ptr would delete a clock it doesn't own.
    app_composition::InvitationLinkStore links(
        std::make_shared<shared_preferences::PreferencesFile>(
            std::filesystem::path(folder.filePath("preferences.plist").toStdString())),
        std::shared_ptr<runtime::Clock>(&ben.client.clock(), [](runtime::Clock*) {}),
        std::shared_ptr<runtime::Clock>(&ben.client.clock(), [](runtime::Clock*) {}));
    links.setOnAction(
        [&](const app_logic::InvitationLinkAction& action) { actions.push_back(action); });
    // Receiving the link and continuing with it are separate steps. The link stays pending through
    // the account linking below, so it is received once and continued twice.
    links.receive(app_logic::InvitationLinkLogic::resolveURL(url, kSharingOrigin, ""));
    links.continuePending(app_logic::InvitationLinkSession::anonymousReady);
    // The size is asserted first because back() on an empty vector is undefined.
    ASSERT_EQ(actions.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<app_logic::InvitationLinkAction::OpenAccountLink>(
        actions.back().value));
    ben.client.linkTestIdentity("ben");
    links.continuePending(app_logic::InvitationLinkSession::linkedReady);
    ASSERT_EQ(actions.size(), 2U);
    // The pointer leads into the last element of `actions` and is used again further down for the
    // token, so it holds only as long as no further action is appended.
    const auto* join =
        std::get_if<app_logic::InvitationLinkAction::OpenJoin>(&actions.back().value);
    ASSERT_NE(join, nullptr);

    // The preview store takes its time in whole seconds, so the client's milliseconds are divided
    // by 1000: 1999 ms counts as second 1.
    app_composition::InvitationPreviewStore previews(
        std::make_shared<firebase_adapters::FirestoreInvitationPreviewSource>(
            ben.client.syncTransport()),
        [&clock = ben.client.clock()] { return clock.nowMilliseconds() / 1000; },
        ben.client.clock());
    // The empty list says that Ben belongs to no workspace yet. The same token is loaded again
    // after he has joined, with his workspaces, and then gives another answer.
    runtime::runToCompletion(previews.load(join->token, {}));
    const auto* preview =
        std::get_if<app_logic::InvitationPreviewState::Ready>(&previews.state().value);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document.workspaceId.value, workspaceId);
    EXPECT_EQ(preview->document.workspaceName, "Family");
    EXPECT_EQ(preview->document.inviterProfile.displayName, "Ann");

    auto joining = ben.sharingStore();
    sharingDraftProfile(*joining, "Ben");
    // Accepting goes through the link store, which holds the pending link, while the sharing store
    // supplies Ben's drafted profile. After success the link must no longer be pending, or it
    // would be offered again.
    const auto joined = runtime::runToCompletion(links.acceptInvitation(*joining));
    ASSERT_EQ(joined, domain::WorkspaceId{workspaceId});
    EXPECT_FALSE(links.state().pending.has_value());

    // The title Ann typed has now gone from her device to the server and on to Ben's device.
    ASSERT_TRUE(sharingAdvanceUntil(ben.client.clock(), [&] {
        const auto shown = ben.session->task(workspaceId, "t-shared");
        return shown && shown->title.value == "Buy bread";
    }));
    // Each client has a clock of its own, so waiting for Ann's device means moving Ann's clock,
    // not Ben's.
    ASSERT_TRUE(sharingAdvanceUntil(ann.client.clock(), [&] {
        const auto shown = ann.deviceWorkspace(workspaceId);
        return shown && shown->memberships.size() == 2;
    }));
    // The memberships are copied into one local vector so that the search and the end() it is
    // compared with belong to the same container.
    const auto members = ann.deviceWorkspace(workspaceId)->memberships;
    const auto found = std::ranges::find_if(
        members, [&](const domain::Membership& member) { return member.userId.value == ben.uid; });
    ASSERT_NE(found, members.end());
    const auto benInAnns = *found;
    EXPECT_EQ(benInAnns.role, domain::MembershipRole::member);
    EXPECT_EQ(benInAnns.profile.displayName, "Ben");
    EXPECT_EQ(benInAnns.profile.avatar,
              (domain::MembershipAvatar{domain::MembershipAvatar::Emoji{
                  std::string(domain::MembershipProfileLogic::emojiCandidates[0])}}));
    // The ids come from what Ben's device shows by now. With them the preview answers
    // alreadyMember, although the invitation has been used as well.
    std::vector<domain::WorkspaceId> bensWorkspaces;
    const auto bensDevice = ben.session->workspaces();
    ASSERT_TRUE(bensDevice.has_value());
    for (const auto& workspace : *bensDevice) {
        bensWorkspaces.push_back(workspace.id);
    }
    runtime::runToCompletion(previews.load(join->token, bensWorkspaces));
    EXPECT_EQ(previews.state(), app_logic::InvitationPreviewState::unavailable(
                                    app_logic::InvitationPreviewUnavailableReason::alreadyMember));

    // Ben leaves: his stream of the workspace ends refused, his device drops it, Ann's list of
    // members loses him.
    const auto listen = testing::listenRaw(
        ben.client, testing::documentTarget(ben.client, "workspaces/" + workspaceId));
    // The first response shows that the stream was running while Ben was still a member. Without
    // this wait he could leave before it is set up, and its end would not show a running stream
    // being cut off.
    ASSERT_TRUE(runtime::runUntil([&] { return !listen->responses.empty(); }));
    auto leaving = ben.sharingStore(domain::WorkspaceId{workspaceId}, benInAnns.profile, "Family");
    EXPECT_EQ(runtime::runToCompletion(leaving->leaveWorkspace()),
              app_logic::WorkspaceLeaveResult::left);
    ASSERT_TRUE(runtime::runUntil([&] { return listen->end.has_value(); }));
    EXPECT_EQ(listen->removalCode(), 7);
    // The leave call itself goes to the server; the device drops the workspace and its task
    // afterwards through the session, so both are waited for.
    ASSERT_TRUE(sharingAdvanceUntil(ben.client.clock(), [&] {
        return !ben.deviceWorkspace(workspaceId).has_value() &&
               !ben.session->task(workspaceId, "t-shared").has_value();
    }));
    ASSERT_TRUE(sharingAdvanceUntil(ann.client.clock(), [&] {
        const auto shown = ann.deviceWorkspace(workspaceId);
        return shown && shown->memberships.size() == 1;
    }));
    EXPECT_EQ(ann.deviceWorkspace(workspaceId)->memberships.front().userId.value, ann.uid);
}

// Covers renaming from three sides: a name one character too long, a caller who is no owner, and a
// name of exactly the greatest length, which must reach the open invitation and both devices.
TEST_F(SharingFlowTest, ARenameTheNameRulesRefuseChangesNothingAndOneTheyTakeReachesBoth) {
    const auto [workspaceId, listId] = createFamily();
    ASSERT_FALSE(listId.empty());
    const auto url = invite(workspaceId);
    ben.client.linkTestIdentity("ben");
    // Ben joins straight through the remote call here, without link or preview store. The token is
    // what follows "code=", and 5 is the length of that text.
    const auto token = url.substr(url.find("code=") + 5);
    ASSERT_EQ(runtime::runToCompletion(
                  ben.remote->acceptInvitation(token, testing::emojiProfileSource("Ben"))),
              domain::WorkspaceId{workspaceId});
    // The sessions start after Ben has joined and without pushing, since this test changes nothing
    // on a device: the renames are sharing calls.
    for (auto* user : {&ann, &ben}) {
        user->session.emplace(user->client);
        user->session->synchronize();
    }
    // The face is one scalar of four bytes: the limit counts scalars.
    const std::string face = "\U0001F600";
    // 49 letters and one emoji make 50 scalars but 53 bytes in UTF-8 and 51 units in UTF-16. A
    // limit counted in bytes or UTF-16 units would refuse this name, which has to pass.
    const std::string fifty = std::string(49, 'a') + face;

    // The client's builder sends no longer name: the request goes as another client would send it.
    v1::RenameWorkspaceRequest tooLong;
    tooLong.mutable_workspace_id()->set_value(workspaceId);
    // With one more letter the name has 51 scalars, the shortest length that must be refused.
    tooLong.set_name(fifty + "b");
    const auto refused =
        runtime::runToCompletion(ann.client.transport().renameWorkspace(tooLong, {}));
    EXPECT_EQ(refused.rejected().reason(),
              v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_NAME_TOO_LONG);
    // Only an owner renames.
    EXPECT_EQ(sharingRefusalOf([&] {
                  // "Ours" is well within the length limit, so the refusal comes from Ben's role
                  // and not from the name.
                  return ben.remote->renameWorkspace(domain::WorkspaceId{workspaceId}, "Ours");
              }),
              v1::WORKSPACE_SHARING_REJECTION_REASON_OWNER_REQUIRED);
    // Read from the server's own store after both refusals, so a rename that was refused but still
    // written would show up.
    std::optional<StoredWorkspace> stored;
    server.store().read([&](const StoreReader& reader) {
        if (auto read = readWorkspace(reader, workspaceId)) {
            stored = std::move(*read);
        }
    });
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->workspace.name, "Family");

    // Ben has used the first link, so a second one is made while the workspace is still called
    // "Family". Its preview can show the new name only if the rename reaches open invitations too.
    const auto unused = invite(workspaceId);
    auto store = ann.sharingStore(domain::WorkspaceId{workspaceId}, std::nullopt, "Family");
    store->changeName(fifty);
    EXPECT_TRUE(runtime::runToCompletion(store->renameWorkspace()));

    // The link still to be used shows the name as it is now.
    app_composition::InvitationPreviewStore previews(
        std::make_shared<firebase_adapters::FirestoreInvitationPreviewSource>(
            ben.client.syncTransport()),
        [&clock = ben.client.clock()] { return clock.nowMilliseconds() / 1000; },
        ben.client.clock());
    // The list of workspaces is left empty on purpose: Ben is a member by now, and naming this
    // workspace would give alreadyMember in place of the preview.
    runtime::runToCompletion(previews.load(unused.substr(unused.find("code=") + 5), {}));
    const auto* preview =
        std::get_if<app_logic::InvitationPreviewState::Ready>(&previews.state().value);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document.workspaceName, fifty);

    for (auto* user : {&ann, &ben}) {
        ASSERT_TRUE(sharingAdvanceUntil(user->client.clock(), [&] {
            const auto shown = user->deviceWorkspace(workspaceId);
            return shown && shown->name == fifty;
        }));
    }
}

}  // namespace
}  // namespace quorla::local_server
