/*
 * Drives the attachment HTTP client through real loopback requests and checks what it returns,
 * what the peer received and which files remain in the cache store. A test first registers answers
 * on the peer by path, then starts an upload or download task and runs the event loop until it
 * finishes. Held answers keep a transfer in flight until the test releases it, cancels it or moves
 * the fake clock past its deadline. The peer is shared by the whole suite and reset before each
 * test, while the clock, store and client are new for each one.
 */
#include "Files/AttachmentHTTPClient.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "Domain/Task/AttachmentLogic.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentFileStoreError.h"
#include "Files/AttachmentHTTPError.h"
#include "Files/testing/AttachmentHttpPeer.h"
#include "FilesTestSupport.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::files {
namespace {

using Case = AttachmentHTTPError::Case;
using testing::AttachmentHttpPeer;
using testing::AttachmentHttpPeerAnswer;

// The download limit is inclusive: tests below use exactly this size and one byte more.
constexpr std::uint64_t kLargestAttachment =
    domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;

// The status code stays 0 unless the failure is an HTTP status, and comparisons cover both fields.
AttachmentHTTPError error(Case code, int statusCode = 0) {
    return {.code = code, .statusCode = statusCode};
}

// Builds a scope key in the form the client accepts. The user part is fixed, so two workspaces
// give two scopes of the same account.
std::string scopeOf(const std::string& workspace) {
    return "accounts/" + AttachmentCacheFileStore::namespaceOf("user") + "/workspaces/" +
           AttachmentCacheFileStore::namespaceOf(workspace);
}

// Limits the size of any file this process writes, so a write past it fails with EFBIG.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process; ignoring it lets the write return an
        // error instead. It has to be ignored before the limit is lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        // Lowers only the soft limit. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Restored last, so the default action can't return while the lowered limit is still in
        // force.
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The client against the Node peer on 127.0.0.1, started once for the suite; deadlines run on a
// fake clock and downloads go to a real cache store in a temporary folder.
class AttachmentHTTPClientTest : public ::testing::Test {
protected:
    // A failed start leaves peer empty and doesn't stop the suite here; SetUp then fails each test
    // with the reason.
    static void SetUpTestSuite() { peer = testing::startAttachmentHttpPeer(peerFailure); }
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp skips the test body, which would otherwise dereference an empty
        // pointer.
        ASSERT_TRUE(peer) << peerFailure;
        // Answers and recorded requests would otherwise carry over from the previous test, and the
        // request counts below would be wrong.
        peer->reset();
    }

