/*
 * Joins the profile image calls to a scripted RPC, a fake clock and a stub server. A prepared
 * answer names a signed https address, and the PUT wrapper swaps that address for the stub's
 * before the real upload code sends it.
 */
#include "AppComposition/testing/WorkspaceSharing/ProfileImageUploadHarness.h"

#include <utility>

#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageHttpUpload.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition::testing {

ProfileImageUploadHarness::ProfileImageUploadHarness() = default;

// Sleepers are cancelled and offloaded work is finished here, while the clock, server and network
// manager are still alive.
ProfileImageUploadHarness::~ProfileImageUploadHarness() {
    clock.cancelSleepers();
    runtime::finishOffloadedWork();
}

taskapp::v1::PrepareAvatarUploadResponse ProfileImageUploadHarness::preparedAnswer(
    int secondsAhead) {
    taskapp::v1::PrepareAvatarUploadResponse response;
    auto& prepared = *response.mutable_prepared();
    prepared.set_object_key(kObjectKey);
    prepared.set_upload_url(kSignedUrl);
    prepared.set_upload_if_none_match("*");
    // The expiry is in whole seconds on the fake clock's starting time: 1700000000 + 300 by
    // default, however far a test has moved the clock since.
    prepared.mutable_expires_at()->set_seconds(static_cast<std::int64_t>(kNowMilliseconds / 1000) +
                                               secondsAhead);
    return response;
}

// The returned calls point back to this harness, its clock and its network manager, so they must
// not outlive it.
WorkspaceSharingProfileImageRPC ProfileImageUploadHarness::api() {
    auto put = makeProfileImageHttpUpload(&network_);
    return WorkspaceSharingProfileImageRPC(
        rpc,
        [this, put = std::move(put)](ProfileImageUploadRequest request, std::string body,
                                     runtime::CancellationToken cancellation) {
            return putToStub(put, std::move(request), std::move(body), std::move(cancellation));
        },
        clock);
}

QCoro::Task<int> ProfileImageUploadHarness::putToStub(ProfileImageUpload put,
                                                      ProfileImageUploadRequest request,
                                                      std::string body,
                                                      runtime::CancellationToken cancellation) {
    // Loopback has no TLS: the signed https address is sent to the stub server instead.
    if (request.url == kSignedUrl) {
        // Any other address goes out unchanged.
        request.url = server.origin() + kSignedTarget;
    }
    auto sending = put(std::move(request), std::move(body), std::move(cancellation));
    const int status = co_await std::move(sending);
    // A PUT that throws never gets here, so the hook runs just for those that returned a status.
    if (afterEachPut) {
        afterEachPut();
    }
    co_return status;
}

}  // namespace quorla::app_composition::testing
