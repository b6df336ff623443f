/*
 * Drives the background extraction client against a fake transfer service and a temporary folder.
 * A submission stages an encoded request file, obtains metadata and an ID token, and starts one
 * upload task in a session chosen by group and source. The tests read the staged file back and
 * parse it, compare the task's request with one built directly, and check that refused or failed
 * submissions leave nothing behind. Coroutines advance only while a test drives the event loop.
 */
#include "RPC/AIExtraction/BackgroundAIExtractionClient.h"

#include <fstream>
#include <iterator>
#include <regex>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/Config/ClientMetadataField.h"
#include "RPC/AIExtraction/AIUploadRequest.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/testing/FakeBackgroundTransferService.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc {
namespace {

namespace fs = std::filesystem;
namespace v1 = taskapp::v1;
using app_logic::AIExtractionFailure;
using sync::TaskCreationOrigin;

constexpr char kClientGroup[] = "group.client";

// Binary mode keeps the encoded bytes unchanged. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// Accepts only a whole random (version 4) UUID in upper case: the third group starts with 4 and
// the fourth with 8, 9, A or B. "0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D" matches, while the same
// text in lower case does not.
bool isUpperCaseUuid(const std::string& text) {
    static const std::regex uuid(
        "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    return std::regex_match(text, uuid);
}

// Gives each test a fresh folder, service, session registry and token provider. Clients made by
// `client` share them, so several clients in one test meet in the same sessions.
class BackgroundAIExtractionClientTest : public testing::Test {
protected:
    fs::path root() const { return folder_.path().toStdString(); }
    fs::path uploadsFolder() const { return root() / kClientGroup / "AIBackgroundUploads"; }

    BackgroundAIExtractionClient client(
        std::string host = "https://h/base",
        BackgroundAIExtractionClient::Source source = BackgroundUploadSource::app,
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadata =
            std::make_shared<app_logic::ClientMetadata>(testClientMetadata())) {
        return BackgroundAIExtractionClient(std::move(host), tokens_, std::move(metadata),
                                            kClientGroup, source, sessions_);
    }

    // Holds the submitter by reference, so the client must live until the returned task has
    // finished. The fixed ids and language are the ones the staging test looks for in the file.
    QCoro::Task<void> submitText(BackgroundAIExtractionClient& submitter, std::string text,
                                 TaskCreationOrigin origin = TaskCreationOrigin::ai,
                                 runtime::CancellationToken cancellation = {}) {
        return submitter.submit(domain::WorkspaceId{"w1"}, domain::ListId{"l1"},
                                rpc_contract::AIExtractionText{std::move(text)}, "ja", origin,
                                std::move(cancellation));
    }

    // A wrong count is reported without stopping the test, and `at` then throws if there is no
    // session at all, instead of reading past the end.
    FakeUploadSession& onlySession() {
        EXPECT_EQ(service_.sessions.size(), 1U);
        return *service_.sessions.at(0);
    }

    // The order matters: the registry is created from the service and the folder, so both are
    // declared before it and destroyed after it.
    QTemporaryDir folder_;
    FakeBackgroundTransferService service_;
    std::shared_ptr<BackgroundAIExtractionSessions> sessions_ =
        BackgroundAIExtractionSessions::create(service_, root());
    std::shared_ptr<FakeIDTokenProvider> tokens_ = std::make_shared<FakeIDTokenProvider>();
};

// The constructor itself must refuse, before any submission exists. The group becomes a folder
// name below the root, which is why an empty one and ".." are refused along with bad URLs.
TEST_F(BackgroundAIExtractionClientTest, RefusesUnusableServerURLsAndGroups) {
    struct Case {
        const char* host;
        const char* group;
    };
    // The rows cover plain HTTP to another host, an upper-case scheme, a missing host, a missing
    // scheme and a space in the host. The last row only begins like the loopback address and must
    // not pass for it.
    const Case cases[] = {
        {"http://h", kClientGroup},
        {"HTTPS://h", kClientGroup},
        {"https:///path", kClientGroup},
        {"h/base", kClientGroup},
        {"https://h b", kClientGroup},
        {"https://h", ".."},
        {"https://h", ""},
        {"http://10.0.0.1:80", kClientGroup},
        {"http://127.0.0.1.example:80", kClientGroup},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.host) + " in " + row.group);
        try {
            BackgroundAIExtractionClient(
                row.host, tokens_,
                std::make_shared<app_logic::ClientMetadata>(testClientMetadata()), row.group,
                BackgroundUploadSource::app, sessions_);
            // Reached only when the constructor did not throw. The failure is recorded and the
            // loop goes on, so one run shows every accepted row.
            ADD_FAILURE() << "accepted";
        } catch (const AIExtractionFailure& failure) {
            EXPECT_TRUE(failure.is<AIExtractionFailure::Failed>());
        }
    }
}