    void TearDown() override {
        // Pending deadlines are cancelled first, then background work is completed, and the loop
        // runs last to deliver what both have queued. This happens while the members are still
        // alive.
        clock.cancelSleepers();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    static AttachmentHTTPRequest request(
        const std::string& path, std::string method,
        std::vector<std::pair<std::string, std::string>> headers = {}) {
        // The 60 seconds are what the deadline test counts against on the fake clock.
        return {.url = peer->origin() + path,
                .method = std::move(method),
                .headers = std::move(headers),
                .timeoutSeconds = 60};
    }

    // The task starts running when this is called, so a test can keep it, wait for the peer to see
    // the request and only then await the result. Uploads that overlap need different operation
    // IDs.
    QCoro::Task<AttachmentHTTPResponse> upload(const std::string& path, std::string body = "abc",
                                               std::string operationID = "op",
                                               runtime::CancellationToken token = {}) {
        return client->upload(request(path, "PUT"), std::move(body), std::move(operationID),
                              std::move(token));
    }

    // Without a leaf the client picks the staging name itself. The result is the key of the stored
    // file, not its bytes.
    QCoro::Task<std::string> download(const std::string& path,
                                      const std::string& scopeKey = scopeOf("a"),
                                      std::optional<std::string> leaf = std::nullopt,
                                      runtime::CancellationToken token = {}) {
        return client->download(request(path, "GET"), scopeKey, std::move(leaf), files,
                                std::move(token));
    }

    // Takes the task by value and runs it to its end, so a task kept in a variable has to be moved
    // in and can't be used afterwards.
    template <class T>
    std::optional<AttachmentHTTPError> errorOf(QCoro::Task<T> task) {
        return testing::thrownError<AttachmentHTTPError>(
            [&] { (void)runtime::runToCompletion(std::move(task)); });
    }

    // Lists staging files as well as finished ones, so an empty result shows that a failed
    // download cleaned up.
    std::vector<std::string> storedKeys() {
        return runtime::runToCompletion(
            files->run([](const AttachmentCacheFileStore& store) { return store.listFileKeys(); }));
    }

    std::string storedBytes(const std::string& key) {
        return runtime::runToCompletion(files->run(
            [&key](const AttachmentCacheFileStore& store) { return store.readBytes(key); }));
    }

    static inline std::unique_ptr<AttachmentHttpPeer> peer;
    static inline std::string peerFailure;

    // Declared before the client that is created from it, so it is constructed earlier and
    // destroyed later. In the same way, folder comes before the store that lives in it.
    runtime::FakeClock clock;
    QTemporaryDir folder;
    std::shared_ptr<AttachmentCacheFileStoreActor> files = AttachmentCacheFileStoreActor::create(
        AttachmentCacheFileStore::create(std::filesystem::path(folder.path().toStdString())));
    std::shared_ptr<AttachmentHTTPClient> client = AttachmentHTTPClient::create(clock);
};

TEST_F(AttachmentHTTPClientTest, UploadsTheBodyInOnePutWithTheCallersHeaders) {
    // Registered without the query, which the request carries and the peer records as part of its
    // path.
    peer->answer("/files/x", {.status = 201, .headers = {{"ETag", "\"v1\""}}});

    const auto response = runtime::runToCompletion(
        client->upload({.url = peer->origin() + "/files/x?grant=1",
                        .method = "PUT",
                        .headers = {{"Content-Type", "application/pdf"}, {"If-None-Match", "*"}},
                        .timeoutSeconds = 60},
                       "abc", "op"));

    EXPECT_EQ(response.statusCode, 201);
    // The peer sends the name as ETag; the lookup in lower case shows that its spelling doesn't
    // matter to callers.
    EXPECT_EQ(response.headers.at("etag"), "\"v1\"");
    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/files/x?grant=1");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/pdf");
    EXPECT_EQ(requests[0].headers.at("if-none-match"), "*");
    EXPECT_EQ(requests[0].body, "abc");
}

TEST_F(AttachmentHTTPClientTest, AnUploadSucceedsOnlyWithA2xxStatus) {
    struct Row {
        int status;
        std::optional<AttachmentHTTPError> failure;
    };
    // A 304 is a failure here like any 4xx or 5xx, and the error carries the exact code so a
    // caller can tell 412 from 403.
    const std::vector<Row> rows = {
        {201, std::nullopt},
        {204, std::nullopt},
        {304, error(Case::httpStatus, 304)},
        {403, error(Case::httpStatus, 403)},
        {412, error(Case::httpStatus, 412)},
        {500, error(Case::httpStatus, 500)},
    };
    for (const auto& [status, failure] : rows) {
        SCOPED_TRACE(status);
        const auto path = "/status/" + std::to_string(status);
        peer->answer(path, {.status = status, .body = "an answer body"});

        if (failure) {
            EXPECT_EQ(errorOf(upload(path)), failure);
        } else {
            EXPECT_EQ(runtime::runToCompletion(upload(path)).statusCode, status);
        }
    }
}

TEST_F(AttachmentHTTPClientTest, FollowsNoRedirect) {
    // The target would answer 201, so a client that followed the redirect would make the upload
    // succeed.
    peer->answer("/moved", {.status = 302, .headers = {{"Location", peer->origin() + "/target"}}});
    peer->answer("/target", {.status = 201});

    EXPECT_EQ(errorOf(upload("/moved")), error(Case::httpStatus, 302));
    EXPECT_EQ(errorOf(download("/moved")), error(Case::httpStatus, 302));

    const auto requests = peer->requests();
    // One request for each transfer, both to the first path: the target was never contacted.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, "/moved");
    EXPECT_EQ(requests[1].path, "/moved");
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, KeepsNoCookie) {
    // Path=/ makes the cookie apply to the second request as well, so its absence there shows that
    // it was not kept.
    peer->answer("/first", {.status = 201, .headers = {{"Set-Cookie", "session=1; Path=/"}}});
    peer->answer("/second", {.status = 201});

    (void)runtime::runToCompletion(upload("/first"));
    (void)runtime::runToCompletion(upload("/second"));

    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[1].headers.contains("cookie"));
}

