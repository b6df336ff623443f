/*
 * Drives the profile image RPC wrapper through a harness made of a scripted RPC client, a local
 * stub HTTP server and a clock that the tests set. The first tests cover prepare(): what the
 * request carries, which answers are refused, and how call failures and cancellation come back.
 * The later ones hand a target directly to upload() and judge both the error it ends with and the
 * requests the stub server recorded. A last test, outside the fixture, calls the bare PUT function
 * with addresses that yield no HTTP answer. Scripted answers have to be in place before the call
 * that consumes them.
 */
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPC.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>

#include "AppComposition/WorkspaceSharing/ProfileImage/ProfileImageHttpUpload.h"
#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProfileImageRPCError.h"
#include "AppComposition/testing/WorkspaceSharing/ProfileImageUploadHarness.h"
#include "RPC/Protocol/NetworkError.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace profile_image_rpc_test {

namespace v1 = taskapp::v1;
using RPCError = WorkspaceSharingProfileImageRPCError;
using testing::ProfileImageUploadHarness;

const sync::LocalOperationId kOperation{"0b7e5f0c-8d2a-4c1e-9f3a-6b5d4e3c2a19"};
// These are the JPEG start and end markers with no picture between them. That is enough here
// because upload() sends the bytes as they are, and the PUT test compares the body with them byte
// for byte.
const WorkspaceSharingProcessedProfileImage kImage{.data = std::string("\xFF\xD8\xFF\xD9", 4)};