TEST_F(BackgroundAIExtractionClientTest, TakesHttpsAndPlainHttpToThisMachineOnly) {
    for (const char* host :
         {"https://h", "http://127.0.0.1:18880", "http://localhost:1/base", "http://[::1]:2"}) {
        SCOPED_TRACE(host);
        auto submitter = client(host);
        runtime::runToCompletion(submitText(submitter, "buy milk"));
    }
    // Four clients with different hosts still use one session, because its identifier depends on
    // group and source, not on the server.
    EXPECT_EQ(onlySession().tasks.size(), 4U);
}

TEST_F(BackgroundAIExtractionClientTest, StagesTheEncodedRequestAndStartsOneTask) {
    auto submitter = client();
    tokens_->token = "token-1";

    runtime::runToCompletion(submitText(submitter, "buy milk"));

    auto& session = onlySession();
    ASSERT_EQ(session.tasks.size(), 1U);
    const auto& task = session.tasks.at(0);
    // The last folder is named after the session identifier, which joins the group, a fixed middle
    // part and the source.
    const auto folder = uploadsFolder() / "group.client.ai-direct-create.app";
    EXPECT_EQ(task.file.parent_path(), folder);
    // The description carries the file name, which ties a task to its staged file.
    EXPECT_EQ(task.description, task.file.filename().string());
    EXPECT_EQ(task.file.extension(), ".bin");
    EXPECT_TRUE(isUpperCaseUuid(task.file.stem().string()));
    // Masking with `all` leaves the nine access bits, so this demands exactly 0600: the owner
    // reads and writes, and nobody else has access.
    EXPECT_EQ(fs::status(task.file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    v1::CreateTasksFromAIRequest sent;
    ASSERT_TRUE(sent.ParseFromString(readFile(task.file)));
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    EXPECT_EQ(sent.list_id().value(), "l1");
    EXPECT_EQ(sent.text(), "buy milk");
    EXPECT_EQ(sent.language(), "ja");
    EXPECT_EQ(sent.origin(), v1::TASK_CREATION_ORIGIN_AI);
    EXPECT_TRUE(isUpperCaseUuid(sent.request_id()));
    // The request id and the file name are separate UUIDs, so neither can stand in for the other.
    EXPECT_NE(sent.request_id(), task.file.stem().string());
    EXPECT_EQ(task.request, makeUploadRequest("https://h/base", "token-1", testClientMetadata()));
    // One entry holding false: the token was asked for once, without forcing a refresh.
    EXPECT_EQ(tokens_->refreshFlags, std::vector<bool>{false});
    // Once the task has started, the file no longer counts as being staged, though it stays on
    // disk for the upload.
    EXPECT_TRUE(sessions_->staging().empty());
    EXPECT_EQ(sessions_->ownedSessions(),
              std::set<std::string>{"group.client.ai-direct-create.app"});
}

TEST_F(BackgroundAIExtractionClientTest, UploadRequestIsAConnectCallWithExactlyThirteenHeaders) {
    struct Case {
        const char* host;
        const char* url;
    };
    // The method path is appended to the base path: a trailing slash is not doubled, an empty path
    // works, and a query stays behind the complete path.
    const Case cases[] = {
        {"https://h/base", "https://h/base/taskapp.v1.TaskAppService/CreateTasksFromAI"},
        {"https://h/base/", "https://h/base/taskapp.v1.TaskAppService/CreateTasksFromAI"},
        {"https://h", "https://h/taskapp.v1.TaskAppService/CreateTasksFromAI"},
        {"https://h:8443/a?x=1",
         "https://h:8443/a/taskapp.v1.TaskAppService/CreateTasksFromAI?x=1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.host);

        // The empty token makes the authorization value end right after "Bearer ", which shows
        // that nothing else is put into it.
        const auto request = makeUploadRequest(row.host, "", testClientMetadata());

        EXPECT_EQ(request.url, row.url);
        EXPECT_EQ(request.timeoutSeconds, 70);
        // Three fixed headers and ten for the client metadata, one for each field of the
        // description. It is an assertion because the iterators below step over the first three.
        ASSERT_EQ(request.headers.size(), 13U);
        const std::vector<std::pair<std::string, std::string>> fixed(request.headers.begin(),
                                                                     request.headers.begin() + 3);
        EXPECT_EQ(fixed, (std::vector<std::pair<std::string, std::string>>{
                             {"Content-Type", "application/proto"},
                             {"Connect-Protocol-Version", "1"},
                             {"Authorization", "Bearer "}}));
        for (auto header = request.headers.begin() + 3; header != request.headers.end(); ++header) {
            EXPECT_TRUE(header->first.starts_with("x-task-app-")) << header->first;
        }
    }
}

// These two origins do not stand for AI creation, so the client must refuse them before its first
// side effect: no folder, no session and no token request.
TEST_F(BackgroundAIExtractionClientTest, ManualAndShareOriginsFailBeforeAnythingIsWritten) {
    auto submitter = client();
    for (const auto origin : {TaskCreationOrigin::manual, TaskCreationOrigin::share}) {
        SCOPED_TRACE(domain::toRawValue(origin));

        EXPECT_THROW(runtime::runToCompletion(submitText(submitter, "x", origin)),
                     AIExtractionFailure);

        EXPECT_FALSE(fs::exists(uploadsFolder()));
        EXPECT_TRUE(service_.sessions.empty());
        EXPECT_TRUE(sessions_->ownedSessions().empty());
        EXPECT_TRUE(tokens_->refreshFlags.empty());
    }
}

// Empty input is the caller's affair: the client passes it on instead of refusing it, and the
// choice between text and images must survive even when there is nothing inside.
TEST_F(BackgroundAIExtractionClientTest, SendsInputsUnchangedWithTheirOrigin) {
    struct Case {
        const char* name;
        rpc_contract::AIExtractionInput input;
        TaskCreationOrigin origin;
        BackgroundUploadSource source;
    };
    // The first image starts with bytes that are not valid UTF-8, so it would not survive being
    // handled as text. The escape \xd8 ends before the "o", which is not a hexadecimal digit.
    const Case cases[] = {
        {.name = "empty text",
         .input = rpc_contract::AIExtractionText{""},
         .origin = TaskCreationOrigin::shareAI,
         .source = BackgroundUploadSource::share},
        {.name = "no images",
         .input =
             rpc_contract::AIExtractionImages{{}, rpc_contract::AIExtractionImageSource::photo},
         .origin = TaskCreationOrigin::ai,
         .source = BackgroundUploadSource::app},
        {.name = "file images",
         .input = rpc_contract::AIExtractionImages{{"\xff\xd8one", "two"},
                                                   rpc_contract::AIExtractionImageSource::file},
         .origin = TaskCreationOrigin::ai,
         .source = BackgroundUploadSource::app},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has its own service and registry, so the session and task at index 0 belong to
        // that row.
        FakeBackgroundTransferService service;
        auto sessions = BackgroundAIExtractionSessions::create(service, root());
        BackgroundAIExtractionClient submitter(
            "https://h", tokens_, std::make_shared<app_logic::ClientMetadata>(testClientMetadata()),
            kClientGroup, row.source, sessions);

        runtime::runToCompletion(submitter.submit(domain::WorkspaceId{"w"}, domain::ListId{"l"},
                                                  row.input, "en", row.origin, {}));

        ASSERT_EQ(service.sessions.size(), 1U);
        EXPECT_EQ(service.sessions.at(0)->configuration.identifier,
                  sessionIdentifier(kClientGroup, row.source));
        v1::CreateTasksFromAIRequest sent;
        ASSERT_TRUE(sent.ParseFromString(readFile(service.sessions.at(0)->tasks.at(0).file)));
        // The table uses only the two AI origins, so whatever is not `ai` here is `shareAI`.
        EXPECT_EQ(sent.origin(), row.origin == TaskCreationOrigin::ai
                                     ? v1::TASK_CREATION_ORIGIN_AI
                                     : v1::TASK_CREATION_ORIGIN_SHARE_AI);
        if (const auto* text = std::get_if<rpc_contract::AIExtractionText>(&row.input)) {
            // The case of the oneof is checked as well as the value, since an unset text would
            // also read as empty.
            EXPECT_EQ(sent.input_case(), v1::CreateTasksFromAIRequest::kText);
            EXPECT_EQ(sent.text(), text->text);
            continue;
        }
        const auto& images = std::get<rpc_contract::AIExtractionImages>(row.input);
        ASSERT_EQ(sent.input_case(), v1::CreateTasksFromAIRequest::kImages);
        EXPECT_EQ(std::vector<std::string>(sent.images().jpeg_images().begin(),
                                           sent.images().jpeg_images().end()),
                  images.jpegImages);
        EXPECT_EQ(sent.images().source(),
                  images.source == rpc_contract::AIExtractionImageSource::photo
                      ? v1::TASK_CANDIDATE_IMAGE_SOURCE_PHOTO
                      : v1::TASK_CANDIDATE_IMAGE_SOURCE_FILE);
    }
}

// Identical submissions are not merged: each gets its own file and request id, while session and
// folder are shared.
TEST_F(BackgroundAIExtractionClientTest, TwoSubmissionsShareOneSessionWithTheirOwnFiles) {
    auto submitter = client();

    runtime::runToCompletion(submitText(submitter, "a"));
    runtime::runToCompletion(submitText(submitter, "a"));

    auto& session = onlySession();
    ASSERT_EQ(session.tasks.size(), 2U);
    EXPECT_NE(session.tasks.at(0).file, session.tasks.at(1).file);
    EXPECT_EQ(session.tasks.at(0).file.parent_path(), session.tasks.at(1).file.parent_path());
    v1::CreateTasksFromAIRequest first;
    v1::CreateTasksFromAIRequest second;
    ASSERT_TRUE(first.ParseFromString(readFile(session.tasks.at(0).file)));
    ASSERT_TRUE(second.ParseFromString(readFile(session.tasks.at(1).file)));
    EXPECT_NE(first.request_id(), second.request_id());
}

// Each fault strikes once the request file has been staged, and the client must then remove the
// file and start no task.
TEST_F(BackgroundAIExtractionClientTest, FailureAfterStagingLeavesNoFileAndNoTask) {
    enum class Fault { metadata, token, cancelled };
    for (const auto fault : {Fault::metadata, Fault::token, Fault::cancelled}) {
        // The trace prints the number of the fault: 0 for metadata, 1 for token and 2 for
        // cancelled.
        SCOPED_TRACE(static_cast<int>(fault));
        FakeBackgroundTransferService service;
        auto sessions = BackgroundAIExtractionSessions::create(service, root());
        auto tokens = std::make_shared<FakeIDTokenProvider>();
        std::shared_ptr<const app_logic::ClientMetadataProviding> metadata =
            std::make_shared<app_logic::ClientMetadata>(testClientMetadata());
        if (fault == Fault::metadata) {
            metadata = std::make_shared<RefusingMetadata>();
        } else if (fault == Fault::token) {
            tokens->error = std::make_exception_ptr(std::runtime_error("signed out"));
        } else {
            // An unsettled promise keeps the token request waiting, which leaves time to cancel in
            // the middle of the submission.
            tokens->held.emplace();
        }
        BackgroundAIExtractionClient submitter("https://h", tokens, metadata, kClientGroup,
                                               BackgroundUploadSource::app, sessions);
        runtime::CancellationSource cancel;
        auto pending = submitter.submit(domain::WorkspaceId{"w"}, domain::ListId{"l"},
                                        rpc_contract::AIExtractionText{"x"}, "en",
                                        TaskCreationOrigin::ai, cancel.token());
        if (fault == Fault::cancelled) {
            // The recorded flag shows that the submission has reached the token request. By then
            // one file is staged, so the cancellation has something to clean up.
            ASSERT_TRUE(runtime::runUntil([&] { return !tokens->refreshFlags.empty(); }));
            EXPECT_EQ(sessions->staging().size(), 1U);
            cancel.cancel();
        }

        // Each handler checks that its exception belongs to the fault of this round, so a failure
        // of the wrong kind does not count as the expected one.
        try {
            runtime::runToCompletion(std::move(pending));
            ADD_FAILURE() << "submitted";
        } catch (const app_logic::ClientMetadataError&) {
            EXPECT_EQ(fault, Fault::metadata);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(fault, Fault::token);
            EXPECT_STREQ(error.what(), "signed out");
        } catch (const runtime::CancellationError&) {
            EXPECT_EQ(fault, Fault::cancelled);
        }
        if (tokens->held) {
            // The token request is not cancellable: answer it, so its waiter ends.
            tokens->held->resolve("t");
            runtime::runUntilIdle();
        }

        // `is_empty` throws for a folder that does not exist, so this also proves that staging had
        // created it. The rounds share the folder, so a file left by one would fail the next as
        // well.
        EXPECT_TRUE(fs::is_empty(uploadsFolder() / "group.client.ai-direct-create.app"));
        EXPECT_TRUE(sessions->staging().empty());
        // A session may or may not have been opened by the time of the fault; what counts is that
        // none holds a task.
        for (const auto& session : service.sessions) {
            EXPECT_TRUE(session->tasks.empty());
        }
    }
}

}  // namespace
}  // namespace quorla::rpc