TEST_F(AttachmentHTTPClientTest, RefusesARequestOfTheWrongShapeBeforeSendingAnything) {
    struct Row {
        std::string name;
        AttachmentHTTPRequest request;
        bool isUpload;
    };
    const auto at = [](std::string url, std::optional<std::string> method) {
        return AttachmentHTTPRequest{.url = std::move(url),
                                     .method = std::move(method),
                                     .headers = {},
                                     .timeoutSeconds = 60};
    };
    // Plain http works for the loopback peer in the other tests, so the first row fails because of
    // its host. The scheme and method must match in case. The last row holds a line break in a
    // header value, which would put a second header, X-B, on the wire.
    const std::vector<Row> rows = {
        {"plain http elsewhere", at("http://example.com/x", "PUT"), true},
        {"an upper-case scheme", at("HTTPS://a.example/x", "PUT"), true},
        {"a user", at("https://u@a.example/x", "PUT"), true},
        {"a fragment", at("https://a.example/x#f", "PUT"), true},
        {"no host", at("https:///x", "PUT"), true},
        {"a lower-case method", request("/x", "put"), true},
        {"no method", at(peer->origin() + "/x", std::nullopt), true},
        {"a download with POST", request("/x", "POST"), false},
        {"a download with PUT", request("/x", "PUT"), false},
        {"a header adding a header", request("/x", "PUT", {{"X-A", "1\r\nX-B: 2"}}), true},
    };
    for (const auto& [name, refused, isUpload] : rows) {
        SCOPED_TRACE(name);

        if (isUpload) {
            EXPECT_EQ(errorOf(client->upload(refused, "abc", "op")), error(Case::invalidRequest));
        } else {
            EXPECT_EQ(errorOf(client->download(refused, scopeOf("a"), std::nullopt, files)),
                      error(Case::invalidRequest));
        }
    }

    // Checked after the whole table: one request sent by any row would show up here.
    EXPECT_TRUE(peer->requests().empty());
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, AnHTTPSURLWithAQueryIsSent) {
    // The peer speaks no TLS: a request that passed the check fails on the connection.
    const auto secure = "https://" + peer->origin().substr(std::string_view("http://").size());

    // The network error is the proof: a URL refused by the check would give invalidRequest
    // instead.
    const auto failure = errorOf(client->upload(
        {.url = secure + "/x?q=1", .method = "PUT", .headers = {}, .timeoutSeconds = 60}, "abc",
        "op"));

    EXPECT_EQ(failure, error(Case::network));
}

TEST_F(AttachmentHTTPClientTest, AnOperationIDIsFreeAgainOnceItsUploadReturned) {
    peer->answer("/held", {.status = 201, .hold = true});
    peer->answer("/other", {.status = 201});
    auto first = upload("/held", "abc", "op-1");
    // Waiting for the request makes sure that op-1 is really in flight before its ID is used
    // again.
    ASSERT_TRUE(peer->awaitRequests(1));

    // The path differs and the ID alone clashes. The first upload goes on undisturbed and succeeds
    // once released.
    EXPECT_EQ(errorOf(upload("/other", "abc", "op-1")), error(Case::invalidRequest));
    EXPECT_EQ(runtime::runToCompletion(upload("/other", "abc", "op-2")).statusCode, 201);
    EXPECT_EQ(peer->release("/held"), 1);
    EXPECT_EQ(runtime::runToCompletion(std::move(first)).statusCode, 201);
    EXPECT_EQ(runtime::runToCompletion(upload("/other", "abc", "op-1")).statusCode, 201);
    // The held upload, op-2 and the second op-1 make three; the refused one never reached the
    // peer.
    EXPECT_EQ(peer->requests().size(), 3);
}

