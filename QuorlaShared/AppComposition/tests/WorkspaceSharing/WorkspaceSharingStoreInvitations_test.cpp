/*
 * Drives a workspace sharing store through joining, creating and inviting, against a harness that
 * scripts remote answers and image uploads and records what was sent and reported. A test usually
 * edits the draft profile, scripts an answer or failure and runs the returned task to its end,
 * then compares the recorded calls and the store's remaining state. Tests about events during a
 * call start the task first, change the store while it is busy and only then script the answer.
 * Several invitation tests share an opened sheet with a picked image and count uploads to tell
 * whether an earlier attempt was reused.
 */
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <QSignalSpy>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {
namespace workspace_sharing_store_invitations_test {

using app_logic::WorkspaceSharingFeedbackKey;
using app_logic::WorkspaceSharingInvitation;
using app_logic::WorkspaceSharingRPCError;
using testing::kSharingWorkspace;
using testing::WorkspaceSharingStoreHarness;
using Avatar = app_logic::EditableMembershipAvatar;
using Source = app_logic::WorkspaceProfileUpdateSource;
using InvitationCall =
    std::tuple<domain::WorkspaceId, std::optional<Source>, std::optional<std::string>>;

// 43 characters is a length the store accepts. The same letter repeated 42 times is refused as an
// invalid token before any request.
const std::string kToken(43, 'A');
// The image avatar below carries this key too, so an upload answered with it and a profile
// arriving with that avatar describe the same picture.
const std::string kObjectKey = "avatars/AAAAAAAAAAAAAAAAAAAAAA/BBBBBBBBBBBBBBBBBBBBBB";
// Must differ from the store's own workspace, because a membership of that same workspace does not
// seed the invitation sheet.
const domain::WorkspaceId kSeedWorkspace{"workspace-seed"};
// Used as the id the remote answers with. It differs from the store's workspace and the seed, so a
// task that returns it can only have taken it from the answer.
const domain::WorkspaceId kJoinedWorkspace{"workspace-joined"};
const WorkspaceSharingInvitation kInvitation{.url = "https://quorla.example/i?code=abc",
                                             .expiresAt = {.seconds = 1000, .nanoseconds = 0}};

domain::MembershipAvatar imageAvatar() {
    return {domain::ImageAvatar{.byteSize = 2048,
                                .height = 512,
                                .mimeType = domain::ImageAvatarMimeType::jpeg,
                                .objectKey = kObjectKey,
                                .version = 1,
                                .width = 512}};
}

// Passing no name builds a profile that exists but is unnamed. The store treats that differently
// from a named one: it neither seeds the sheet nor hides the name the person signed in with.
domain::MembershipProfile profileOf(domain::MembershipAvatar avatar,
                                    std::optional<std::string> name) {
    return {.avatar = std::move(avatar), .displayName = std::move(name)};
}

// A complete profile, so an invitation from a shared workspace needs no sheet. Its emoji is the
// harness's draw 0, which the expected sources below repeat to show that the avatar was carried
// over unchanged.
domain::MembershipProfile annProfile() {
    return profileOf({domain::MembershipAvatar::Emoji{WorkspaceSharingStoreHarness::drawnEmoji(0)}},
                     "Ann");
}

// The workspace and the profile are what decide whether a membership seeds the sheet, so the
// remaining fields are fixed.
domain::Membership membershipIn(domain::WorkspaceId workspaceId,
                                domain::MembershipProfile profile) {
    return {.joinedAt = {},
            .notificationSettings = {},
            .profile = std::move(profile),
            .role = domain::MembershipRole::member,
            .userId = domain::UserId{"user-1"},
            .workspaceId = std::move(workspaceId)};
}

// The source expected once a picked image has been uploaded: a full new profile with the key and
// the name together, even if just one of them was edited.
Source uploadedSource(const std::string& objectKey, const std::string& name) {
    return {
        Source::NewProfile{{.avatar = {Avatar::UploadedImage{objectKey}}, .displayName = name}}};
}

std::exception_ptr offline() {
    return std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
}

// Ids count the notices of one store from 1, so comparing the id as well as the key proves that a
// second notice was raised and the first was not simply left standing.
WorkspaceSharingNotice notice(std::int64_t id, WorkspaceSharingFeedbackKey key) {
    return {.id = id, .key = key};
}

// The workspace type is fixed to shared because joins and shared creations are the changes
// reported here. Ensuring a personal workspace reports no event.
app_logic::ProductEvent membershipEvent(app_logic::ProductMembershipAction action) {
    return {app_logic::ProductEvent::WorkspaceMembershipChanged{
        .action = action, .workspaceType = app_logic::ProductWorkspaceType::shared}};
}

TEST(WorkspaceSharingStoreJoin, AccountAndTokenAreCheckedBeforeAnythingIsSent) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    *harness.linkedAccount = false;
    // Both conditions are broken here, an unlinked account and a token one character short. The
    // link notice shows that the account is checked first.
    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(std::string(42, 'A'))), std::nullopt);
    EXPECT_EQ(store.notice(), notice(1, WorkspaceSharingFeedbackKey::linkRequired));

    *harness.linkedAccount = true;
    // The same short token again, now with a linked account, so the token check is reached.
    // Neither refusal may leave the store busy or reach the remote.
    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(std::string(42, 'A'))), std::nullopt);
    EXPECT_EQ(store.notice(), notice(2, WorkspaceSharingFeedbackKey::tokenInvalid));
    EXPECT_EQ(harness.remote->accept.count(), 0U);
    EXPECT_FALSE(store.busy());
    EXPECT_TRUE(harness.analytics->events.empty());
}

