// Attachments between two members of a shared workspace through the client's real upload
// service, attachment calls and attachment HTTP client against the server's HTTP on 127.0.0.1: the
// upload's three steps, the task document that carries it, the download under a grant, and what
// the server refuses at each step.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include <QTcpSocket>

#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Workspace/WorkspaceLimits.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentHTTPError.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalAttachmentClient.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "LocalServer/testing/PushCalls.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/UuidV4.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using app_composition::TaskAttachmentUploadFailure;
using app_logic::AttachmentUploadState;
using testing::emojiProfileSource;
using testing::InProcessLocalServer;
using testing::LocalAttachmentClient;
using testing::LocalSharingUser;

constexpr std::size_t kMebibyte = 1024 * 1024;

// The storage limit is the one setting that differs between the two fixtures below; the rest is
// the same for both.
LocalServerSettings attachmentServerSettings(std::int64_t storageBytes) {
    LocalServerSettings settings;
    settings.testIdentity = true;
    settings.invitationOrigin = "https://invite.quorla.test";
    settings.workspaceAttachmentStorageBytes = storageBytes;
    return settings;
}

// Each call makes a new id, so a mutation built twice counts as two operations, while a mutation
// kept and pushed twice repeats the same one.
std::string attachmentUuid() {
    return rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                    rpc_contract::UuidLetterCase::lower);
}

// `size` bytes that read as a PDF, each run of them different.
std::string attachmentPdf(std::size_t size) {
    // The start is 9 bytes of header and 64 random ones, 73 in all, and the loop doubles it until
    // the size is reached. For 100 bytes it appends 27 once; for 4096 it goes 73, 146, 292, 584,
    // 1168, 2336 and then adds the missing 1760. The random part gives files of equal size
    // different digests, which matters because objects are stored by digest. A size below 73 is
    // met by the final cut.
    std::string bytes = "%PDF-1.7\n" + randomBytes(64);
    while (bytes.size() < size) {
        bytes += bytes.substr(0, std::min(bytes.size(), size - bytes.size()));
    }
    return bytes.substr(0, size);
}

// One request written as is to the HTTP port, and the answer's status line without its version
// ("413 Content Too Large"), read on the event loop (the server answers on it); empty when none
// came.
std::string attachmentRawStatus(std::uint16_t port, const std::string& request) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", port);
    // The wait has to run the event loop, since the server lives in this process and could not
    // accept the connection while the thread was blocked.
    if (!runtime::runUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                           std::chrono::seconds(5))) {
        return {};
    }
    socket.write(request.data(), static_cast<qint64>(request.size()));
    std::string answer;
    (void)runtime::runUntil(
        [&] {
            // The answer may arrive in pieces, so they are collected until the first line end is
            // there. If the five seconds pass first, the checks below turn the incomplete line
            // into an empty string.
            answer += socket.readAll().toStdString();
            return answer.find("\r\n") != std::string::npos;
        },
        std::chrono::seconds(5));
    constexpr std::string_view kVersion = "HTTP/1.1 ";
    const auto lineEnd = answer.find("\r\n");
    if (!answer.starts_with(kVersion) || lineEnd == std::string::npos) {
        return {};
    }
    // For "HTTP/1.1 413 Content Too Large" the line ends at 30 and the version takes 9 characters,
    // so the 21 characters of the status remain.
    return answer.substr(kVersion.size(), lineEnd - kVersion.size());
}

// Moves the client's clock on in half-second steps, running the event loop at each, until `done`.
bool attachmentAdvanceUntil(runtime::FakeClock& clock, const std::function<bool()>& done) {
    // At most 240 steps of 500 ms, which is two minutes on the client's clock. Each step waits up
    // to 200 ms for the condition before the clock moves, so that network answers get a chance to
    // arrive in between. The server's clock is not touched.
    for (int step = 0; step < 240; ++step) {
        if (runtime::runUntil(done, std::chrono::milliseconds(200))) {
            return true;
        }
        clock.advanceBy(500);
    }
    // The last pass moves the clock after its check, so the condition is asked once more.
    return done();
}

