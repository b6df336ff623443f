// SubmitSupportRequest through the client's own support request client and transport: what is
// kept in the server's folder, once per operation, and what the client is told when nothing can
// be kept.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "AppComposition/Settings/RPCSupportRequestClient.h"
#include "AppLogic/Support/SupportRequestRPCLogic.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::local_server {
namespace {

namespace wire = ::taskapp::v1;
using namespace testing;
using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;
using app_logic::SupportRequestDraft;
using app_logic::SupportRequestKind;
using app_logic::SupportRequestSource;
using app_logic::SupportRequestSubmission;

// One constant for all submissions, so sending a draft again under the same operation id repeats
// the same request.
const app_logic::SupportRequestDiagnostics kDiagnostics{.generatedAt = "2026-12-28T20:00:00.000Z",
                                                        .workspaces = {}};

// A report the server accepts as it stands; tests change single fields of it. The operation id is
// left to the caller, because it decides whether two submissions count as one.
SupportRequestSubmission problemReport(std::string operationId) {
    return {.draft = {.kind = SupportRequestKind::problem,
                      .message = "The list does not open.",
                      .replyToEmail = "me@example.org",
                      .source = SupportRequestSource::settings},
            .operationId = std::move(operationId)};
}

// A missing folder gives an empty list, so "nothing was kept" holds whether or not the folder was
// ever made. A plain file at that path would make the iterator throw, so the test that puts one
// there removes it before calling this.
std::vector<std::filesystem::path> supportFiles(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(dataFolder / "support")) {
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "support")) {
            files.push_back(entry.path());
        }
    }
    return files;
}

SupportRequestClientResult submit(LocalServerClient& client,
                                  const SupportRequestSubmission& submission) {
    // A new support client is built for each call and remembers nothing of earlier ones, so it is
    // the server that has to recognise a repeated operation. The transport belongs to the
    // LocalServerClient, hence the deleter that does nothing.
    app_composition::RPCSupportRequestClient support(
        std::shared_ptr<app_logic::TaskAppRPC>(&client.transport(), [](app_logic::TaskAppRPC*) {}),
        []() -> QCoro::Task<app_logic::SupportRequestDiagnostics> { co_return kDiagnostics; });
    return runtime::runToCompletion(support.submit(
        submission, {.cancellation = {},
                     .notificationPolicy = runtime::RPCErrorNotificationPolicy::allFailures}));
}

class SupportRequestsTest : public ::testing::Test {
protected:
    // Each test starts with a fresh anonymous user, whose uid is later compared with the one in
    // the kept files.
    void SetUp() override { uid = client.signUpAnonymously(); }

    // Goes to the service directly, past the support request client, so that a test can read the
    // exact rejection reason. If no answer arrives, the failure is recorded and an empty response
    // returned, which is neither submitted nor rejected.
    wire::SubmitSupportRequestResponse send(const SupportRequestSubmission& submission) {
        const auto request = app_logic::SupportRequestRPCLogic::request(submission, kDiagnostics);
        const auto answer = runtime::runToCompletion(client.service().submitSupportRequest(
            request, LocalServerClient::bearer(client.idToken())));
        EXPECT_TRUE(answer.result.has_value());
        return answer.result.value_or(wire::SubmitSupportRequestResponse{});
    }

    // The server is declared before the client, whose initialiser asks it for its ports. Accepting
    // support requests is switched on here explicitly.
    InProcessLocalServer server{[] {
        LocalServerSettings settings;
        settings.acceptsSupportRequests = true;
        return settings;
    }()};
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
};

// Three submissions under two operation ids must leave two files: the resent one reports success
// again but adds nothing.
TEST_F(SupportRequestsTest, ARequestIsKeptOnceForItsOperation) {
    const auto submission = problemReport("6F1C2E3A-0000-4000-8000-000000000001");

    const auto first = submit(client, submission);
    const auto resent = submit(client, submission);
    const auto another = submit(client, problemReport("6F1C2E3A-0000-4000-8000-000000000002"));

    EXPECT_EQ(first, SupportRequestClientResult::success());
    EXPECT_EQ(resent, SupportRequestClientResult::success());
    EXPECT_EQ(another, SupportRequestClientResult::success());
    // Repeating a request is no failure, so the user must not see a notice about it either.
    EXPECT_TRUE(client.notices().notices.empty());
    const auto files = supportFiles(server.dataFolder());
    ASSERT_EQ(files.size(), 2U);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        // The mask keeps the nine permission bits. What remains must be reading and writing for
        // the owner alone, as the file holds the person's message and address.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // The file is JSON with the user's id beside the request, whose fields have underscored
        // names such as reply_to_email.
        const auto kept = nlohmann::json::parse(std::ifstream(file));
        EXPECT_EQ(kept.at("userId"), uid);
        EXPECT_EQ(kept.at("request").at("message"), "The list does not open.");
        EXPECT_EQ(kept.at("request").at("reply_to_email"), "me@example.org");
        EXPECT_EQ(kept.at("request").at("diagnostics").at("generated_at"),
                  kDiagnostics.generatedAt);
    }
}

TEST_F(SupportRequestsTest, AnOperationIdReusedForAnotherDraftIsAConflict) {
    auto submission = problemReport("6F1C2E3A-0000-4000-8000-000000000003");
    ASSERT_EQ(send(submission).result_case(), wire::SubmitSupportRequestResponse::kSubmitted);
    // Only the message changes while the operation id stays, so the server has to compare the
    // content and not just the id. Treating it as a resend would tell the person that a text was
    // submitted which was not kept.
    submission.draft.message = "Another text.";

    const auto answer = send(submission);

    ASSERT_TRUE(answer.has_rejected());
    EXPECT_EQ(answer.rejected().reason(),
              wire::SUPPORT_REQUEST_REJECTION_REASON_IDEMPOTENCY_CONFLICT);
    EXPECT_EQ(supportFiles(server.dataFolder()).size(), 1U);
}