TEST(WorkspaceSharingStoreJoin, AnUntouchedProfileIsCopiedAndTheJoinReported) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    harness.remote->accept.answer(kJoinedWorkspace);

    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(kToken)), kJoinedWorkspace);
    // With no edit, the request names the store's own workspace as the source and carries neither
    // avatar nor name.
    EXPECT_EQ(harness.remote->accept.calls(),
              (std::vector<std::tuple<std::string, Source>>{
                  {kToken, {Source::CopySource{kSharingWorkspace}}}}));
    EXPECT_EQ(harness.analytics->events, (std::vector<app_logic::ProductEvent>{membershipEvent(
                                             app_logic::ProductMembershipAction::joined)}));
    EXPECT_FALSE(store.busy());

    // Without a workspace there is nothing to copy from: the draft goes as an emoji profile.
    WorkspaceSharingStoreHarness noWorkspace(
        {.workspaceId = std::nullopt, .profile = annProfile()});
    noWorkspace.remote->accept.answer(kJoinedWorkspace);
    EXPECT_EQ(runtime::runToCompletion(noWorkspace.store->acceptInvitation(kToken)),
              kJoinedWorkspace);
    const Source emoji{
        Source::NewProfile{{.avatar = {Avatar::Emoji{WorkspaceSharingStoreHarness::drawnEmoji(0)}},
                            .displayName = "Ann"}}};
    EXPECT_EQ(noWorkspace.remote->accept.calls(),
              (std::vector<std::tuple<std::string, Source>>{{kToken, emoji}}));
}