// The reason of a completion the server refused; 0 when it was not refused.
int attachmentCompleteRefusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const app_composition::TaskAttachmentRPCError& error) {
        if (const auto* rejected =
                std::get_if<app_composition::TaskAttachmentRPCError::CompleteRejected>(
                    &error.value())) {
            return rejected->reason;
        }
        // An RPC error of another kind gives -1, so it can be mistaken neither for a refusal with
        // a reason nor for success. Exceptions of other types pass through to the test.
        return -1;
    }
    return 0;
}

// The status an attachment HTTP call failed with; 0 when it did not fail that way.
template <class Call>
int attachmentHttpStatus(Call call) {
    try {
        call();
    } catch (const files::AttachmentHTTPError& error) {
        // An AttachmentHTTPError without a status gives -1, which keeps it apart from both a real
        // status and the 0 of a call that went through.
        return error.code == files::AttachmentHTTPError::Case::httpStatus ? error.statusCode : -1;
    }
    return 0;
}

// Over a server whose workspaces hold `StorageBytes` of attachments each.
template <std::int64_t StorageBytes>
class AttachmentFixture : public ::testing::Test {
protected:
    // Ann's shared workspace "Team", which Ben joins, with a task of Ann's in its first list.
    void SetUp() override {
        // Each step needs the one before: the invitation names the new workspace, Ben accepts it
        // with the code cut from its address, and the task goes into a list of that workspace.
        // When SetUp ends, both users are members and `task` is "task-1".
        team = runtime::runToCompletion(
                   ann.remote->createSharedWorkspace(rpc_contract::BootstrapLocale::en, "Team",
                                                     emojiProfileSource("Ann")))
                   .value;
        const auto invitation = runtime::runToCompletion(
            ann.remote->createInvitation(domain::WorkspaceId{team}, std::nullopt, std::nullopt));
        runtime::runToCompletion(ben.remote->acceptInvitation(
            invitation.url.substr(invitation.url.find("code=") + 5), emojiProfileSource("Ben")));
        task = createTask(ann, team);
    }

    // Creates a task titled "Receipts" in the first live list of the workspace, pushing it as the
    // given user, and returns its id. The list is looked up in the server's store, so the user's
    // device need not have synchronised. The workspace must have at least one live list.
    std::string createTask(LocalSharingUser& user, const std::string& workspaceId) {
        std::string listId;
        server.store().read([&](const StoreReader& reader) {
            listId =
                readLiveLists(reader, domain::WorkspaceId{workspaceId}).front().entity.id.value;
        });
        // The counter is shared by all workspaces of the fixture, so a task in Ann's personal
        // workspace gets another id than those in the team.
        const std::string taskId = "task-" + std::to_string(++tasksMade);
        sync::CreateTaskCommand creation{.listId = domain::ListId{listId},
                                         .title = domain::TaskTitle{"Receipts"},
                                         .subtasks = {}};
        testing::pushTasks(user.client,
                           {sync::testing::taskMutation(attachmentUuid(), taskId,
                                                        {std::move(creation)}, workspaceId)});
        return taskId;
    }

    // Reads the server's copy afresh at each call, so it shows what has been pushed or completed
    // up to then.
    [[nodiscard]] domain::Task storedTeamTask() {
        return testing::storedTask(server.store(), team, task).entity;
    }

    [[nodiscard]] std::size_t storedObjects() const {
        const auto folder = server.dataFolder() / "objects";
        // Iterating over a folder that does not exist would throw, and a server that has stored
        // nothing may not have one yet, so a missing folder counts as zero objects.
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }

    // Prepares a PDF upload of `size` bytes on the team task and PUTs `bytes` as the client does.
    app_composition::CompleteTaskAttachmentUploadRequest putPdf(LocalAttachmentClient& client,
                                                                const std::string& bytes,
                                                                std::int64_t declared) {
        // Does the first two steps of an upload and leaves out the third: the returned request is
        // what the completion would send, so a test can damage the object, change a field or send
        // it as another user first. One operation id runs through prepare, PUT and completion.
        const auto operation = attachmentUuid();
        const auto prepared = runtime::runToCompletion(
            client.rpc().prepare(domain::WorkspaceId{team}, domain::TaskId{task}, operation,
                                 "scan.pdf", domain::AttachmentMimeType::pdf, declared, {}));
        runtime::runToCompletion(client.http()->upload(
            {.url = prepared.uploadURL,
             .method = "PUT",
             .headers = {{"Content-Type", "application/pdf"}, {"If-None-Match", "*"}}},
            bytes, operation));
        // The declared size and the name and type repeat what prepare was told, and the id and
        // object key are those it answered with. A completion that differs from the prepared
        // upload is refused, as the renamed file below shows.
        return {.attachmentId = prepared.attachmentId,
                .declaredByteSize = declared,
                .mimeType = domain::AttachmentMimeType::pdf,
                .fileName = "scan.pdf",
                .objectKey = prepared.objectKey,
                .operationId = operation,
                .taskId = domain::TaskId{task},
                .workspaceId = domain::WorkspaceId{team}};
    }

    // The declaration order carries the dependencies: the users are built on the server and the
    // attachment clients on the users' clients. Destruction runs the other way round, so the
    // server goes last.
    InProcessLocalServer server{attachmentServerSettings(StorageBytes)};
    LocalSharingUser ann{server, "ann"};
    LocalSharingUser ben{server, "ben"};
    LocalAttachmentClient annFiles{ann.client};
    LocalAttachmentClient benFiles{ben.client};
    std::string team;
    std::string task;
    int tasksMade = 0;
};

using AttachmentTransfersTest = AttachmentFixture<kDefaultWorkspaceAttachmentStorageBytes>;
using AttachmentStorageTest = AttachmentFixture<10'000>;

