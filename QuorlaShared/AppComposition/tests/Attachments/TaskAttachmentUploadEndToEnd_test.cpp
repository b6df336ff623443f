// The attachment calls and the upload service over the real transports: the server is the RPC
// tests' gRPC-Web peer, the storage the Files tests' HTTP peer, and the PUT goes through the real
// attachment HTTP client with the application's transfer functions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppLogic/Config/ClientMetadata.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/testing/AttachmentHttpPeer.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace task_attachment_upload_end_to_end_test {

namespace v1 = taskapp::v1;
using app_logic::AttachmentUploadState;
using Failure = TaskAttachmentUploadFailure;
using testing::kAttachmentId;

// gRPC request paths have the form /package.Service/Method, so appending a method name gives the
// path the peer records.
constexpr char kService[] = "/taskapp.v1.TaskAppService/";

// The two peers are started once and shared by the suite, while transport, service, clocks and
// recorded states are built anew for each test. SetUp therefore has to clear what an earlier test
// left on the peers.
class TaskAttachmentUploadEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A peer that cannot start leaves its pointer null and its reason in the string, which
        // SetUp then reports.
        server = rpc::startGrpcWebPeer(serverFailure);
        storage = files::testing::startAttachmentHttpPeer(storageFailure);
    }
    static void TearDownTestSuite() {
        server.reset();
        storage.reset();
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without its peers. The member
        // initialisers run earlier still, which is why they check both pointers themselves.
        ASSERT_TRUE(server) << serverFailure;
        ASSERT_TRUE(storage) << storageFailure;
        server->script({});
        (void)server->takeCalls();
        storage->reset();
        // Connected before a test starts an upload, so the list holds each state the service
        // changes to, but not the idle state it begins in.
        QObject::connect(&service, &TaskAttachmentUploadService::stateChanged,
                         [this] { states.push_back(service.stateRawValue().toStdString()); });
    }

    // The fake clocks do not move by themselves, so a coroutine sleeping on one would wait
    // forever. The sleepers are cancelled and the loop is run while the members they use still
    // exist.
    void TearDown() override {
        transferClock.cancelSleepers();
        callClock.cancelSleepers();
        runtime::runUntilIdle();
    }

    // The prepare answer names `path` on the storage peer.
    void scriptServer(const std::string& path) {
        // For "/uploads/o" the upload address becomes the storage's origin followed by
        // /uploads/o?sig=1. The completion is scripted as well, so when no completion call
        // arrives, it is because the service did not send one.
        server->script({
            {"PrepareAttachmentUpload", rpc::PeerBehaviour::answer(testing::preparedAnswer(
                                            {.uploadURL = storage->origin() + path + "?sig=1"}))},
            {"CompleteAttachmentUpload", rpc::PeerBehaviour::answer(testing::completedAnswer())},
        });
    }

    QCoro::Task<bool> start() {
        // 13 is the exact length of the body: eight characters of header, a space and "body". The
        // same number and "op-1" must come back in the completion request.
        return service.start("%PDF-1.7 body", "report.pdf", domain::AttachmentMimeType::pdf, 13,
                             domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, "op-1");
    }

    static inline std::unique_ptr<rpc::GrpcWebPeer> server;
    static inline std::string serverFailure;
    static inline std::unique_ptr<files::testing::AttachmentHttpPeer> storage;
    static inline std::string storageFailure;

    // The transport keeps the addresses of this manager and of callClock, so both are declared
    // before it and outlive it.
    QNetworkAccessManager network;
    runtime::FakeClock callClock{0};
    // Transfers have a clock of their own, so time for the PUT and time for the server calls can
    // be driven apart.
    runtime::FakeClock transferClock{0};
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens = std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices;
    std::shared_ptr<rpc::TaskAppServiceTransport> transport =
        std::make_shared<rpc::TaskAppServiceTransport>(
            server ? server->host() : std::string(), tokens,
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network, .clock = &callClock}, notices.factory());
    // The storage peer stands for the local server, whose origin the configuration names.
    TaskAttachmentRPC api{transport, [] { return std::int64_t{1'700'000'000'000}; },
                          storage ? storage->origin() : std::string()};
    TaskAttachmentUploadTransfer transfer =
        attachmentHTTPUploadTransfer(files::AttachmentHTTPClient::create(transferClock));
    // Gets both functions of the same transfer, since its cancelUpload is what aborts a PUT that
    // its upload began.
    TaskAttachmentUploadService service{api, transfer.upload, transfer.cancelUpload};
    std::vector<std::string> states;
};