TEST_F(AttachmentHTTPClientTest, ALongUploadAnswerIsCutAndItsStatusStillDecides) {
    // Four MiB is far more than an upload answer needs. The rows cover a body with an announced
    // length, one without, and one with a failing status, since cutting the body must not turn a
    // 201 into a network error or hide a 413.
    peer->answer("/long", {.status = 201, .streamedBytes = 4 * 1024 * 1024});
    peer->answer("/chunked",
                 {.status = 201, .streamedBytes = 4 * 1024 * 1024, .withoutLength = true});
    peer->answer("/refused", {.status = 413, .streamedBytes = 4 * 1024 * 1024});

    EXPECT_EQ(runtime::runToCompletion(upload("/long")).statusCode, 201);
    EXPECT_EQ(runtime::runToCompletion(upload("/chunked")).statusCode, 201);
    EXPECT_EQ(errorOf(upload("/refused")), error(Case::httpStatus, 413));
}

TEST_F(AttachmentHTTPClientTest, AnUploadCancelledBeforeItStartsThrowsTheCancellationItself) {
    peer->answer("/x", {.status = 201});
    runtime::CancellationSource cancellation;
    cancellation.cancel();

    // Before the start the cancellation passes through as its own exception type. Once the upload
    // is in flight it becomes an AttachmentHTTPError with the case cancelled, as the next test
    // shows.
    const auto thrown = testing::thrownError<runtime::CancellationError>(
        [&] { (void)runtime::runToCompletion(upload("/x", "abc", "op", cancellation.token())); });

    EXPECT_TRUE(thrown);
    // Uses the same operation ID, so the cancelled attempt must not have left it reserved.
    EXPECT_EQ(runtime::runToCompletion(upload("/x", "abc", "op")).statusCode, 201);
    EXPECT_EQ(peer->requests().size(), 1);
}

TEST_F(AttachmentHTTPClientTest, AnUploadCancelledInFlightThrowsCancelled) {
    peer->answer("/held", {.status = 201, .hold = true});
    runtime::CancellationSource cancellation;
    auto byToken = upload("/held", "abc", "by-token", cancellation.token());
    auto byIdentifier = upload("/held", "abc", "by-id");
    auto first = upload("/held", "abc", "all-1");
    auto second = upload("/held", "abc", "all-2");
    // All four must have reached the peer, or a cancellation could hit an upload that has not
    // started and throw the other error type.
    ASSERT_TRUE(peer->awaitRequests(4));

    cancellation.cancel();
    EXPECT_EQ(errorOf(std::move(byToken)), error(Case::cancelled));
    client->cancelUpload("by-id");
    EXPECT_EQ(errorOf(std::move(byIdentifier)), error(Case::cancelled));
    // Cancelling by token and by ID touched only their own uploads.
    EXPECT_FALSE(first.isReady());
    // Without an ID, all uploads still running are cancelled.
    client->cancelUpload(std::nullopt);

    EXPECT_EQ(errorOf(std::move(first)), error(Case::cancelled));
    EXPECT_EQ(errorOf(std::move(second)), error(Case::cancelled));
}

TEST_F(AttachmentHTTPClientTest, GivesUpAtTheDeadlineOnItsClock) {
    peer->answer("/held", {.status = 201, .hold = true});
    auto uploading = upload("/held");
    auto downloading = download("/held");
    ASSERT_TRUE(peer->awaitRequests(2));

    // The timeout is 60 seconds, or 60000 ms: at 59999 both transfers still wait, and one more
    // millisecond ends them.
    clock.advanceBy(59999);
    // Lets a deadline that fired too early take effect before the tasks are checked.
    runtime::runUntilIdle();
    EXPECT_FALSE(uploading.isReady());
    EXPECT_FALSE(downloading.isReady());
    clock.advanceBy(1);

    EXPECT_EQ(errorOf(std::move(uploading)), error(Case::network));
    EXPECT_EQ(errorOf(std::move(downloading)), error(Case::network));
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, DownloadsIntoANewStagingFileOfTheScope) {
    peer->answer("/file", {.status = 200, .body = "hello"});
    const std::string prefix = scopeOf("a") + "/.partial-";

    const auto key = runtime::runToCompletion(download("/file"));

    // Must hold before the prefix is cut off, or the UUID check would look at the wrong
    // characters.
    ASSERT_TRUE(key.starts_with(prefix)) << key;
    const auto uuid = key.substr(prefix.size());
    // 32 hexadecimal digits and 4 hyphens, at 8, 13, 18 and 23. The digits must be upper case.
    ASSERT_EQ(uuid.size(), 36);
    for (std::size_t index = 0; index < uuid.size(); ++index) {
        SCOPED_TRACE(index);
        const bool isHyphen = index == 8 || index == 13 || index == 18 || index == 23;
        EXPECT_TRUE(isHyphen ? uuid[index] == '-'
                             : std::string_view("0123456789ABCDEF").contains(uuid[index]));
    }
    EXPECT_EQ(storedBytes(key), "hello");
    // The returned key is the only file, so the body went straight into the staging file and left
    // no second copy.
    EXPECT_EQ(storedKeys(), std::vector{key});
    EXPECT_EQ(peer->requests().at(0).method, "GET");
}