TEST_F(SupportRequestsTest, ADraftTheClientWouldRefuseIsRefusedAndNotKept) {
    struct Case {
        const char* name;
        SupportRequestSubmission submission;
        wire::SupportRequestRejectionReason reason;
    };
    // Each row starts from a valid report and makes one edit, so the reason returned belongs to
    // that edit. The rows share one operation id, which works because a refused draft leaves
    // nothing behind for the next to conflict with.
    const auto with = [](auto edit) {
        auto submission = problemReport("6F1C2E3A-0000-4000-8000-000000000004");
        edit(submission);
        return submission;
    };
    // The blank message is not empty but holds just spaces and a line break, and 4001 characters
    // is one over the limit. The context reference is refused because the report comes from the
    // settings.
    const std::vector<Case> cases = {
        {"no operation id", with([](auto& s) { s.operationId.clear(); }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_INVALID_OPERATION_ID},
        {"a blank message", with([](auto& s) { s.draft.message = " \n "; }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_INVALID_MESSAGE},
        {"a message over 4000 characters",
         with([](auto& s) { s.draft.message = std::string(4001, 'a'); }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_INVALID_MESSAGE},
        {"a problem without an address", with([](auto& s) { s.draft.replyToEmail = std::nullopt; }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_REPLY_TO_EMAIL_REQUIRED},
        {"an address without a domain", with([](auto& s) { s.draft.replyToEmail = "me@"; }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_INVALID_REPLY_TO_EMAIL},
        {"a context reference from the settings",
         with([](auto& s) { s.draft.contextReference = "migration-1"; }),
         wire::SUPPORT_REQUEST_REJECTION_REASON_INVALID_CONTEXT_REFERENCE},
    };

    // Drafts are sent through the service directly so that the server's own checks are the ones
    // tested.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto answer = send(entry.submission);

        ASSERT_TRUE(answer.has_rejected());
        EXPECT_EQ(answer.rejected().reason(), entry.reason);
        EXPECT_FALSE(answer.rejected().message().empty());
    }
    // Checked once after all rows: a single kept draft among them would show here.
    EXPECT_TRUE(supportFiles(server.dataFolder()).empty());
}

TEST_F(SupportRequestsTest, AFeedbackWithoutAnAddressIsKept) {
    // The counterpart of the refused problem without an address: with the kind changed to
    // feedback, the address may be left out.
    auto submission = problemReport("6F1C2E3A-0000-4000-8000-000000000005");
    submission.draft.kind = SupportRequestKind::feedback;
    submission.draft.replyToEmail = std::nullopt;

    EXPECT_EQ(submit(client, submission), SupportRequestClientResult::success());
    EXPECT_EQ(supportFiles(server.dataFolder()).size(), 1U);
}

TEST_F(SupportRequestsTest, AFolderThatCannotBeWrittenIsNeverASubmission) {
    // The data folder may not exist yet, and without it the file below could not be written.
    std::filesystem::create_directories(server.dataFolder());
    // A plain file takes the name of the support folder, so the server can't create the folder or
    // write into it.
    std::ofstream(server.dataFolder() / "support") << "not a folder";
    const auto submission = problemReport("6F1C2E3A-0000-4000-8000-000000000006");

    // The same operation is sent again once the obstacle is gone. It must then be kept, so the
    // failed attempt may not have been recorded as done; otherwise the retry would report success
    // with no file.
    const auto failed = submit(client, submission);
    std::filesystem::remove(server.dataFolder() / "support");
    const auto again = submit(client, submission);

    EXPECT_NE(failed, SupportRequestClientResult::success());
    EXPECT_EQ(again, SupportRequestClientResult::success());
    EXPECT_EQ(supportFiles(server.dataFolder()).size(), 1U);
}

// The real program, as scripts/run starts it and with --no-support: the client shows the
// server's text, which names the support address, and nothing is kept.
TEST(SupportRequestsProgramTest, TheProgramNeverReportsARequestAsSubmitted) {
    // Each argument list gets its own home, process and client, so the second run can't see
    // anything the first one left.
    for (const auto& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--no-support"}}) {
        SCOPED_TRACE(arguments.empty() ? "as scripts/run starts it" : "with --no-support");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const std::filesystem::path data = home.filePath("data").toStdString();
        // The process is declared after the temporary home and so ends before that folder is
        // deleted.
        LocalServerProcess process(
            {.home = home.path().toStdString(), .dataFolder = data, .extraArguments = arguments});
        // The client learns the ports from the running program, as the in-process tests do from
        // their server.
        LocalServerClient client{clientCloudConfig(process.port(), process.documentsPort()),
                                 taskAppHost(process.port())};
        client.signUpAnonymously();

        const auto result = submit(client, problemReport("6F1C2E3A-0000-4000-8000-000000000007"));

        // This result means that the failure has already been shown to the user as a notice. It is
        // checked along with the text, so a quiet failure would not pass.
        EXPECT_EQ(result,
                  SupportRequestClientResult::failure(SupportRequestClientError::rpcNoticeHandled));
        // Comparing the whole list also shows that exactly one notice appeared.
        EXPECT_EQ(client.notices().texts(),
                  std::vector<std::string>{"This server does not deliver support requests. Please "
                                           "email " +
                                           defaultSupportEmail() + "."});
        // The data folder is looked at as well, because a request the user was told is not
        // delivered must not be stored either.
        EXPECT_TRUE(supportFiles(data).empty());
    }
}

}  // namespace
}  // namespace quorla::local_server