TEST_F(TaskAttachmentUploadEndToEndTest, PreparesPutsTheBytesAndCompletes) {
    scriptServer("/uploads/o");
    // The answer is registered under the bare path, while the request recorded below includes the
    // query.
    storage->answer("/uploads/o", {.status = 201});

    EXPECT_TRUE(runtime::runToCompletion(start()));

    // The full list in order: a skipped or repeated step would fail the test even if the upload
    // succeeded.
    EXPECT_EQ(states,
              (std::vector<std::string>{"PREPARING", "UPLOADING", "COMPLETING", "SUCCEEDED"}));
    EXPECT_EQ(service.succeededAttachmentIdText(), QString(kAttachmentId));
    const auto puts = storage->requests();
    // Fatal, as the lines below read the first request.
    ASSERT_EQ(puts.size(), 1U);
    EXPECT_EQ(puts[0].method, "PUT");
    EXPECT_EQ(puts[0].path, "/uploads/o?sig=1");
    EXPECT_EQ(puts[0].headers.at("content-type"), "application/pdf");
    // In HTTP, If-None-Match with "*" lets the PUT succeed only if nothing exists at that address
    // yet.
    EXPECT_EQ(puts[0].headers.at("if-none-match"), "*");
    EXPECT_EQ(puts[0].body, "%PDF-1.7 body");

    const auto calls = server->takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].path, std::string(kService) + "PrepareAttachmentUpload");
    EXPECT_EQ(calls[1].path, std::string(kService) + "CompleteAttachmentUpload");
    v1::CompleteAttachmentUploadRequest completion;
    ASSERT_TRUE(completion.ParseFromString(calls[1].request));
    EXPECT_EQ(completion.attachment_id(), kAttachmentId);
    EXPECT_EQ(completion.operation_id(), "op-1");
    // The completion declares the same 13 bytes that the PUT carried.
    EXPECT_EQ(completion.declared_byte_size(), 13U);
}

TEST_F(TaskAttachmentUploadEndToEndTest, AStorageRefusalIsTheUploadsHTTPFailure) {
    scriptServer("/uploads/taken");
    storage->answer("/uploads/taken", {.status = 412});

    // True although the storage refuses the bytes, so the returned bool does not tell whether the
    // upload succeeded; the failure does.
    EXPECT_TRUE(runtime::runToCompletion(start()));

    EXPECT_EQ(service.failure(),
              Failure{Failure::UploadFailed{TaskAttachmentUploadHTTPError::http(412)}});
    // Only the preparation reached the server. After a refused PUT no completion is sent, though
    // an answer for it was ready.
    EXPECT_EQ(server->takeCalls().size(), 1U);
}

TEST_F(TaskAttachmentUploadEndToEndTest, CancelAbortsTheRunningPut) {
    scriptServer("/uploads/held");
    // The peer takes the request but holds back its answer, which keeps the PUT running until it
    // is cancelled.
    storage->answer("/uploads/held", {.status = 201, .hold = true});
    auto uploading = start();
    // Waits until the PUT has reached the peer; cancelling sooner could stop the upload before
    // there is a transfer to abort.
    ASSERT_TRUE(storage->awaitRequests(1));

    service.cancel();

    EXPECT_TRUE(runtime::runToCompletion(std::move(uploading)));
    EXPECT_EQ(service.state(), AttachmentUploadState::idle);
    // A cancelled upload returns to idle without a failure, unlike the storage refusal above.
    EXPECT_EQ(service.failure(), std::nullopt);
    // The one call is the preparation; the cancelled upload never asked for completion.
    EXPECT_EQ(server->takeCalls().size(), 1U);
}

TEST_F(TaskAttachmentUploadEndToEndTest, AGrantTravelsThroughTheTransport) {
    // The grant's origin is the storage peer's, the same one the RPC object was built with and the
    // call below passes.
    const testing::GrantAnswerFields grant{.origin = storage->origin()};
    server->script({{"IssueWorkspaceAttachmentGrant",
                     rpc::PeerBehaviour::answer(testing::grantAnswer(grant))}});
    // The hash is taken from the grant's own fields so that the metadata and the server's answer
    // describe the same content.
    const app_logic::AttachmentCacheMetadata metadata{
        .attachmentId = domain::AttachmentId{kAttachmentId},
        .byteSize = 5,
        .contentHash = domain::AttachmentContentHash{grant.contentHash},
        .mimeType = domain::AttachmentMimeType::pdf};

    const auto download = runtime::runToCompletion(api.issue(
        domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, metadata, storage->origin(), {}));

    EXPECT_EQ(download.request.url, testing::grantDownloadURL(grant));
    const auto calls = server->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    // The header shows that the request went through the transport, which added the ID token as a
    // bearer credential.
    EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer t");
    v1::IssueWorkspaceAttachmentGrantRequest sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].request));
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    EXPECT_EQ(sent.task_id().value(), "t1");
    EXPECT_EQ(sent.attachment_id(), kAttachmentId);
}

}  // namespace task_attachment_upload_end_to_end_test
}  // namespace quorla::app_composition