// An image already stored with a workspace's profile is referred to by naming that workspace, so
// no upload is needed. Each case picks which workspace is named and whether a new name travels
// with it.
TEST(WorkspaceSharingStoreJoin, AKeptImageAvatarIsCopiedFromTheSeedOrTheStoresWorkspace) {
    struct Case {
        const char* name;
        bool seeded;
        std::optional<std::string> editedName;
        Source expected;
    };
    const std::vector<Case> cases{
        {"the seed's name", true, std::nullopt, {Source::CopySource{kSeedWorkspace}}},
        {"a changed name", true, "Bo", {Source::CopySourceWithDisplayName{kSeedWorkspace, "Bo"}}},
        {"no seed", false, "Bo", {Source::CopySourceWithDisplayName{kSharingWorkspace, "Bo"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Without a name of its own here, the invite button opens the sheet and takes the seed.
        WorkspaceSharingStoreHarness harness(
            {.profile =
                 testCase.seeded ? std::nullopt : std::optional(profileOf(imageAvatar(), "Ann"))});
        auto& store = *harness.store;
        if (testCase.seeded) {
            // Opening the sheet is what puts the seed into the draft. The three assertions stop
            // the case if that did not happen, since the join below would then be testing some
            // other draft.
            runtime::runToCompletion(store.createInvitation(
                membershipIn(kSeedWorkspace, profileOf(imageAvatar(), "Ann"))));
            ASSERT_TRUE(store.invitationProfilePresented());
            ASSERT_TRUE(store.imageAvatarSelected());
            // The seed alone makes the draft dirty, yet the first case still expects a plain copy.
            // A dirty draft therefore does not by itself mean a new profile is sent; what counts
            // is whether it differs from the seed.
            ASSERT_TRUE(store.profileDirty());
        }
        if (testCase.editedName) {
            // Changing the name to "Bo" while keeping the image turns the plain copy into a copy
            // with a display name. The avatar still comes from the named workspace.
            store.changeDisplayName(*testCase.editedName);
        }
        harness.remote->accept.answer(kJoinedWorkspace);

        EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(kToken)), kJoinedWorkspace);
        ASSERT_EQ(harness.remote->accept.count(), 1U);
        EXPECT_EQ(std::get<1>(harness.remote->accept.calls()[0]), testCase.expected);
        // No upload was scripted or expected: a kept image has no picked bytes to send.
        EXPECT_EQ(harness.images->uploads.count(), 0U);
    }
}

// The join's profile starts with the name the person signed in with where the profile names
// none; the profile's own name and the person's edit come first, and the name is what is sent.
TEST(WorkspaceSharingStoreJoin, TheNameSignedInWithIsTheFirstValueWhereTheProfileNamesNone) {
    // A fixed emoji, not a drawn one, so the source expected at the end of the test can be written
    // out literally.
    const domain::MembershipAvatar fox{domain::MembershipAvatar::Emoji{"🦊"}};
    struct Case {
        const char* name;
        std::optional<domain::MembershipProfile> profile;
        std::optional<std::string> signedInAs;
        std::optional<std::string> edit;
        std::string expected;
    };
    for (const Case& testCase : std::vector<Case>{
             {"an unnamed profile", profileOf(fox, std::nullopt), "Bea Roe", std::nullopt,
              "Bea Roe"},
             {"no profile", std::nullopt, "Bea Roe", std::nullopt, "Bea Roe"},
             {"a named profile", profileOf(fox, "Bea"), "Bea Roe", std::nullopt, "Bea"},
             {"an edited draft", profileOf(fox, std::nullopt), "Bea Roe", "B. R.", "B. R."},
             {"a sign-in without a name", profileOf(fox, std::nullopt), std::nullopt, std::nullopt,
              ""},
         }) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness({.profile = testCase.profile});
        auto& store = *harness.store;
        if (testCase.edit) {
            store.changeDisplayName(*testCase.edit);
        }

        // Arrives after the edit on purpose. In the edited case the draft already holds "B. R.",
        // and the late "Bea Roe" must not overwrite it.
        store.receiveAccountDisplayName(testCase.signedInAs);

        EXPECT_EQ(store.displayName().toStdString(), testCase.expected);
        // A name filled in from the sign-in is a starting value and not an edit, so the draft
        // stays clean unless the person typed something.
        EXPECT_EQ(store.profileDirty(), testCase.edit.has_value());
    }

    WorkspaceSharingStoreHarness harness({.profile = profileOf(fox, std::nullopt)});
    auto& store = *harness.store;
    store.receiveAccountDisplayName("Bea Roe");
    store.changeDisplayName("B");
    // The discard goes back to the starting value, which is the signed-in name here: "Bea Roe"
    // becomes "B" and then "Bea Roe" again, not an empty field.
    store.discardProfileDraft();
    EXPECT_EQ(store.displayName(), QStringLiteral("Bea Roe")) << "a discarded edit starts again";
    harness.remote->accept.answer(kJoinedWorkspace);

    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(kToken)), kJoinedWorkspace);
    // The draft is clean and the store has a workspace, yet a new profile is sent. The profile in
    // that workspace has no name, so copying it would leave "Bea Roe" out of the join.
    const Source sent{
        Source::NewProfile{{.avatar = {Avatar::Emoji{"🦊"}}, .displayName = "Bea Roe"}}};
    EXPECT_EQ(harness.remote->accept.calls(),
              (std::vector<std::tuple<std::string, Source>>{{kToken, sent}}));
    EXPECT_EQ(store.displayNameFeedback(), std::nullopt);
}