TEST_F(AttachmentTransfersTest, APdfUploadedByOneMemberReachesTheTaskAndAnotherDownloadsIt) {
    const auto pdf = attachmentPdf(5 * kMebibyte);

    const auto uploaded =
        annFiles.upload(pdf, "Scan 2026.pdf", domain::AttachmentMimeType::pdf, team, task);

    ASSERT_EQ(uploaded.state, AttachmentUploadState::succeeded);
    ASSERT_TRUE(uploaded.attachmentId);
    // Ben's device takes the task document the completion published.
    ben.session.emplace(ben.client);
    ben.session->synchronize();
    // Ben's session was started after the upload had finished, so the task has to come from the
    // server's documents. His clock is the one moved on, as it is his device that waits.
    ASSERT_TRUE(attachmentAdvanceUntil(ben.client.clock(),
                                       [&] { return ben.session->task(team, task).has_value(); }));
    const auto onBensDevice = ben.session->task(team, task);
    ASSERT_EQ(onBensDevice->attachments.size(), 1U);
    const auto& attachment = onBensDevice->attachments.front();
    EXPECT_EQ(attachment.id, *uploaded.attachmentId);
    // The size is a double in the domain type, and 5,242,880 is held exactly, so plain equality is
    // enough.
    EXPECT_EQ(attachment.byteSize, static_cast<double>(pdf.size()));
    EXPECT_EQ(attachment.contentHash.value, "sha256:" + sha256Hex(pdf));
    EXPECT_EQ(attachment.fileName, "Scan 2026.pdf");
    EXPECT_EQ(attachment.mimeType.value, "application/pdf");
    // The object key is built from the attachment's id, while the file on disk is named by the
    // digest of its content, as checked at the end of this test.
    EXPECT_EQ(attachment.objectKey.value, "task-attachments/" + attachment.id.value);
    EXPECT_EQ(storedTeamTask().attachments, onBensDevice->attachments);

    const auto grant = benFiles.grant(team, task, attachment);
    EXPECT_EQ(grant.request.url, "http://127.0.0.1:" + std::to_string(server.port()) +
                                     "/workspaces/" + team + "/attachments/" + attachment.id.value);
    const auto downloaded = benFiles.download(grant.request);
    EXPECT_EQ(sha256Hex(downloaded), sha256Hex(pdf));
    // The bytes are kept once, under their digest, readable by the server's owner only.
    const auto object = server.dataFolder() / "objects" / sha256Hex(pdf);
    // The mask keeps the nine read, write and execute bits, so the comparison also fails if the
    // group or others have been given a right.
    EXPECT_EQ(std::filesystem::status(object).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Sends bare request heads instead of using the client's HTTP service, because the lengths and
// headers tried here must differ from what was prepared.
TEST_F(AttachmentTransfersTest, APutAboveItsDeclaredSizeOrTwentyMebibytesStoresNothing) {
    const auto operation = attachmentUuid();
    const auto prepared = runtime::runToCompletion(
        annFiles.rpc().prepare(domain::WorkspaceId{team}, domain::TaskId{task}, operation,
                               "scan.pdf", domain::AttachmentMimeType::pdf, 1000, {}));
    // Keeps the path and query of the prepared address, signature included, which is what goes on
    // the request line.
    const auto target = prepared.uploadURL.substr(prepared.uploadURL.find("/uploads/"));
    // The head claims `length` bytes and none follow. A server that waited for the body before
    // judging would give no status within five seconds, and the comparison would meet an empty
    // string.
    const auto put = [&](std::size_t length, const std::string& extra) {
        return attachmentRawStatus(
            server.port(), "PUT " + target +
                               " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                               "\r\nContent-Type: application/pdf\r\n" + extra +
                               "Content-Length: " + std::to_string(length) + "\r\n\r\n");
    };
    // Answered from the head alone: no body was sent.
    EXPECT_EQ(put(21 * kMebibyte, "If-None-Match: *\r\n"), "413 Content Too Large");
    // One byte above the 1000 declared is already too much, though far below twenty mebibytes.
    EXPECT_EQ(put(1001, "If-None-Match: *\r\n"), "413 Content Too Large");
    // The length is now exactly the declared one, so the size is no ground for refusal and the
    // missing If-None-Match header decides.
    EXPECT_EQ(put(1000, ""), "428 Precondition Required");
    // The 10 is the length of "signature=": everything up to and including it stays, and the value
    // after it is replaced.
    const auto forged = target.substr(0, target.find("signature=") + 10) + "AAAA";
    EXPECT_EQ(
        attachmentRawStatus(server.port(), "PUT " + forged + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                                               std::to_string(server.port()) +
                                               "\r\nIf-None-Match: *\r\nContent-Length: 5\r\n\r\n"),
        "403 Forbidden");
    EXPECT_EQ(storedObjects(), 0U);
    std::optional<StoredUpload> upload;
    server.store().read(
        [&](const StoreReader& reader) { upload = reader.upload(prepared.objectKey.value); });
    ASSERT_TRUE(upload);
    // The upload's record exists since prepare, so it is the missing digest that shows that no PUT
    // was accepted for it.
    EXPECT_FALSE(upload->objectSha256);

    // Past its 15 minutes the address takes nothing.
    server.clock().advanceSeconds(15 * 60 + 1);
    // This same head was not tried before the expiry; its size and precondition fit, which leaves
    // the age of the address, 901 seconds on the server's clock, as the reason.
    EXPECT_EQ(put(1000, "If-None-Match: *\r\n"), "403 Forbidden");
}

TEST_F(AttachmentTransfersTest,
       ACompletionIsRefusedForABrokenObjectAnotherUsersUploadOrAnEleventhFile) {
    const auto pdf = attachmentPdf(4096);
    // The bytes are on the server by now, but the completion has not been sent, so the object can
    // still be altered in between.
    const auto completion = putPdf(annFiles, pdf, 4096);
    // The object changed on disk after the PUT: its bytes no longer hash to what was stored.
    auto altered = pdf;
    // Flipping the lowest bit of the last byte keeps the length at 4096, so a check of the size
    // alone would not notice the change.
    altered.back() = static_cast<char>(altered.back() ^ 1);
    // The file keeps the name of the old digest. The stream is a temporary that closes at the end
    // of this statement, so the new bytes are written out before the completion reads them.
    std::ofstream(server.dataFolder() / "objects" / sha256Hex(pdf),
                  std::ios::binary | std::ios::trunc)
        << altered;
    EXPECT_EQ(attachmentCompleteRefusal(
                  [&] { runtime::runToCompletion(annFiles.rpc().complete(completion, {})); }),
              v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_CONTENT_HASH_INVALID);

    // A new upload with an intact object, so that the next two refusals cannot come from the
    // damage done above.
    const auto other = putPdf(annFiles, attachmentPdf(2048), 2048);
    // Ben cannot complete Ann's upload; Ann cannot complete it as another file.
    EXPECT_EQ(attachmentCompleteRefusal(
                  [&] { runtime::runToCompletion(benFiles.rpc().complete(other, {})); }),
              v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_IDENTITY_INVALID);
    auto renamed = other;
    renamed.fileName = "other.pdf";
    EXPECT_EQ(attachmentCompleteRefusal(
                  [&] { runtime::runToCompletion(annFiles.rpc().complete(renamed, {})); }),
              v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_OBJECT_METADATA_MISMATCH);
    // None of the three refusals has put an attachment on the task, so the loop below starts
    // counting from zero.
    EXPECT_TRUE(storedTeamTask().attachments.empty());

    // The two uploads prepared above and left uncompleted take no place among the ten: all of
    // these must still succeed.
    for (int index = 0; index < 10; ++index) {
        ASSERT_EQ(
            annFiles
                .upload(attachmentPdf(100), "page.pdf", domain::AttachmentMimeType::pdf, team, task)
                .state,
            AttachmentUploadState::succeeded);
    }
    const auto eleventh = annFiles.upload(attachmentPdf(100), "page.pdf",
                                          domain::AttachmentMimeType::pdf, team, task);
    // The refusal comes at prepare, the first step, before any bytes of the eleventh file are
    // sent.
    EXPECT_EQ(eleventh.failure,
              (TaskAttachmentUploadFailure{TaskAttachmentUploadFailure::PrepareRejected{
                  v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED}}));
    EXPECT_EQ(storedTeamTask().attachments.size(), 10U);
}

TEST_F(AttachmentTransfersTest, ADownloadNeedsAGrantOfItsOwnWorkspaceStillValidForAMember) {
    const auto pdf = attachmentPdf(3000);
    ASSERT_EQ(annFiles.upload(pdf, "a.pdf", domain::AttachmentMimeType::pdf, team, task).state,
              AttachmentUploadState::succeeded);
    const auto attachment = storedTeamTask().attachments.front();
    // Ann's personal workspace holds an attachment of its own.
    std::string personal;
    // Ann's workspaces are the team and the personal one, so the id that is not the team's is the
    // one wanted.
    server.store().read([&](const StoreReader& reader) {
        for (const auto& id : reader.workspacesOf(ann.uid)) {
            if (id != team) {
                personal = id;
            }
        }
    });
    ASSERT_FALSE(personal.empty());
    const auto ownTask = createTask(ann, personal);
    ASSERT_EQ(annFiles
                  .upload(attachmentPdf(2000), "b.pdf", domain::AttachmentMimeType::pdf, personal,
                          ownTask)
                  .state,
              AttachmentUploadState::succeeded);
    const auto own =
        testing::storedTask(server.store(), personal, ownTask).entity.attachments.front();

    const auto teamGrant = benFiles.grant(team, task, attachment);
    // The team's grant names the team's attachment only.
    auto elsewhere = teamGrant.request;
    // The headers of the team's grant are kept and the address is that of an attachment that does
    // exist, so the 403 is about the grant and not about a missing file.
    elsewhere.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/workspaces/" +
                    personal + "/attachments/" + own.id.value;
    EXPECT_EQ(attachmentHttpStatus([&] { (void)benFiles.download(elsewhere); }), 403);
    auto unsigned_ = teamGrant.request;
    // Dropping the last header, and further down adding a character to the value of the first,
    // shows that the download depends on the headers and not on the address alone.
    unsigned_.headers.pop_back();
    EXPECT_EQ(attachmentHttpStatus([&] { (void)benFiles.download(unsigned_); }), 403);
    auto forged = teamGrant.request;
    forged.headers.front().second += "x";
    EXPECT_EQ(attachmentHttpStatus([&] { (void)benFiles.download(forged); }), 403);
    // Ben is no member of Ann's personal workspace: no grant for it at all.
    EXPECT_THROW((void)benFiles.grant(personal, ownTask, own),
                 app_composition::TaskAttachmentRPCError);

    // The unchanged grant still works after the failed attempts, which ties each 403 above to the
    // change made and shows that failures do not use a grant up.
    EXPECT_EQ(sha256Hex(benFiles.download(teamGrant.request)), sha256Hex(pdf));
    // Five minutes later the grant is spent, whatever the client's clock says.
    server.clock().advanceSeconds(5 * 60);
    // Exactly 300 seconds after the grant is already too late. The client's clock has not been
    // moved to match, so the refusal is the server's own.
    EXPECT_EQ(attachmentHttpStatus([&] { (void)benFiles.download(teamGrant.request); }), 403);
}

TEST_F(AttachmentStorageTest, TheWorkspaceHoldsWhatItsTasksAttachmentsHoldUpToItsLimit) {
    // The workspace document publishes what the uploads are judged by.
    const auto published = [&] {
        // Stays empty when the document is missing or cannot be parsed, which the first assertion
        // catches before the other checks dereference it.
        std::optional<firestore::WorkspaceSnapshot> snapshot;
        server.store().read([&](const StoreReader& reader) {
            const auto stored = reader.document("workspaces/" + team);
            if (stored) {
                if (auto parsed = firestore::parseWorkspaceDocument(team, stored->body)) {
                    snapshot = std::move(parsed->entity);
                }
            }
        });
        return snapshot;
    };
    ASSERT_TRUE(published().has_value());
    EXPECT_EQ(published()->attachmentBytesUsed, 0);
    // Kept as a copy, so that after an upload the limits can be shown to be unchanged while the
    // used bytes have moved.
    const auto limits = published()->limits;
    using domain::WorkspaceLimitValue;
    namespace Key = domain::WorkspaceLimitKey;
    EXPECT_EQ(limits.value(Key::workspaceAttachmentStorageLimitBytes),
              WorkspaceLimitValue::finite(10'000));
    EXPECT_EQ(limits.value(Key::attachmentPdfFileSizeLimitBytes),
              WorkspaceLimitValue::finite(20 * kMebibyte));
    EXPECT_EQ(limits.value(Key::attachmentImageFileSizeLimitBytes),
              WorkspaceLimitValue::finite(20 * kMebibyte));
    EXPECT_EQ(limits.value(Key::taskAttachmentCountPerTask), WorkspaceLimitValue::finite(10));
    EXPECT_EQ(limits.value(Key::workspaceListCountLimit), WorkspaceLimitValue::finite(100));

    const auto first =
        annFiles.upload(attachmentPdf(6000), "a.pdf", domain::AttachmentMimeType::pdf, team, task);
    ASSERT_EQ(first.state, AttachmentUploadState::succeeded);
    EXPECT_EQ(published()->attachmentBytesUsed, 6000);
    EXPECT_EQ(published()->limits, limits);
    // Ben's file goes to another task of the same workspace: the limit is the workspace's.
    const auto other = createTask(ann, team);
    // With 6000 bytes stored, another 6000 would make 12,000, above the limit of 10,000. The
    // refusal reports the 6000 in use without the refused file.
    EXPECT_EQ(
        benFiles.upload(attachmentPdf(6000), "b.pdf", domain::AttachmentMimeType::pdf, team, other)
            .failure,
        (TaskAttachmentUploadFailure{TaskAttachmentUploadFailure::WorkspaceStorageLimitExceeded{
            .usedBytes = 6000, .limitBytes = 10'000}}));

    testing::pushTasks(
        ann.client,
        {sync::testing::taskMutation(
            attachmentUuid(), task,
            {sync::RemoveAttachmentCommand{.attachmentId = *first.attachmentId}}, team)});
    // Removing the attachment gives its bytes back at once, so the same size that was refused
    // above now fits: 0 + 6000.
    EXPECT_EQ(published()->attachmentBytesUsed, 0);
    EXPECT_EQ(
        benFiles.upload(attachmentPdf(6000), "b.pdf", domain::AttachmentMimeType::pdf, team, other)
            .state,
        AttachmentUploadState::succeeded);
}

// An upload is judged by the workspace's stored sum, which each push keeps, never by a count of
// its tasks' attachments: a count per upload would read every task of the workspace.
TEST_F(AttachmentStorageTest, AnUploadIsJudgedByTheStoredSumOfTheWorkspace) {
    // The sum is written straight into the store while no task holds an attachment. A count of the
    // tasks would give 0 and let the 2000 bytes in; the stored sum makes 11,000 and refuses them.
    server.store().write([&](StoreWriter& writer) { writer.putAttachmentBytes(team, 9000); });

    EXPECT_EQ(
        annFiles.upload(attachmentPdf(2000), "a.pdf", domain::AttachmentMimeType::pdf, team, task)
            .failure,
        (TaskAttachmentUploadFailure{TaskAttachmentUploadFailure::WorkspaceStorageLimitExceeded{
            .usedBytes = 9000, .limitBytes = 10'000}}));
    // 9000 + 1000 is exactly 10,000: a file that fills the workspace to its limit is accepted.
    EXPECT_EQ(
        annFiles.upload(attachmentPdf(1000), "b.pdf", domain::AttachmentMimeType::pdf, team, task)
            .state,
        AttachmentUploadState::succeeded);
}

// The stored sum moves with each push that takes attachments away, or moves them between lists,
// and it and the published bytes always equal a full count of what the workspace's live tasks
// hold.
TEST_F(AttachmentStorageTest, EachPushThatTakesAttachmentsKeepsThePublishedBytesAtTheirCount) {
    const auto publishedBytes = [&] {
        // The -1 remains when the document is missing or cannot be parsed, so a failed read cannot
        // equal an expected count, not even the final 0.
        std::int64_t bytes = -1;
        server.store().read([&](const StoreReader& reader) {
            if (const auto stored = reader.document("workspaces/" + team)) {
                if (auto parsed = firestore::parseWorkspaceDocument(team, stored->body)) {
                    bytes = parsed->entity.attachmentBytesUsed;
                }
            }
        });
        return bytes;
    };
    const auto storedBytes = [&] {
        std::optional<std::int64_t> bytes;
        server.store().read(
            [&](const StoreReader& reader) { bytes = reader.storedAttachmentBytes(team); });
        return bytes;
    };
    // The reference for the other two figures: it is worked out from the tasks at each call,
    // whereas those are values the server has to keep up to date.
    const auto countedBytes = [&] {
        std::int64_t bytes = -1;
        server.store().read([&](const StoreReader& reader) {
            bytes = attachmentBytesOfWorkspace(reader, domain::WorkspaceId{team});
        });
        return bytes;
    };
    std::string firstList;
    server.store().read([&](const StoreReader& reader) {
        firstList = readLiveLists(reader, domain::WorkspaceId{team}).front().entity.id.value;
    });
    const auto listMutation = [&](const std::string& listId, sync::ListMutationCommand command) {
        return sync::ListMutation{.command = std::move(command),
                                  .listId = domain::ListId{listId},
                                  .localOperationId = {attachmentUuid()},
                                  .workspaceId = {team}};
    };
    // The id also serves as the list's name. With a previous list and no next one, the new list
    // goes to the end.
    const auto listAfter = [&](const std::string& listId, const std::string& previous) {
        return listMutation(listId,
                            {sync::CreateListCommand{.name = domain::ListName{listId},
                                                     .nextListId = std::nullopt,
                                                     .previousListId = domain::ListId{previous},
                                                     .provisionalOrderKey = {}}});
    };
    // "third-list" names "second-list" as its predecessor, so it has to come later in the same
    // push.
    testing::pushLists(
        ann.client, {listAfter("second-list", firstList), listAfter("third-list", "second-list")});
    // Both tasks land in the first list, since the new lists were placed behind it. Moving `third`
    // to "second-list" later is therefore a real move.
    const auto second = createTask(ann, team);
    const auto third = createTask(ann, team);
    const auto uploaded = [&](std::size_t size, const std::string& taskId) {
        const auto upload = annFiles.upload(attachmentPdf(size), "a.pdf",
                                            domain::AttachmentMimeType::pdf, team, taskId);
        // A fatal assertion cannot be used in a function that returns a value, so a failed upload
        // is recorded and an empty id returned; the sums asserted below then stop the test.
        EXPECT_EQ(upload.state, AttachmentUploadState::succeeded);
        return upload.attachmentId.value_or(domain::AttachmentId{""});
    };
    (void)uploaded(1000, task);
    const auto removed = uploaded(2000, task);
    (void)uploaded(3000, second);
    (void)uploaded(500, third);
    // 1000 + 2000 on the first task, 3000 on the second and 500 on the third.
    ASSERT_EQ(publishedBytes(), 6500);
    ASSERT_EQ(storedBytes(), 6500);

    // Built once and used in two cases, so the second push repeats the same operation id. The
    // removal below is a function instead: its second push is a new operation on an attachment
    // that is already gone.
    const auto deletion =
        sync::testing::taskMutation(attachmentUuid(), second, {sync::DeleteTaskCommand{}}, team);
    const auto removal = [&] {
        return sync::testing::taskMutation(
            attachmentUuid(), task, {sync::RemoveAttachmentCommand{.attachmentId = removed}}, team);
    };
    // One push of either kind and the bytes the workspace must hold after it.
    struct Case {
        const char* name;
        std::variant<sync::TaskMutation, sync::ListMutation> push;
        std::int64_t bytes;
    };
    // The cases build on each other and must stay in this order: 6500 - 2000 = 4500, then - 3000 =
    // 1500. The third task's 500 bytes move to "second-list", on to "third-list" and go with it,
    // leaving 1000, which the last deletion takes to 0. The task without attachments is created
    // while this list is being built, before the first case is pushed.
    const std::vector<Case> cases{
        {"an attachment removed", removal(), 4500},
        {"the same attachment removed again", removal(), 4500},
        {"a task with an attachment deleted", deletion, 1500},
        {"the same deletion pushed again", deletion, 1500},
        {"a task without attachments deleted",
         sync::testing::taskMutation(attachmentUuid(), createTask(ann, team),
                                     {sync::DeleteTaskCommand{}}, team),
         1500},
        {"a task with an attachment moved to another list",
         sync::testing::taskMutation(attachmentUuid(), third,
                                     {sync::MoveTaskCommand{.listId = domain::ListId{"second-list"},
                                                            .provisionalOrderKey = {}}},
                                     team),
         1500},
        {"its list deleted, its tasks moved to another",
         listMutation("second-list", {sync::DeleteListAndMoveTasksCommand{
                                         .destinationListId = domain::ListId{"third-list"},
                                         .provisionalTaskOrders = {}}}),
         1500},
        {"that list deleted with its tasks",
         listMutation("third-list", {sync::ListMutationCommand::DeleteListWithTasks{}}), 1000},
        {"the last task with attachments deleted",
         sync::testing::taskMutation(attachmentUuid(), task, {sync::DeleteTaskCommand{}}, team), 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        if (const auto* taskPush = std::get_if<sync::TaskMutation>(&each.push)) {
            testing::pushTasks(ann.client, {*taskPush});
        } else {
            testing::pushLists(ann.client, {std::get<sync::ListMutation>(each.push)});
        }

        // The published figure is held against the expected number, and both it and the stored sum
        // against the fresh count, so a case fails if either of them drifts. An empty stored sum
        // equals no count and fails too.
        EXPECT_EQ(publishedBytes(), each.bytes);
        EXPECT_EQ(storedBytes(), countedBytes());
        EXPECT_EQ(publishedBytes(), countedBytes());
    }
}

}  // namespace
}  // namespace quorla::local_server