TEST_F(AttachmentHTTPClientTest, StreamsALargeBodyChunkByChunkIntoTheGivenStagingFile) {
    // 786449 bytes; the odd 17 at the end make sure that a short last piece is written too.
    const std::uint64_t size = 3 * 256 * 1024 + 17;
    peer->answer("/large", {.status = 200, .streamedBytes = size, .withoutLength = true});
    const auto key = scopeOf("a") + "/.partial-large";

    EXPECT_EQ(runtime::runToCompletion(download("/large", scopeOf("a"), ".partial-large")), key);

    EXPECT_EQ(storedBytes(key), AttachmentHttpPeer::streamedBody(size));
}

TEST_F(AttachmentHTTPClientTest, AFailedDownloadLeavesNoStagingFile) {
    struct Row {
        std::string name;
        AttachmentHttpPeerAnswer answer;
        AttachmentHTTPError failure;
    };
    // The last two rows are one byte over the limit. With a length the client can refuse from the
    // headers; without one it has to count the bytes as they arrive. A body that ends after 10 of
    // 1000 bytes is a network failure in spite of its status 200.
    const std::vector<Row> rows = {
        {"404", {.status = 404, .body = "missing"}, error(Case::httpStatus, 404)},
        {"500", {.status = 500}, error(Case::httpStatus, 500)},
        {"a 404 with a long body",
         {.status = 404, .streamedBytes = 4 * 1024 * 1024},
         error(Case::httpStatus, 404)},
        {"a body cut short",
         {.status = 200, .streamedBytes = 1000, .closeAfter = 10},
         error(Case::network)},
        {"an announced body above the largest attachment",
         {.status = 200, .streamedBytes = kLargestAttachment + 1},
         error(Case::invalidResponse)},
        {"an unannounced body above the largest attachment",
         {.status = 200, .streamedBytes = kLargestAttachment + 1, .withoutLength = true},
         error(Case::invalidResponse)},
    };
    for (const auto& [name, answer, failure] : rows) {
        SCOPED_TRACE(name);
        // Replaces the answer of the previous row, as all rows share one path.
        peer->answer("/failing", answer);

        EXPECT_EQ(errorOf(download("/failing")), failure);
        // Checked in each round, so a leftover file is blamed on the row that caused it.
        EXPECT_TRUE(storedKeys().empty());
    }
}

TEST_F(AttachmentHTTPClientTest, TakesABodyOfExactlyTheLargestAttachment) {
    peer->answer("/largest", {.status = 200, .streamedBytes = kLargestAttachment});

    const auto key = runtime::runToCompletion(download("/largest"));

    EXPECT_EQ(storedBytes(key), AttachmentHttpPeer::streamedBody(kLargestAttachment));
}

