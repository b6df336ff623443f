/*
 * Checks how an extraction call's answer becomes candidates, an AIExtractionFailure or another
 * exception. The first fixture scripts a fake RPC and covers rejections, candidate filtering,
 * cancellation and call failures. The second sends a request through the real transport to a local
 * peer and parses the bytes that arrived. In both, the answer has to be scripted before the
 * extraction is run.
 */
#include "AppComposition/TaskList/RPCAIExtractionClient.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::app_composition {
namespace {

namespace v1 = taskapp::v1;
using app_logic::AIExtractionFailure;
using rpc_contract::AIExtractedCandidate;

// The reason is a plain number cast to the enum, so a case can also send one the client has no
// special handling for, such as 99.
v1::ExtractTaskCandidatesResponse rejectedWith(int reason, const std::string& message) {
    v1::ExtractTaskCandidatesResponse response;
    response.mutable_rejected()->set_reason(
        static_cast<v1::ExtractTaskCandidatesRejectionReason>(reason));
    response.mutable_rejected()->set_message(message);
    return response;
}

// A candidate due on 2025-01-16 09:00 in Tokyo, as the server sends it.
v1::TaskCandidate dueCandidate(const std::string& title) {
    v1::TaskCandidate candidate;
    candidate.set_title(title);
    auto& due = *candidate.mutable_due()->mutable_date_time();
    due.mutable_due_at()->set_seconds(1736985600);
    due.set_due_time_zone("Asia/Tokyo");
    return candidate;
}

// Runs the task to its end and hands back the failure it threw. An exception of another type
// passes through, and a task that succeeds ends in the logic_error below, so both fail the calling
// test.
AIExtractionFailure failureOf(QCoro::Task<std::vector<AIExtractedCandidate>> task) {
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const AIExtractionFailure& failure) {
        return failure;
    }
    throw std::logic_error("the extraction did not fail with an extraction failure");
}

class RPCAIExtractionClientTest : public ::testing::Test {
protected:
    QCoro::Task<std::vector<AIExtractedCandidate>> extract(
        rpc_contract::AIExtractionInput input = rpc_contract::AIExtractionText{"buy milk"},
        runtime::CancellationToken token = {}) {
        return client_.extract(domain::WorkspaceId{"w1"}, std::move(input), "ja", token);
    }

    // Shared with client_, so a test can script answers and inspect calls after the client is
    // built. It is declared first because client_ is initialised from it.
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc_ =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    RPCAIExtractionClient client_{rpc_};
};

TEST_F(RPCAIExtractionClientTest, RejectionsAreReadByTheirNumberBeforeTheirMessage) {
    struct Case {
        int reason;
        std::string message;
        AIExtractionFailure expected;
    };
    // Reasons 3 and 6 have failures of their own, and their message is ignored. For other numbers
    // the message decides: 4 or 99 with text gives Rejected carrying that text, and with an empty
    // message the general failure.
    const std::vector<Case> cases = {
        {3, "limit text", AIExtractionFailure(AIExtractionFailure::LimitExceeded{})},
        {6, "x", AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{})},
        {4, "", AIExtractionFailure::failed()},
        {4, "AI is resting", AIExtractionFailure(AIExtractionFailure::Rejected{"AI is resting"})},
        {99, "m", AIExtractionFailure(AIExtractionFailure::Rejected{"m"})},
        {99, "", AIExtractionFailure::failed()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reason);
        rpc_->answer(rejectedWith(test.reason, test.message));
        EXPECT_EQ(failureOf(extract()), test.expected);
    }

    // An answer with neither candidates nor a rejection is a general failure, not an empty list.
    rpc_->answer(v1::ExtractTaskCandidatesResponse());
    EXPECT_EQ(failureOf(extract()), AIExtractionFailure::failed());
}