// The error `run` ends with, or null when it succeeds.
std::exception_ptr outcomeOf(const std::function<void()>& run) {
    try {
        run();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

// The ASSERT leaves only this helper, so a table-driven test goes on with its next case, and
// `name` tells which one failed. An exception that is neither an RPCError nor a std::exception
// escapes to the test itself.
void expectRPCError(const std::exception_ptr& outcome, const RPCError& expected,
                    const std::string& name) {
    ASSERT_TRUE(outcome) << name << ": succeeded";
    try {
        std::rethrow_exception(outcome);
    } catch (const RPCError& error) {
        EXPECT_EQ(error, expected) << name << ": " << error.what() << " " << error.payload();
        EXPECT_EQ(error.rpcNoticeHandled(), expected.rpcNoticeHandled()) << name;
    } catch (const std::exception& other) {
        ADD_FAILURE() << name << ": another error: " << other.what();
    }
}

// Passes for Error and for types derived from it. The Error clause has to stand before the
// std::exception one, which would otherwise catch every Error that derives from std::exception and
// report it as wrong.
template <class Error>
void expectErrorOf(const std::exception_ptr& outcome, const std::string& name) {
    ASSERT_TRUE(outcome) << name << ": succeeded";
    try {
        std::rethrow_exception(outcome);
    } catch (const Error&) {
        SUCCEED();
    } catch (const std::exception& other) {
        ADD_FAILURE() << name << ": another error: " << other.what();
    }
}

class WorkspaceSharingProfileImageRPCTest : public ::testing::Test {
protected:
    // Blocks until the task has ended and lets its exception out, which is what outcomeOf() relies
    // on to capture failures.
    rpc_contract::PreparedAvatarUpload prepare(runtime::CancellationToken cancellation = {}) {
        return runtime::runToCompletion(api_.prepare(kOperation, std::move(cancellation)));
    }

    void upload(rpc_contract::PreparedAvatarUpload prepared,
                runtime::CancellationToken cancellation = {}) {
        runtime::runToCompletion(api_.upload(kImage, std::move(prepared), std::move(cancellation)));
    }

    // A prepared upload to `path` on the stub server, expiring at `expiresAt`.
    rpc_contract::PreparedAvatarUpload preparedAt(domain::Instant expiresAt,
                                                  const std::string& path = "/put") const {
        // Built by hand instead of through prepare(), so the upload tests choose the expiry freely
        // and make no RPC that would need an answer.
        return {.objectKey = ProfileImageUploadHarness::kObjectKey,
                .target = {.uploadUrl = harness_.server.origin() + path, .expiresAt = expiresAt}};
    }

    // The harness time in whole seconds. The zero nanoseconds hold only while kNowMilliseconds is
    // a multiple of 1000; the expiry test below depends on that when it adds 250 ms and expects
    // exactly 250000000 ns.
    static constexpr domain::Instant kNow{
        .seconds = static_cast<std::int64_t>(ProfileImageUploadHarness::kNowMilliseconds / 1000),
        .nanoseconds = 0};
    static constexpr domain::Instant kInOneSecond{.seconds = kNow.seconds + 1, .nanoseconds = 0};

    // Has to be declared before api_, whose initializer calls it; members are built in this order
    // and destroyed in reverse.
    ProfileImageUploadHarness harness_;
    WorkspaceSharingProfileImageRPC api_ = harness_.api();
};

TEST_F(WorkspaceSharingProfileImageRPCTest, PreparesAJpegUploadUnderTheCallersOperation) {
    // The argument is the lifetime of the address in seconds, counted from the harness time: 300
    // gives the expiry kNow.seconds + 300 expected below.
    harness_.rpc->answer(ProfileImageUploadHarness::preparedAnswer(300));
    const auto prepared = prepare();
    EXPECT_EQ(prepared,
              (rpc_contract::PreparedAvatarUpload{
                  .objectKey = ProfileImageUploadHarness::kObjectKey,
                  .target = {.uploadUrl = ProfileImageUploadHarness::kSignedUrl,
                             .expiresAt = {.seconds = kNow.seconds + 300, .nanoseconds = 0}}}));
    // Stops the test here when nothing was sent, since calls()[0] below would then read past the
    // end.
    ASSERT_EQ(harness_.rpc->calls().size(), 1U);
    // The recorded request is held as a general message and this cast is unchecked. It is valid
    // because prepare() is the only call made, so the entry must be a PrepareAvatarUploadRequest.
    const auto& request =
        static_cast<const v1::PrepareAvatarUploadRequest&>(*harness_.rpc->calls()[0].request);
    EXPECT_EQ(request.operation_id(), kOperation.value);
    EXPECT_EQ(request.mime_type(), v1::IMAGE_AVATAR_MIME_TYPE_JPEG);
}

TEST_F(WorkspaceSharingProfileImageRPCTest, RefusesAnswersItCannotUse) {
    // One defect per case: `change` spoils a single aspect of an otherwise usable answer, so the
    // error can be traced to that aspect alone.
    struct AnswerCase {
        const char* name;
        std::function<void(v1::PrepareAvatarUploadResponse&)> change;
        RPCError expected;
    };
    const auto invalid = RPCError::invalidResponse();
    const std::vector<AnswerCase> cases = {
        {"empty If-None-Match", [](auto& r) { r.mutable_prepared()->set_upload_if_none_match(""); },
         invalid},
        {"weak If-None-Match",
         [](auto& r) { r.mutable_prepared()->set_upload_if_none_match("W/*"); }, invalid},
        {"an http address",
         [](auto& r) { r.mutable_prepared()->set_upload_url("http://uploads.example.com/a"); },
         invalid},
        {"an address with a user",
         [](auto& r) { r.mutable_prepared()->set_upload_url("https://ann@uploads.example.com/a"); },
         invalid},
        {"an empty object key", [](auto& r) { r.mutable_prepared()->set_object_key(""); }, invalid},
        {"no expiry", [](auto& r) { r.mutable_prepared()->clear_expires_at(); }, invalid},
        {"no result", [](auto& r) { r.clear_result(); }, invalid},
        {"a refusal with reason 0",
         [](auto& r) {
             // Prepared and rejected share the `result` oneof, so touching mutable_rejected()
             // drops the prepared part and the answer becomes a refusal. A refusal without a real
             // reason counts as an invalid answer, not as a rejection.
             r.mutable_rejected()->set_reason(
                 v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_UNSPECIFIED);
         },
         invalid},
        {"signing failed",
         [](auto& r) {
             r.mutable_rejected()->set_reason(
                 v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_SIGNING_FAILED);
             // The expected error is built from the reason alone; this text is given no place in
             // it.
             r.mutable_rejected()->set_message("try later");
         },
         RPCError::prepareRejected(v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_SIGNING_FAILED)},
    };
    for (const auto& c : cases) {
        // Taken anew for every case, so that one case's change cannot leak into the next.
        auto answer = ProfileImageUploadHarness::preparedAnswer();
        c.change(answer);
        harness_.rpc->answer(answer);
        expectRPCError(outcomeOf([this] { (void)prepare(); }), c.expected, c.name);
    }
    // The loop only compares this flag between the actual and the expected error, which would also
    // agree if both were false. This line pins the value itself.
    EXPECT_TRUE(RPCError::prepareRejected(v1::PREPARE_AVATAR_UPLOAD_REJECTION_REASON_SIGNING_FAILED)
                    .rpcNoticeHandled());
}

TEST_F(WorkspaceSharingProfileImageRPCTest, TheCallsOwnFailureAndCancellationPassThrough) {
    harness_.rpc->fail(
        "PrepareAvatarUpload",
        std::make_exception_ptr(rpc::NetworkError(rpc::NetworkError::Code::timedOut)));
    // The network error has to arrive with its own type and code, not wrapped in an RPCError, so
    // it is rethrown and inspected here instead of going through expectRPCError().
    const auto failed = outcomeOf([this] { (void)prepare(); });
    ASSERT_TRUE(failed);
    try {
        std::rethrow_exception(failed);
    } catch (const rpc::NetworkError& error) {
        EXPECT_EQ(error.code(), rpc::NetworkError::Code::timedOut);
    } catch (...) {
        ADD_FAILURE() << "another error";
    }

    runtime::CancellationSource cancelled;
    // Cancelled before prepare() is even called, so no request may go out. The count of 1 below is
    // the failed call from the first half of the test.
    cancelled.cancel();
    expectErrorOf<runtime::CancellationError>(
        outcomeOf([this, &cancelled] { (void)prepare(cancelled.token()); }), "cancelled");
    EXPECT_EQ(harness_.rpc->calls().size(), 1U) << "a cancelled preparation was sent";
}

TEST_F(WorkspaceSharingProfileImageRPCTest, AnExpiredAddressSendsNothing) {
    // The expiry instant itself is already too late: with the clock at kNow, an address expiring
    // at kNow is refused just like one from a second before, while kInOneSecond is accepted in the
    // tests below.
    for (const auto& [name, expiresAt] : std::vector<std::pair<std::string, domain::Instant>>{
             {"expiring now", kNow},
             {"expired a second ago", {.seconds = kNow.seconds - 1, .nanoseconds = 0}}}) {
        expectRPCError(outcomeOf([&] { upload(preparedAt(expiresAt)); }),
                       RPCError::uploadURLExpired(), name);
    }
    // The clock's reading between whole seconds counts to the nanosecond.
    harness_.clock.setNowMilliseconds(ProfileImageUploadHarness::kNowMilliseconds + 250);
    expectRPCError(outcomeOf([&] {
                       upload(preparedAt({kNow.seconds, 250000000}));
                   }),
                   RPCError::uploadURLExpired(), "expiring at this millisecond");
    // A reading that is no instant cannot show an address still valid.
    harness_.clock.setNowMilliseconds(std::numeric_limits<double>::quiet_NaN());
    expectRPCError(outcomeOf([&] {
                       upload(preparedAt({kNow.seconds + 3600, 0}));
                   }),
                   RPCError::uploadURLExpired(), "a clock that reads no instant");
    EXPECT_TRUE(harness_.server.requests().empty());
}

TEST_F(WorkspaceSharingProfileImageRPCTest, PutsTheJpegWithItsHeadersAndReadsTheStatus) {
    struct StatusCase {
        int status;
        // Empty means that the upload succeeds with this status.
        std::optional<RPCError> expected;
    };
    const StatusCase cases[] = {
        {201, std::nullopt},
        {200, std::nullopt},
        {304, RPCError::uploadFailed(304)},
        {412, RPCError::uploadFailed(412)},
        {500, RPCError::uploadFailed(500)},
    };
    for (const auto& c : cases) {
        harness_.server.respondWith({.status = c.status});
        // The query holds an escaped plus sign. Decoding or re-encoding it on the way would change
        // the signed address, so the path is compared below in its escaped form.
        const auto outcome = outcomeOf([&] { upload(preparedAt(kInOneSecond, "/put?sig=a%2Bb")); });
        const auto name = std::to_string(c.status);
        if (c.expected) {
            expectRPCError(outcome, *c.expected, name);
        } else {
            EXPECT_FALSE(outcome) << name << " failed";
        }
    }
    // Five cases must give five requests, which also shows that the 500 was not retried. The
    // ASSERT protects back() from an empty list.
    ASSERT_EQ(harness_.server.requests().size(), std::size(cases)) << "a PUT was repeated";
    const auto& put = harness_.server.requests().back();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.path, "/put?sig=a%2Bb");
    // The stub server lists header names in lower case. A missing header makes at() throw, which
    // fails the test.
    EXPECT_EQ(put.headers.at("content-type"), "image/jpeg");
    EXPECT_EQ(put.headers.at("if-none-match"), "*");
    EXPECT_EQ(put.body, kImage.data);
}

TEST_F(WorkspaceSharingProfileImageRPCTest, ARedirectIsAFailureAndNotFollowed) {
    // A 307 asks the client to repeat the same method at the new address. Following it would reach
    // the 201 below and turn the failure into a success.
    harness_.server.respondTo("/put", {.status = 307, .headers = {{"Location", "/elsewhere"}}});
    harness_.server.respondTo("/elsewhere", {.status = 201});
    expectRPCError(outcomeOf([&] { upload(preparedAt(kInOneSecond)); }),
                   RPCError::uploadFailed(307), "redirect");
    ASSERT_EQ(harness_.server.requests().size(), 1U);
    EXPECT_EQ(harness_.server.requests()[0].path, "/put");
}

TEST_F(WorkspaceSharingProfileImageRPCTest, AnEndlessAnswerBodyIsCutAfterItsStatus) {
    // Offers 1 << 40 bytes, 1 TiB, without announcing a length, so waiting for the end of the body
    // would not finish in reasonable time. The upload must succeed on the status alone and stop
    // reading; 64 << 20, 64 MiB, is a loose ceiling for what was sent by then.
    harness_.server.respondWith(
        {.status = 201, .streamedZeroBytes = std::uint64_t{1} << 40U, .withoutLength = true});
    EXPECT_FALSE(outcomeOf([&] { upload(preparedAt(kInOneSecond)); }));
    EXPECT_LT(harness_.server.bytesSent(), std::uint64_t{64} << 20U);
}

TEST_F(WorkspaceSharingProfileImageRPCTest, CancellingEndsAHangingPut) {
    harness_.server.respondWith({.hang = true});
    runtime::CancellationSource cancellation;
    auto uploading = api_.upload(kImage, preparedAt(kInOneSecond), cancellation.token());
    // Waits until the server has the request, so that the cancellation meets a PUT under way and
    // not one still to be sent.
    ASSERT_TRUE(runtime::runUntil([this] { return !harness_.server.requests().empty(); }));
    EXPECT_FALSE(uploading.isReady());
    cancellation.cancel();
    expectErrorOf<runtime::CancellationError>(
        outcomeOf([&] { runtime::runToCompletion(std::move(uploading)); }), "cancelled");
}

// The application's PUT function alone, for answers that are not HTTP.
TEST(ProfileImageHttpUpload, AnAnswerThatIsNotHttpIsInvalidAndAFailedConnectionItsError) {
    QNetworkAccessManager network;
    const auto put = makeProfileImageHttpUpload(&network);
    // Runs one PUT with no headers and returns how it ended. The request goes straight to the
    // transport, so none of the expiry or address checks of the RPC class take part.
    const auto send = [&put](std::string url) {
        return outcomeOf([&] {
            (void)runtime::runToCompletion(put(
                ProfileImageUploadRequest{
                    .url = std::move(url), .headers = {}, .transferTimeoutMilliseconds = 60000},
                "jpeg", {}));
        });
    };

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // QNetworkAccessManager also serves file addresses, and a PUT to one can create the file. The
    // error alone would not rule that out, hence the check on the disk afterwards.
    expectRPCError(send("file://" + folder.filePath("avatar.jpg").toStdString()),
                   RPCError::invalidResponse(), "a file address");
    EXPECT_FALSE(QFile::exists(folder.filePath("avatar.jpg"))) << "a file address was written";

    // Listening lets the system pick a free port; closing the server again leaves a port number on
    // which a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const auto port = closed.serverPort();
    closed.close();
    const auto refused = send("http://127.0.0.1:" + std::to_string(port) + "/put");
    ASSERT_TRUE(refused);
    // A connection that fails is reported as the transport's NetworkError, in contrast to the file
    // address above, which ends in invalidResponse.
    try {
        std::rethrow_exception(refused);
    } catch (const rpc::NetworkError& error) {
        EXPECT_EQ(error.code(), rpc::NetworkError::Code::cannotConnectToHost);
    } catch (const std::exception& other) {
        ADD_FAILURE() << "another error: " << other.what();
    }
}

}  // namespace profile_image_rpc_test
}  // namespace quorla::app_composition