TEST_F(AttachmentHTTPClientTest, AFailedWriteIsStorageAndRemovesTheStagingFile) {
    peer->answer("/large", {.status = 200, .streamedBytes = 2 * 1024 * 1024});
    std::optional<AttachmentHTTPError> failure;
    {
        // The body is 2 MiB and the limit 1 MiB, so the write fails partway. The limit holds for
        // the whole process, so the block ends before the checks below run.
        const ScopedFileSizeLimit limit(1024 * 1024);
        failure = errorOf(download("/large"));
    }

    // A file that is too large for the process is storage, not diskFull, which is kept for missing
    // space or quota.
    EXPECT_EQ(failure, error(Case::storage));
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, RefusesScopeKeysAndStagingNamesOutsideTheirGrammar) {
    const auto upper = "accounts/" + std::string(64, 'A') + "/workspaces/" + std::string(64, 'a');
    const auto short63 = "accounts/" + std::string(63, 'a') + "/workspaces/" + std::string(64, 'a');
    struct Row {
        std::string scopeKey;
        std::optional<std::string> leaf;
    };
    // The first three rows break the scope key: upper-case letters, 63 characters in place of 64,
    // and a trailing slash. The others break the leaf: no leading dot, nothing after the prefix, a
    // dot inside the name, and 101 characters after the prefix.
    const std::vector<Row> rows = {
        {upper, std::nullopt},
        {short63, std::nullopt},
        {scopeOf("a") + "/", std::nullopt},
        {scopeOf("a"), "partial-x"},
        {scopeOf("a"), ".partial-"},
        {scopeOf("a"), ".partial-a.b"},
        {scopeOf("a"), ".partial-" + std::string(101, 'a')},
    };
    for (const auto& [scopeKey, leaf] : rows) {
        SCOPED_TRACE(scopeKey + " " + leaf.value_or("(none)"));

        EXPECT_EQ(errorOf(download("/file", scopeKey, leaf)), error(Case::invalidRequest));
    }
    EXPECT_TRUE(peer->requests().empty());

    peer->answer("/file", {.status = 200, .body = "x"});
    // 100 characters after the prefix are still accepted, one fewer than in the refused row.
    const auto longest = ".partial-" + std::string(100, 'a');
    EXPECT_EQ(runtime::runToCompletion(download("/file", scopeOf("a"), longest)),
              scopeOf("a") + "/" + longest);
}