TEST(WorkspaceSharingStoreJoin, APickedImageIsUploadedFirstAndAFailureLeavesTheDraft) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    store.changeDisplayName("Ann");
    store.selectImage(QByteArray("picked"));
    // The upload succeeds and the join after it fails, so the failure comes when the key already
    // exists. The recorded request proves the order, as it carries the key that the upload
    // answered.
    harness.images->uploads.answer(kObjectKey);
    harness.remote->accept.fail(std::runtime_error("broken"));

    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(kToken)), std::nullopt);
    EXPECT_EQ(harness.remote->accept.calls(), (std::vector<std::tuple<std::string, Source>>{
                                                  {kToken, uploadedSource(kObjectKey, "Ann")}}));
    EXPECT_EQ(store.notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
    // The picked bytes and the dirty mark survive the failure, so the person can try again without
    // choosing the image or typing the name a second time.
    EXPECT_EQ(store.draftImageData(), QByteArray("picked"));
    EXPECT_TRUE(store.profileDirty());
    EXPECT_TRUE(harness.analytics->events.empty());
}

TEST(WorkspaceSharingStoreCreation, SendsTheNameFieldAndTheDraftAndReportsTheCreation) {
    // Starts with no workspace, an empty workspace name and no profile. The three attempts below
    // then each get one step further: workspace name, display name, request.
    WorkspaceSharingStoreHarness harness({.workspaceId = std::nullopt, .name = ""});
    auto& store = *harness.store;
    EXPECT_EQ(
        runtime::runToCompletion(store.createSharedWorkspace(rpc_contract::BootstrapLocale::en)),
        std::nullopt);
    // The revision goes up when a submission is refused for its workspace name, which makes a
    // refusal visible even where the text itself has not changed.
    EXPECT_EQ(store.nameValidationRevision(), 1);

    store.changeName("Family");
    EXPECT_EQ(
        runtime::runToCompletion(store.createSharedWorkspace(rpc_contract::BootstrapLocale::en)),
        std::nullopt);
    EXPECT_EQ(store.displayNameFeedback(),
              WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::displayNameRequired});

    store.changeDisplayName("Ann");
    harness.remote->createShared.answer(kJoinedWorkspace);
    EXPECT_EQ(
        runtime::runToCompletion(store.createSharedWorkspace(rpc_contract::BootstrapLocale::de)),
        kJoinedWorkspace);
    // No profile was given, so the draft's emoji is whatever the store started with. It is read
    // back from the store instead of being assumed.
    const Source emoji{Source::NewProfile{
        {.avatar = {Avatar::Emoji{store.emoji().toStdString()}}, .displayName = "Ann"}}};
    // The list holds a single call although three were attempted, so the two refused attempts sent
    // nothing. The locale is the one passed to the last attempt, not an earlier one.
    EXPECT_EQ(harness.remote->createShared.calls(),
              (std::vector<std::tuple<rpc_contract::BootstrapLocale, std::string, Source>>{
                  {rpc_contract::BootstrapLocale::de, "Family", emoji}}));
    EXPECT_EQ(harness.analytics->events, (std::vector<app_logic::ProductEvent>{membershipEvent(
                                             app_logic::ProductMembershipAction::created)}));
}

TEST(WorkspaceSharingStoreCreation, ACreationEndedByTheFlowsDismissalGivesNothing) {
    WorkspaceSharingStoreHarness harness({.workspaceId = std::nullopt, .profile = annProfile()});
    auto& store = *harness.store;
    auto create = store.createSharedWorkspace(rpc_contract::BootstrapLocale::en);
    // The store is busy as soon as the task is created, before anything drives it. The
    // cancellation therefore meets a creation that is really under way.
    ASSERT_TRUE(store.busy());
    store.cancelPresentation();
    EXPECT_FALSE(store.busy());

    // The answer comes after the dismissal and would be a success. The task must still end with no
    // workspace and no reported creation, because its flow is gone.
    harness.remote->createShared.answer(kJoinedWorkspace);
    EXPECT_EQ(runtime::runToCompletion(std::move(create)), std::nullopt);
    EXPECT_TRUE(harness.analytics->events.empty());

    // The personal workspace asks only `busy`.
    store.setImageSelectionInProgress(true);
    // Succeeds although an image selection is marked as in progress, since that state does not
    // hold back this call.
    harness.remote->ensurePersonal.answer(kJoinedWorkspace);
    EXPECT_EQ(
        runtime::runToCompletion(store.ensurePersonalWorkspace(rpc_contract::BootstrapLocale::en)),
        kJoinedWorkspace);
    EXPECT_TRUE(harness.analytics->events.empty());
}

