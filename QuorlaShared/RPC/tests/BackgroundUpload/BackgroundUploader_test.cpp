/*
 * Checks how a staged request travels from its file to the server. A job carries the URL, headers,
 * timeouts and file path, and postStagedFile sends the content of the locked file under those
 * headers. Each test starts with A.bin holding a serialized request, while a peer or stub server
 * records what arrives. Whether the upload succeeds, fails, is redirected or times out, the file
 * has to be gone once the task has finished.
 */
#include "RPC/BackgroundUpload/BackgroundUploader.h"

#include <fstream>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc {
namespace {

namespace fs = std::filesystem;
namespace v1 = taskapp::v1;

constexpr char kUploaderPath[] = "/taskapp.v1.TaskAppService/CreateTasksFromAI";

class BackgroundUploaderTest : public GrpcWebPeerTest {
protected:
    void SetUp() override {
        // Has to run first: job() builds its URL from peer_, which belongs to the base class.
        GrpcWebPeerTest::SetUp();
        v1::CreateTasksFromAIRequest request;
        request.set_text("buy milk");
        request.set_request_id("R");
        // Kept so that the received body can be compared with the file's content byte for byte.
        body_ = request.SerializeAsString();
        std::ofstream(file()) << body_;
    }

    fs::path file() const { return fs::path(folder_.path().toStdString()) / "A.bin"; }

    BackgroundUploadJob job() const {
        return {
            .request = {.url = peer_->host() + kUploaderPath,
                        .timeoutSeconds = 70,
                        .headers = {{"Content-Type", "application/proto"},
                                    {"Connect-Protocol-Version", "1"},
                                    {"Authorization", "Bearer tok"},
                                    {"x-task-app-platform", "macos"}}},
            .file = file(),
            .resourceTimeoutSeconds = 1800,
        };
    }

    // Not a coroutine itself, so the lock is taken as soon as post() is called; it then moves into
    // the upload, which holds it from there on.
    QCoro::Task<void> post() {
        auto lock = StagingFileLock::acquire(file());
        EXPECT_TRUE(lock.has_value());
        return postStagedFile(job(), std::move(*lock), network_, clock_);
    }

    QTemporaryDir folder_;
    std::string body_;
    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
};

TEST_F(BackgroundUploaderTest, JobsTravelAsOneLineOfJSON) {
    const auto encoded = encodeBackgroundUploadJob(job());

    // Without a line break inside, a reader can take one line as one whole job.
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(decodeBackgroundUploadJob(encoded), job());
    // Valid JSON with missing fields is refused like broken JSON, not filled up with defaults.
    EXPECT_EQ(decodeBackgroundUploadJob(R"({"url":"u"})"), std::nullopt);
    EXPECT_EQ(decodeBackgroundUploadJob("not json"), std::nullopt);
}

TEST_F(BackgroundUploaderTest, PostsTheFileAsAConnectCallAndDeletesIt) {
    peer_->script({{"*", PeerBehaviour::answer(v1::CreateTasksFromAIResponse())}});

    runtime::runToCompletion(post());

    EXPECT_FALSE(fs::exists(file()));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.at(0).path, kUploaderPath);
    EXPECT_EQ(calls.at(0).request, body_);
    // The job spells its headers in mixed case, but the recorded names are looked up in lower
    // case.
    EXPECT_EQ(calls.at(0).headers.at("content-type"), "application/proto");
    EXPECT_EQ(calls.at(0).headers.at("connect-protocol-version"), "1");
    EXPECT_EQ(calls.at(0).headers.at("authorization"), "Bearer tok");
    EXPECT_EQ(calls.at(0).headers.at("x-task-app-platform"), "macos");
}

TEST_F(BackgroundUploaderTest, AFailedUploadDeletesTheFileToo) {
    // Status 14 is UNAVAILABLE in gRPC. Even for such a passing failure there is a single call and
    // the file is not kept for another try.
    peer_->script({{"*", PeerBehaviour::error(14, "try later")}});

    runtime::runToCompletion(post());

    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(peer_->takeCalls().size(), 1U);
}

TEST_F(BackgroundUploaderTest, ARedirectEndsTheUploadAndNothingGoesWhereItPoints) {
    StubHttpServer server;
    StubHttpServer elsewhere;
    // By the HTTP rules 307 repeats the POST with its body and 302 is commonly followed by a GET;
    // neither may happen here.
    for (const int status : {307, 302}) {
        SCOPED_TRACE(status);
        // The round before deleted the file, so it is written and locked again.
        std::ofstream(file()) << body_;
        server.respondWith({.status = status,
                            .headers = {{"Location", elsewhere.origin() + "/taken"}},
                            .body = {},
                            .hang = false});
        auto redirected = job();
        redirected.request.url = server.origin() + kUploaderPath;
        auto lock = StagingFileLock::acquire(file());
        ASSERT_TRUE(lock.has_value());

        runtime::runToCompletion(postStagedFile(redirected, std::move(*lock), network_, clock_));

        EXPECT_FALSE(fs::exists(file()));
    }
    // One request for each status, both to the first server.
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(BackgroundUploaderTest, AnUploadStillRunningAtTheResourceTimeoutIsStoppedAndDeleted) {
    peer_->script({{"*", PeerBehaviour::hang()}});
    auto upload = post();
    // The request has to be under way before the clock moves, so that the timeout meets a running
    // upload.
    ASSERT_TRUE(peer_->awaitCalls(1));

    // 1800 s are 1,800,000 ms: after 1,799,999 the file is still there, and the next millisecond
    // reaches the limit.
    clock_.advanceBy(1800 * 1000 - 1);
    EXPECT_TRUE(fs::exists(file()));
    clock_.advanceBy(1);

    runtime::runToCompletion(std::move(upload));
    EXPECT_FALSE(fs::exists(file()));
}

}  // namespace
}  // namespace quorla::rpc