TEST_F(RPCAIExtractionClientTest, CandidatesKeepTheServersOrderWithoutThoseWhoseDueCannotBeRead) {
    v1::ExtractTaskCandidatesResponse response;
    auto& extracted = *response.mutable_extracted();
    auto first = dueCandidate("first");
    first.set_memo("");
    first.set_due_text("tomorrow 9");
    first.add_subtasks("one");
    *extracted.add_candidates() = first;
    auto withoutInstant = dueCandidate("no instant");
    // The due is now a date with a zone but no instant, so the candidate cannot be placed in time
    // and is left out.
    withoutInstant.mutable_due()->mutable_date()->set_due_time_zone("Asia/Tokyo");
    *extracted.add_candidates() = withoutInstant;
    auto badZone = dueCandidate("bad zone");
    // The instant is still valid here; the unknown zone alone drops the candidate.
    badZone.mutable_due()->mutable_date_time()->set_due_time_zone("Mars/Olympus");
    *extracted.add_candidates() = badZone;
    v1::TaskCandidate plain;
    plain.set_title("last");
    // A due the server itself marks as unreadable does not drop the candidate: it is kept with
    // NoDue. Of the four sent, "first" and "last" remain.
    plain.mutable_due()->mutable_unreadable();
    *extracted.add_candidates() = plain;
    rpc_->answer(response);

    const auto candidates = runtime::runToCompletion(extract());

    ASSERT_EQ(candidates.size(), 2U);
    EXPECT_EQ(candidates[0].title, "first");
    // A memo sent as empty text stays distinct from one not sent, which is nullopt for the last
    // candidate.
    EXPECT_EQ(candidates[0].memo, std::optional<std::string>(""));
    EXPECT_EQ(candidates[0].dueText, std::optional<std::string>("tomorrow 9"));
    EXPECT_EQ(candidates[0].subtasks, std::vector<std::string>{"one"});
    EXPECT_EQ(candidates[0].due,
              domain::Due(domain::ScheduledDue{.at = {.seconds = 1736985600},
                                               .timeZone = domain::IanaTimeZone("Asia/Tokyo")}));
    EXPECT_EQ(candidates[1].title, "last");
    EXPECT_EQ(candidates[1].memo, std::nullopt);
    EXPECT_EQ(candidates[1].due, domain::Due(domain::NoDue{}));
}

TEST_F(RPCAIExtractionClientTest, ACancellationDuringTheCallWinsOverTheAnswer) {
    runtime::CancellationSource source;
    // Cancelling inside the call means the request has gone out and the rejection is ready to be
    // returned. The caller must still get CancellationError, not AccountLinkRequired.
    rpc_->onCall = [&source](const auto&) { source.cancel(); };
    rpc_->answer(rejectedWith(6, "x"));

    EXPECT_THROW(
        runtime::runToCompletion(extract(rpc_contract::AIExtractionText{"t"}, source.token())),
        runtime::CancellationError);
    ASSERT_EQ(rpc_->calls().size(), 1U);
    // The call's context sees the cancellation too, so the caller's token was handed on to the
    // RPC.
    EXPECT_TRUE(rpc_->calls()[0].context.cancellation.isCancelled());
}

TEST_F(RPCAIExtractionClientTest, ACallFailureIsThrownUnchanged) {
    rpc_->fail("ExtractTaskCandidates", std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_THROW(runtime::runToCompletion(extract()), std::runtime_error);
}

// Through the real transport and the gRPC-Web peer on 127.0.0.1.
class RPCAIExtractionClientPeerTest : public rpc::GrpcWebPeerTest {
protected:
    // The transport is given the addresses of network_ and clock_, so they are declared before
    // client_ and outlive it.
    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    rpc::NoticeRecorder notices_;
    // Member initialisers run before SetUp, so a missing peer_ gives an empty host here instead of
    // a null dereference.
    RPCAIExtractionClient client_{std::make_shared<rpc::TaskAppServiceTransport>(
        peer_ ? peer_->host() : std::string(), std::make_shared<rpc::FakeIDTokenProvider>(),
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
        rpc::RPCHttpClient{.network = &network_, .clock = &clock_}, notices_.factory())};
};

TEST_F(RPCAIExtractionClientPeerTest, SendsTheImagesTheirSourceAndTheLanguageAndReadsARejection) {
    peer_->script({{"ExtractTaskCandidates", rpc::PeerBehaviour::answer(rejectedWith(6, "link"))}});

    const auto failure = failureOf(client_.extract(
        domain::WorkspaceId{"w1"},
        rpc_contract::AIExtractionImages{.jpegImages = {"\xff\xd8one", "\xff\xd8two"},
                                         .source = rpc_contract::AIExtractionImageSource::file},
        "en-XA", {}));

    EXPECT_EQ(failure, AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{}));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    v1::ExtractTaskCandidatesRequest sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].request));
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    ASSERT_EQ(sent.images().jpeg_images_size(), 2);
    EXPECT_EQ(sent.images().jpeg_images(0), "\xff\xd8one");
    EXPECT_EQ(sent.images().jpeg_images(1), "\xff\xd8two");
    EXPECT_EQ(sent.images().source(), v1::TASK_CANDIDATE_IMAGE_SOURCE_FILE);
    EXPECT_EQ(sent.language(), "en-XA");
    // A rejection is an ordinary answer to the transport, so it raises no notice.
    EXPECT_TRUE(notices_.texts().empty());
}

}  // namespace
}  // namespace quorla::app_composition