TEST(WorkspaceSharingStoreInvitation, FromASharedWorkspaceWithAProfileItInvitesAtOnce) {
    WorkspaceSharingStoreHarness harness({.profile = annProfile()});
    auto& store = *harness.store;
    harness.remote->invitation.answer(kInvitation);

    runtime::runToCompletion(store.createInvitation(std::nullopt));
    // Both optional parts are absent: the profile is unedited and the workspace is already shared,
    // so there is neither a profile nor a name to send.
    EXPECT_EQ(harness.remote->invitation.calls(),
              (std::vector<InvitationCall>{{kSharingWorkspace, std::nullopt, std::nullopt}}));
    EXPECT_EQ(store.createdInvitation(), kInvitation);
    EXPECT_EQ(store.createdInvitationWorkspaceName(), QStringLiteral("Team"));
    EXPECT_FALSE(store.invitationProfilePresented());

    // An edited draft goes with it.
    store.changeDisplayName("Bo");
    harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(store.createInvitation(std::nullopt));
    // The emoji is untouched, but the invitation still carries the complete profile with the new
    // name. Success then makes the draft clean again.
    const Source edited{
        Source::NewProfile{{.avatar = {Avatar::Emoji{WorkspaceSharingStoreHarness::drawnEmoji(0)}},
                            .displayName = "Bo"}}};
    EXPECT_EQ(std::get<1>(harness.remote->invitation.calls().back()), edited);
    EXPECT_FALSE(store.profileDirty());
}

// A personal workspace needs a name before it can be shared. The profile here is complete, so the
// name is the sheet's sole requirement, which keeps the two needs apart.
TEST(WorkspaceSharingStoreInvitation, FromAPersonalWorkspaceTheSheetAsksANameAndTurnsItShared) {
    WorkspaceSharingStoreHarness harness(
        {.workspaceKind = domain::WorkspaceKind::personal, .profile = annProfile()});
    auto& store = *harness.store;
    runtime::runToCompletion(store.createInvitation(std::nullopt));
    EXPECT_TRUE(store.invitationProfilePresented());
    EXPECT_TRUE(store.invitationNeedsWorkspaceName());
    EXPECT_FALSE(store.invitationNeedsProfile());
    // The sheet's name field starts empty instead of taking over the name the workspace already
    // has, so submitting it unchanged is refused.
    EXPECT_EQ(store.invitationWorkspaceName(), QString());
    EXPECT_EQ(harness.remote->invitation.count(), 0U);

    runtime::runToCompletion(store.saveProfileAndCreateInvitation());
    EXPECT_EQ(store.invitationWorkspaceNameValidationRevision(), 1);
    EXPECT_EQ(store.invitationWorkspaceNameFeedback(),
              WorkspaceSharingFeedback{.key = WorkspaceSharingFeedbackKey::nameInvalid});

    store.changeInvitationWorkspaceName("Family");
    harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(store.saveProfileAndCreateInvitation());
    // One recorded call for two submissions: the empty name was stopped locally. The profile part
    // stays absent because the profile was not edited, while "Family" goes in the name part.
    EXPECT_EQ(harness.remote->invitation.calls(),
              (std::vector<InvitationCall>{{kSharingWorkspace, std::nullopt, "Family"}}));
    EXPECT_FALSE(store.invitationProfilePresented());
    EXPECT_EQ(store.createdInvitation(), kInvitation);
    EXPECT_EQ(store.createdInvitationWorkspaceName(), QStringLiteral("Family"));
    // The accepted name also becomes the store's own workspace name, without waiting for a
    // synchronized update.
    EXPECT_EQ(store.name(), QStringLiteral("Family"));

    // The workspace is shared now: the next invitation needs no name.
    harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(store.createInvitation(std::nullopt));
    EXPECT_FALSE(store.invitationProfilePresented());
    EXPECT_EQ(harness.remote->invitation.calls().back(),
              (InvitationCall{kSharingWorkspace, std::nullopt, std::nullopt}));
}