TEST_F(AttachmentHTTPClientTest, AStoreErrorPassesUnchangedWithNothingSent) {
    const auto key = scopeOf("a") + "/.partial-taken";
    // Puts a file where the download wants to create its own, so the staging file can't be opened
    // as new.
    runtime::runToCompletion(files->run(
        [&key](const AttachmentCacheFileStore& store) { store.writeBytes(key, "kept"); }));

    const auto failure = testing::thrownError<AttachmentFileStoreError>(
        [&] { (void)runtime::runToCompletion(download("/file", scopeOf("a"), ".partial-taken")); });

    // The store's own error type reaches the caller, not an AttachmentHTTPError with the case
    // storage.
    EXPECT_EQ(failure, AttachmentFileStoreError::invalidFile);
    // Cleaning up after the failure must not remove a file that this download did not create.
    EXPECT_EQ(storedBytes(key), "kept");
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(AttachmentHTTPClientTest, ACancelledDownloadThrowsCancelledAndRemovesItsStagingFile) {
    peer->answer("/held", {.status = 200, .body = "late", .hold = true});
    runtime::CancellationSource before;
    before.cancel();
    runtime::CancellationSource during;

    // Unlike an upload, a download cancelled before its start gives the HTTP error cancelled, not
    // CancellationError.
    EXPECT_EQ(errorOf(download("/held", scopeOf("a"), std::nullopt, before.token())),
              error(Case::cancelled));
    EXPECT_TRUE(peer->requests().empty());
    auto downloading = download("/held", scopeOf("a"), std::nullopt, during.token());
    ASSERT_TRUE(peer->awaitRequests(1));
    // The staging file is there while the answer is still held, so cancelling has something to
    // remove.
    EXPECT_EQ(storedKeys().size(), 1);
    during.cancel();

    EXPECT_EQ(errorOf(std::move(downloading)), error(Case::cancelled));
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, CancelsTheDownloadsOfOneScopeAndWaitsForEachScopeToBeIdle) {
    peer->answer("/a", {.status = 200, .body = "A", .hold = true});
    peer->answer("/b", {.status = 200, .body = "B", .hold = true});
    const auto scopeA = scopeOf("a");
    const auto scopeB = scopeOf("b");
    // Records the order in which waiters and downloads resume, which the checks below compare
    // exactly.
    std::vector<std::string> resumed;
    // Named tasks and arguments: GCC 12 destroys the temporaries of a co_await operand twice.
    const auto waitFor = [&](std::optional<std::string> scope, std::string name) {
        return runtime::spawn([this, &resumed, scope, name]() -> QCoro::Task<void> {
            auto waiting = client->waitForIdle(scope);
            co_await std::move(waiting);
            resumed.push_back(name);
        });
    };
    const auto downloadInto = [&](std::string path, const std::string& scope, std::string name) {
        return runtime::spawn([this, &resumed, path, scope, name]() -> QCoro::Task<void> {
            auto downloading = download(path, scope, ".partial-" + name);
            try {
                const auto key = co_await std::move(downloading);
                resumed.push_back(name + " at " + key);
            } catch (const AttachmentHTTPError& failure) {
                resumed.push_back(name +
                                  (failure == error(Case::cancelled) ? " cancelled" : " failed"));
            }
        });
    };
    const auto inA = downloadInto("/a", scopeA, "a");
    const auto inB = downloadInto("/b", scopeB, "b");
    ASSERT_TRUE(peer->awaitRequests(2));
    const auto idleA = waitFor(scopeA, "idle a");
    const auto idleB = waitFor(scopeB, "idle b");
    const auto idleAll = waitFor(std::nullopt, "idle");
    // Lets the three waiters reach their suspension point before anything is cancelled.
    runtime::runUntilIdle();

    client->cancelDownloads(scopeA);
    ASSERT_TRUE(runtime::runUntil([&] { return inA.isFinished(); }));

    // The waiter on scope a resumes before the download's own caller does. The waiter without a
    // scope is missing here, since scope b is still busy.
    EXPECT_EQ(resumed, (std::vector<std::string>{"idle a", "a cancelled"}));
    EXPECT_EQ(storedKeys(), std::vector{scopeB + "/.partial-b"});
    // An idle scope gives a task that is ready at once, while the busy one stays pending.
    EXPECT_TRUE(client->waitForIdle(scopeA).isReady());
    EXPECT_FALSE(client->waitForIdle(scopeB).isReady());
    EXPECT_EQ(peer->release("/b"), 1);
    ASSERT_TRUE(runtime::runUntil([&] { return inB.isFinished(); }));
    // The release of b ends the last download, so both the waiter on b and the one for all scopes
    // resume, again ahead of the download's caller.
    EXPECT_EQ(resumed, (std::vector<std::string>{"idle a", "a cancelled", "idle b", "idle",
                                                 "b at " + scopeB + "/.partial-b"}));
    EXPECT_EQ(storedBytes(scopeB + "/.partial-b"), "B");
}

TEST_F(AttachmentHTTPClientTest, CancelsEveryDownloadWithoutAScope) {
    peer->answer("/held", {.status = 200, .hold = true});
    auto inA = download("/held", scopeOf("a"));
    auto inB = download("/held", scopeOf("b"));
    ASSERT_TRUE(peer->awaitRequests(2));

    // Without a scope the cancellation reaches both workspaces.
    client->cancelDownloads(std::nullopt);

    EXPECT_EQ(errorOf(std::move(inA)), error(Case::cancelled));
    EXPECT_EQ(errorOf(std::move(inB)), error(Case::cancelled));
    EXPECT_TRUE(storedKeys().empty());
}

TEST_F(AttachmentHTTPClientTest, UploadsNeverKeepADownloadScopeBusy) {
    peer->answer("/held", {.status = 201, .hold = true});
    auto uploading = upload("/held");
    ASSERT_TRUE(peer->awaitRequests(1));

    // The upload is still held at this point, yet waiting for idle finishes at once, with and
    // without a scope.
    EXPECT_TRUE(client->waitForIdle(std::nullopt).isReady());
    EXPECT_TRUE(client->waitForIdle(scopeOf("a")).isReady());

    // Lets the upload end normally, so it is not still pending at teardown.
    EXPECT_EQ(peer->release("/held"), 1);
    EXPECT_EQ(runtime::runToCompletion(std::move(uploading)).statusCode, 201);
}

}  // namespace
}  // namespace quorla::files
