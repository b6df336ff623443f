// Image avatars through the client's profile image calls and their PUT against the server on
// 127.0.0.1: the uploaded JPEG becomes a member's avatar that another member's device shows from
// the public assets port, and only its uploader's, stored JPEG can be one.
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalAttachmentClient.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using Source = app_logic::WorkspaceProfileUpdateSource;
using testing::emojiProfileSource;
using testing::InProcessLocalServer;
using testing::LocalAttachmentClient;
using testing::LocalSharingUser;

// Settings for the server both users share. Whatever is not set here keeps the default of
// LocalServerSettings.
LocalServerSettings avatarServerSettings() {
    LocalServerSettings settings;
    settings.testIdentity = true;
    settings.invitationOrigin = "https://invite.quorla.test";
    return settings;
}

// The profile names its image by object key alone. No width, height, byte size or type is passed
// along, so the values checked in the first test can't have been echoed from this request.
Source avatarImageSource(const std::string& objectKey, const std::string& name) {
    return Source{Source::NewProfile{
        .profile = {.avatar = {app_logic::EditableMembershipAvatar::UploadedImage{
                        domain::CanonicalText{objectKey}}},
                    .displayName = domain::CanonicalText{name}}}};
}

// Moves the client's clock on in half-second steps, running the event loop at each, until `done`.
bool avatarAdvanceUntil(runtime::FakeClock& clock, const std::function<bool()>& done) {
    // At most 240 steps of 500 ms, which is two minutes of the client's clock. Each step also
    // gives the event loop up to 200 ms of real time, so work that waits on the network gets its
    // turn before the clock jumps again.
    for (int step = 0; step < 240; ++step) {
        if (runtime::runUntil(done, std::chrono::milliseconds(200))) {
            return true;
        }
        clock.advanceBy(500);
    }
    // The last round moves the clock after its own check, so the condition gets one final look.
    return done();
}

// The order of the fields matters: the users connect to the server and the attachment clients work
// through the users' clients, so each is built after what it uses and destroyed before it.
class AvatarUploadsTest : public ::testing::Test {
protected:
    InProcessLocalServer server{avatarServerSettings()};
    LocalSharingUser ann{server, "ann"};
    LocalSharingUser ben{server, "ben"};
    LocalAttachmentClient annFiles{ann.client};
    LocalAttachmentClient benFiles{ben.client};
};