// Each failing case breaks one condition, the workspace or the name. The sheet opens in all three,
// so the seed affects the draft and not whether the sheet is shown.
TEST(WorkspaceSharingStoreInvitation, OnlyAnotherWorkspacesNamedProfileSeedsTheSheet) {
    struct Case {
        const char* name;
        domain::Membership initial;
        bool seeds;
    };
    const std::vector<Case> cases{
        {"another workspace's", membershipIn(kSeedWorkspace, profileOf(imageAvatar(), "Ann")),
         true},
        {"the same workspace's", membershipIn(kSharingWorkspace, profileOf(imageAvatar(), "Ann")),
         false},
        {"one without a name", membershipIn(kSeedWorkspace, profileOf(imageAvatar(), std::nullopt)),
         false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceSharingStoreHarness harness;
        auto& store = *harness.store;
        runtime::runToCompletion(store.createInvitation(testCase.initial));
        EXPECT_TRUE(store.invitationProfilePresented());
        EXPECT_TRUE(store.invitationNeedsProfile());
        EXPECT_EQ(store.displayName(), testCase.seeds ? QStringLiteral("Ann") : QString());
        EXPECT_EQ(store.imageAvatarSelected(), testCase.seeds);
        EXPECT_EQ(store.profileDirty(), testCase.seeds);
        // With a seed the image avatar is the seed's. Without one it must equal the store's
        // current avatar, which shows that the rejected membership's image was not kept anywhere.
        EXPECT_EQ(store.imageAvatar(), testCase.seeds ? imageAvatar() : store.avatar());
    }
}

// A store whose invitation needs a profile, with the sheet open and "Ann" and a picked image
// in the draft.
struct PickedImageSheet {
    // The sheet has to be open before the edits, and it opens here because the default harness has
    // no profile. Both members are already initialized when this body runs.
    PickedImageSheet() {
        runtime::runToCompletion(store.createInvitation(std::nullopt));
        store.changeDisplayName("Ann");
        store.selectImage(QByteArray("picked"));
    }

    // Submits the sheet; the upload, if any, answers the next key.
    void submitFailing(const std::exception_ptr& error) {
        // The key ends in the number of uploads so far: "0" for the first, "1" for the second. A
        // submission that reuses an earlier key does not raise the count, so the next one scripts
        // the same number again and the expected keys stay predictable.
        harness.images->uploads.answer(kObjectKey +
                                       std::to_string(harness.images->uploads.count()));
        harness.remote->invitation.fail(error);
        runtime::runToCompletion(store.saveProfileAndCreateInvitation());
    }

    // Must be declared before the reference below. Members are initialized in declaration order,
    // and the reference is bound through the harness.
    WorkspaceSharingStoreHarness harness;
    WorkspaceSharingStore& store = *harness.store;
};

TEST(WorkspaceSharingStoreInvitation, AKeptAttemptSendsTheUploadedKeyAgainWithoutUploading) {
    PickedImageSheet sheet;
    auto& store = sheet.store;
    sheet.submitFailing(offline());
    EXPECT_EQ(sheet.harness.images->uploads.count(), 1U);
    EXPECT_TRUE(store.invitationProfilePresented());
    // Being offline raises no notice, unlike the general error in other tests. The sheet simply
    // stays open for another try.
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(store.createdInvitation(), std::nullopt);

    sheet.harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(store.saveProfileAndCreateInvitation());
    EXPECT_EQ(sheet.harness.images->uploads.count(), 1U);
    // Both requests must be identical and carry the key of the first upload. A key ending in "1"
    // would mean the image had been sent again.
    const auto sent = uploadedSource(kObjectKey + "0", "Ann");
    EXPECT_EQ(sheet.harness.remote->invitation.calls(),
              (std::vector<InvitationCall>{{kSharingWorkspace, sent, std::nullopt},
                                           {kSharingWorkspace, sent, std::nullopt}}));
    EXPECT_FALSE(store.invitationProfilePresented());
    EXPECT_EQ(store.createdInvitation(), kInvitation);
    // After success the picked bytes are dropped while the image remains the selected kind of
    // avatar, now as a saved picture and no longer as an unsaved edit.
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_TRUE(store.imageAvatarSelected());
    EXPECT_FALSE(store.profileDirty());
}

TEST(WorkspaceSharingStoreInvitation, ItsOwnProfileArrivingDuringTheCallBecomesTheDraft) {
    PickedImageSheet sheet;
    auto& store = sheet.store;
    // Scripted with the bare key instead of through the failing helper, because the profile that
    // arrives below must carry exactly the key that was uploaded.
    sheet.harness.images->uploads.answer(kObjectKey);
    auto submit = store.saveProfileAndCreateInvitation();
    // Waits until the request is recorded, so the upload has finished and the invitation is
    // unanswered when the profile arrives. An earlier arrival would come before the store knew its
    // own key.
    ASSERT_TRUE(runtime::runUntil([&] { return sheet.harness.remote->invitation.count() == 1; }));

    // The synchronized profile with the uploaded key: the user's own submission.
    store.receiveProfile(profileOf(imageAvatar(), "Ann"));
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(store.draftImageData(), QByteArray("picked"));

    sheet.harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(std::move(submit));
    // Once the call ends, the profile received meanwhile replaces the draft. The avatar is then
    // the full synchronized image with its size and version, not just the uploaded key.
    EXPECT_EQ(store.avatar(), imageAvatar());
    EXPECT_EQ(store.displayName(), QStringLiteral("Ann"));
    EXPECT_TRUE(store.imageAvatarSelected());
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_FALSE(store.profileDirty());
    EXPECT_EQ(store.notice(), std::nullopt);
}

// The attempt is kept or dropped as a whole: changing just the name makes the image upload again,
// under the key ending in "1".
TEST(WorkspaceSharingStoreInvitation, AnEditAfterAFailureDropsTheAttemptAndUploadsAgain) {
    PickedImageSheet sheet;
    sheet.submitFailing(offline());
    sheet.store.changeDisplayName("Bo");

    sheet.submitFailing(offline());
    EXPECT_EQ(sheet.harness.images->uploads.count(), 2U);
    EXPECT_EQ(std::get<1>(sheet.harness.remote->invitation.calls().back()),
              uploadedSource(kObjectKey + "1", "Bo"));
}

TEST(WorkspaceSharingStoreInvitation, AFailedSubmissionAsksWhatTheWorkspaceNeedsNow) {
    WorkspaceSharingStoreHarness harness;
    auto& store = *harness.store;
    runtime::runToCompletion(store.createInvitation(std::nullopt));
    ASSERT_TRUE(store.invitationProfilePresented());
    ASSERT_FALSE(store.invitationNeedsWorkspaceName());
    store.changeDisplayName("Ann");
    auto submit = store.saveProfileAndCreateInvitation();
    // The request has to be in flight before the workspace kind changes, otherwise the change
    // would alter what the sheet asks before the submission.
    ASSERT_TRUE(runtime::runUntil([&] { return harness.remote->invitation.count() == 1; }));

    // The workspace turned personal during the call, while the store was busy.
    store.receiveWorkspaceKind(domain::WorkspaceKind::personal);
    // While the store is busy, the sheet's questions stay as they were at submission. They are
    // worked out again when the call fails, and the sheet then asks for a name as well as the
    // profile.
    EXPECT_FALSE(store.invitationNeedsWorkspaceName());
    harness.remote->invitation.fail(std::runtime_error("broken"));
    runtime::runToCompletion(std::move(submit));
    EXPECT_TRUE(store.invitationProfilePresented());
    EXPECT_TRUE(store.invitationNeedsWorkspaceName());
    EXPECT_TRUE(store.invitationNeedsProfile());
    EXPECT_EQ(store.notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
}

TEST(WorkspaceSharingStoreInvitation, OnlyAnEditOfTheNamesBytesDropsTheAttempt) {
    PickedImageSheet sheet;
    sheet.store.changeDisplayName("Zo\u00EB");
    sheet.submitFailing(offline());

    // Typed again as it was: the same draft.
    sheet.store.changeDisplayName("Zo\u00EB");
    // Setting an equal name is not an edit, so the attempt survives and the upload count stays at
    // 1.
    sheet.submitFailing(offline());
    EXPECT_EQ(sheet.harness.images->uploads.count(), 1U);

    // The same text in decomposed form is another draft.
    sheet.store.changeDisplayName("Zoe\u0308");
    // Both spellings look the same but differ in UTF-8: "Zo" plus C3 AB is four bytes, "Zoe" plus
    // CC 88 is five. A comparison that normalized the text would reuse the attempt and send the
    // older spelling.
    sheet.submitFailing(offline());
    EXPECT_EQ(sheet.harness.images->uploads.count(), 2U);
    EXPECT_EQ(std::get<1>(sheet.harness.remote->invitation.calls().back()),
              uploadedSource(kObjectKey + "1", "Zoe\u0308"));
}

// Refusals that name a final reason drop the attempt, since repeating the same request cannot
// help. Errors that are retryable, unnamed or unknown keep it, so the uploaded key can be sent
// again.
TEST(WorkspaceSharingStoreInvitation, WhichFailuresKeepTheAttempt) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        bool kept;
    };
    // Takes a plain number so that a case can pass a value, such as 999, for which the client has
    // no named reason.
    const auto sharingRejected = [](int reason) {
        return std::make_exception_ptr(WorkspaceSharingRPCError::sharingRejected(
            static_cast<taskapp::v1::WorkspaceSharingRejectionReason>(reason)));
    };
    const std::vector<Case> cases{
        {"a named sharing refusal", sharingRejected(1), false},
        {"a sharing refusal without a reason", sharingRejected(0), true},
        {"a sharing refusal this client cannot name", sharingRejected(999), true},
        {"a source no request can carry",
         std::make_exception_ptr(WorkspaceSharingRPCError::invalidProfileSource()), false},
        {"an invalid request",
         std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::InvalidRequest{})),
         false},
        {"a final profile refusal",
         std::make_exception_ptr(WorkspaceSharingRPCError::profileUpdateRejected(
             taskapp::v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_PROFILE_INVALID)),
         false},
        {"a retryable profile refusal",
         std::make_exception_ptr(WorkspaceSharingRPCError::profileUpdateRejected(
             taskapp::v1::UPDATE_MEMBERSHIP_PROFILE_REJECTION_REASON_TRANSACTION_FAILED)),
         true},
        {"any other error", std::make_exception_ptr(std::runtime_error("broken")), true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PickedImageSheet sheet;
        sheet.submitFailing(testCase.error);
        // The second submission is there to reveal what the first left behind, and its own failure
        // does not matter. A kept attempt leaves the count at 1; a dropped one uploads again and
        // makes it 2. A new sheet per case starts the count from zero.
        sheet.submitFailing(offline());
        EXPECT_EQ(sheet.harness.images->uploads.count(), testCase.kept ? 1U : 2U);
    }
}

