// The profile image calls over a scripted server RPC and the real PUT to a stub HTTP server on
// 127.0.0.1, on a fake wall clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QNetworkAccessManager>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/FakeClock.h"

namespace taskapp::v1 {
class PrepareAvatarUploadResponse;
}

namespace quorla::app_composition::testing {

class ProfileImageUploadHarness {
public:
    // 2023-11-14T22:13:20Z.
    static constexpr double kNowMilliseconds = 1700000000000;
    static constexpr const char* kObjectKey = "avatars/user-1/3f1c.jpg";
    // Where the prepared answers send the image; the harness's PUT goes to the stub server's
    // origin with the same path and query.
    static constexpr const char* kSignedUrl = "https://uploads.example.com/a/3f1c.jpg?sig=x";
    static constexpr const char* kSignedTarget = "/a/3f1c.jpg?sig=x";

    ProfileImageUploadHarness();
    ~ProfileImageUploadHarness();
    ProfileImageUploadHarness(const ProfileImageUploadHarness&) = delete;
    ProfileImageUploadHarness& operator=(const ProfileImageUploadHarness&) = delete;

    // A usable prepared answer for kSignedUrl, expiring `secondsAhead` after kNowMilliseconds.
    [[nodiscard]] static taskapp::v1::PrepareAvatarUploadResponse preparedAnswer(
        int secondsAhead = 300);

    // The calls with the PUT that reaches the stub server.
    [[nodiscard]] WorkspaceSharingProfileImageRPC api();

    runtime::FakeClock clock{kNowMilliseconds};
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    rpc::StubHttpServer server;
    // Runs after each PUT has answered, before its status is handed back.
    std::function<void()> afterEachPut;

private:
    QCoro::Task<int> putToStub(ProfileImageUpload put, ProfileImageUploadRequest request,
                               std::string body, runtime::CancellationToken cancellation);

    QNetworkAccessManager network_;
};

}  // namespace quorla::app_composition::testing