TEST_F(AvatarUploadsTest, AnUploadedJpegIsTheAvatarAnotherMemberSees) {
    const auto jpeg = testing::testJpeg(512);
    const auto key = annFiles.uploadAvatar(jpeg);
    const auto team = runtime::runToCompletion(ann.remote->createSharedWorkspace(
        rpc_contract::BootstrapLocale::en, "Team", avatarImageSource(key, "Ann")));
    // The invitation is made for the workspace Ann has just created, whose profile there already
    // carries the uploaded image.
    const auto invitation =
        runtime::runToCompletion(ann.remote->createInvitation(team, std::nullopt, std::nullopt));
    // The code is taken as everything after "code=", whose length is the 5 that is added, so this
    // relies on the code being the last part of the link.
    runtime::runToCompletion(ben.remote->acceptInvitation(
        invitation.url.substr(invitation.url.find("code=") + 5), emojiProfileSource("Ben")));

    // Ben's session starts after he has joined, so what his device shows of the workspace has come
    // to it by synchronizing.
    ben.session.emplace(ben.client);
    ben.session->synchronize();
    // Waits for both memberships, not just for the workspace: a device that knows of the workspace
    // but not yet of Ann's membership has no avatar to compare.
    ASSERT_TRUE(avatarAdvanceUntil(ben.client.clock(), [&] {
        const auto shown = ben.deviceWorkspace(team.value);
        return shown && shown->memberships.size() == 2;
    }));
    const auto shown = ben.deviceWorkspace(team.value);
    // Ann is looked up by her user id, so the test does not depend on the order of the
    // memberships.
    const auto anns =
        std::ranges::find(shown->memberships, domain::UserId{ann.uid}, &domain::Membership::userId);
    ASSERT_NE(anns, shown->memberships.end());
    // get_if gives null when the avatar is of another kind, such as an emoji, so the check below
    // has to come before the fields are read.
    const auto* image = std::get_if<domain::ImageAvatar>(&anns->profile.avatar.value);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->objectKey, key);
    EXPECT_EQ(image->width, 512);
    EXPECT_EQ(image->height, 512);
    // The size must be that of the very bytes uploaded, and the fetch below compares the bytes
    // themselves.
    EXPECT_EQ(image->byteSize, static_cast<std::int64_t>(jpeg.size()));
    EXPECT_EQ(image->mimeType, domain::ImageAvatarMimeType::jpeg);

    // Ben's device finds the image where the app's runtime configuration puts public assets.
    const auto url = app_logic::MembershipAvatarDisplayLogic::publicImageURL(
        key, "http://127.0.0.1:" + std::to_string(server.assetsPort()));
    ASSERT_TRUE(url);
    const auto fetched = testing::fetchBytes(ben.client.network(), *url);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, jpeg);
    // A key that nothing was uploaded under answers 404, which shows that the 200 above is about
    // Ann's image and not an answer for any path.
    EXPECT_EQ(testing::fetchBytes(ben.client.network(),
                                  "http://127.0.0.1:" + std::to_string(server.assetsPort()) +
                                      "/avatars/AAAAAAAAAAAAAAAAAAAAAA/AAAAAAAAAAAAAAAAAAAAAA")
                  .status,
              404);
}

TEST_F(AvatarUploadsTest, OnlyTheUploadersStoredJpegBecomesAnAvatar) {
    const auto key = annFiles.uploadAvatar(testing::testJpeg(512));
    // Gives the reason the server refused the workspace for, or 0 when it was created. An error of
    // any other type is not caught here and fails the test.
    const auto refusal = [&](LocalSharingUser& user, const std::string& objectKey) {
        try {
            runtime::runToCompletion(user.remote->createSharedWorkspace(
                rpc_contract::BootstrapLocale::en, "Mine", avatarImageSource(objectKey, "Me")));
        } catch (const app_logic::WorkspaceSharingRPCError& error) {
            return error.reason();
        }
        return 0;
    };
    // The object exists and is a stored JPEG, so what differs from the accepted case at the end is
    // the user who names it.
    EXPECT_EQ(refusal(ben, key), v1::WORKSPACE_SHARING_REJECTION_REASON_PROFILE_INVALID);
    // Prepared but never PUT.
    v1::PrepareAvatarUploadRequest request;
    // The operation id is fixed because the same request is sent a second time below.
    request.set_operation_id("0f5b1c1e-8d0a-4c56-9d55-2f3cb7f0a001");
    request.set_mime_type(v1::IMAGE_AVATAR_MIME_TYPE_JPEG);
    const auto prepared =
        runtime::runToCompletion(ann.client.transport().prepareAvatarUpload(request, {}));
    ASSERT_TRUE(prepared.has_prepared());
    // Ann prepared this key herself, so ownership is not the issue: it is refused because no bytes
    // have been stored under it.
    EXPECT_EQ(refusal(ann, prepared.prepared().object_key()),
              v1::WORKSPACE_SHARING_REJECTION_REASON_PROFILE_INVALID);
    // The same operation again gets the same upload.
    EXPECT_EQ(runtime::runToCompletion(ann.client.transport().prepareAvatarUpload(request, {}))
                  .SerializeAsString(),
              prepared.SerializeAsString());
    // Ann's own key is tried last. It shows that Ben's refusal came from who he is, not from the
    // image, and that his attempt did not use the key up.
    EXPECT_EQ(refusal(ann, key), 0);
}

}  // namespace
}  // namespace quorla::local_server