TEST(WorkspaceSharingStoreInvitation, CancellingTheSheetDropsTheRunningInvitation) {
    PickedImageSheet sheet;
    auto& store = sheet.store;
    sheet.harness.images->uploads.answer(kObjectKey);
    auto submit = store.saveProfileAndCreateInvitation();
    // The upload is done and the invitation is waiting when the sheet is cancelled, the latest
    // point at which the store can still abandon it before an answer.
    ASSERT_TRUE(runtime::runUntil([&] { return sheet.harness.remote->invitation.count() == 1; }));
    ASSERT_TRUE(store.busy());

    store.cancelInvitationProfile();
    EXPECT_FALSE(store.busy());
    EXPECT_FALSE(store.invitationProfilePresented());
    // The remote still answers with a valid invitation and the task is run to its end. The store
    // must not publish it or open the sheet again.
    sheet.harness.remote->invitation.answer(kInvitation);
    runtime::runToCompletion(std::move(submit));
    EXPECT_EQ(store.createdInvitation(), std::nullopt);
    EXPECT_FALSE(store.invitationProfilePresented());
    // The draft was reset by the discard; nothing the call answered came back into it.
    EXPECT_EQ(store.displayName(), QString());
    EXPECT_EQ(store.draftImageData(), std::nullopt);
    EXPECT_FALSE(store.profileDirty());
}

TEST(WorkspaceSharingStoreInvitation, NeedsALinkedAccountAndAWorkspace) {
    WorkspaceSharingStoreHarness unlinked({.profile = annProfile()});
    *unlinked.linkedAccount = false;
    runtime::runToCompletion(unlinked.store->createInvitation(std::nullopt));
    EXPECT_EQ(unlinked.store->notice(), notice(1, WorkspaceSharingFeedbackKey::linkRequired));

    // A second harness gives this case its own notice ids, so it also expects id 1. Its account is
    // left as the harness sets it up, and the missing workspace yields the general failure notice.
    WorkspaceSharingStoreHarness noWorkspace({.workspaceId = std::nullopt});
    runtime::runToCompletion(noWorkspace.store->createInvitation(std::nullopt));
    EXPECT_EQ(noWorkspace.store->notice(), notice(1, WorkspaceSharingFeedbackKey::failed));
    // Adding the two counts checks both stores at once: a sum of zero means that neither sent an
    // invitation.
    EXPECT_EQ(unlinked.remote->invitation.count() + noWorkspace.remote->invitation.count(), 0U);
}

}  // namespace workspace_sharing_store_invitations_test
}  // namespace quorla::app_composition
