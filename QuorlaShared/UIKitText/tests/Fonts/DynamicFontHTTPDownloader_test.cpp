/*
 * Runs the real HTTP downloader against a local stub server and checks both the outcome and what
 * is left in the destination folder. The fixture holds one downloader with default settings and
 * one on a fake clock with a 60 second inactivity timeout and a 1000 byte limit. Tests set up an
 * answer, start a fetch to one fixed destination and either wait for its outcome or drive the
 * event loop, the clock and the server by hand. A failed transfer must leave no file of its own
 * behind.
 */
#include "UIKitText/Fonts/DynamicFontHTTPDownloader.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UIKitText/testing/FakeConnectivity.h"
#include "UIKitText/testing/FontDownloadOutcome.h"
#include "UIKitText/testing/FontServer.h"

namespace quorla::uikit_text {
namespace {

using ByteReport = std::pair<std::int64_t, std::optional<std::int64_t>>;

// An address on 127.0.0.1 where nothing listens.
std::string refusingOrigin() {
    // Listening without a port number lets the system pick a free one. The port is read before
    // close(), after which the server no longer reports it.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const auto port = server.serverPort();
    server.close();
    return "http://127.0.0.1:" + std::to_string(port);
}

// Members are destroyed in reverse order, so the server and both downloaders go before the clock,
// the connectivity and the folder they were used with.
class DynamicFontHTTPDownloaderTest : public ::testing::Test {
protected:
    DynamicFontHTTPDownloaderTest() { EXPECT_TRUE(folder_.isValid()); }
    // The fake clock moves only when a test advances it, so a sleeper still waiting on it would
    // not wake by itself. They are released while all members still exist.
    ~DynamicFontHTTPDownloaderTest() override { clock_->cancelSleepers(); }

    std::filesystem::path folder() const { return folder_.path().toStdString(); }
    // Every fetch writes to this one path, so a test that downloads repeatedly has to clear it in
    // between.
    std::filesystem::path destination() const { return folder() / "KiwiMaru-Regular.ttf"; }

    // The progress callback captures this and appends to reports_, so the fixture must outlive the
    // returned task.
    QCoro::Task<void> fetch(DynamicFontHTTPDownloader& downloader, std::string url,
                            runtime::CancellationToken cancellation = {}) {
        return downloader.download(
            std::move(url), destination(),
            [this](std::int64_t received, std::optional<std::int64_t> expected) {
                reports_.emplace_back(received, expected);
            },
            std::move(cancellation));
    }

    QCoro::Task<void> fetch(std::string url, runtime::CancellationToken cancellation = {}) {
        return fetch(downloader_, std::move(url), std::move(cancellation));
    }

    // A minute of silence on the clock, the inactivity timeout of `onFakeClock_`: the transfer
    // lasts to its last millisecond, then ends as `network` and leaves nothing.
    void expectEndedBySilence(QCoro::Task<void> task) {
        // One millisecond short of the 60,000 of the timeout. The silence is counted from the last
        // activity, so the caller must not have advanced the clock since then.
        clock_->advanceBy(59'999);
        // Gives a timeout that fired too early the chance to finish the task; without it the next
        // check could pass merely because nothing had run yet.
        runtime::runUntilIdle();
        EXPECT_FALSE(task.isReady());
        clock_->advanceBy(1);
        // Advancing the clock only makes the timeout due; the task still needs turns of the event
        // loop to abort the request and finish.
        ASSERT_TRUE(runtime::runUntil([&task] { return task.isReady(); }));
        EXPECT_EQ(outcomeOf(std::move(task)),
                  FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::network)));
        EXPECT_EQ(entryNames(folder()), std::set<std::string>{});
    }

    QTemporaryDir folder_;
    std::shared_ptr<runtime::FakeClock> clock_ = std::make_shared<runtime::FakeClock>();
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>();
    DynamicFontHTTPDownloader downloader_{connectivity_};
    // Built from connectivity_ and clock_, so both must be declared above it.
    DynamicFontHTTPDownloader onFakeClock_{
        connectivity_,
        clock_,
        {.inactivityTimeout = std::chrono::seconds(60), .maxFileBytes = 1000}};
    FontServer server_;
    // Each progress call in order, as the bytes received so far and the expected length if known.
    std::vector<ByteReport> reports_;
};

TEST_F(DynamicFontHTTPDownloaderTest, AFontArrivesWholeAtTheDestinationAndNothingElseRemains) {
    const std::string font = fileBytes(kDejaVuSansFile);
    ASSERT_FALSE(font.empty());
    const auto size = static_cast<std::int64_t>(font.size());
    struct Row {
        const char* name;
        rpc::StubHttpResponse response;
        std::optional<std::int64_t> expected;
    };
    // The rows differ in whether a length is announced and in the status: 203 is accepted like
    // 200.
    const Row rows[] = {
        {"with a length", {.status = 200, .headers = {}, .body = font}, size},
        {"without a length",
         {.status = 200, .headers = {}, .body = font, .withoutLength = true},
         std::nullopt},
        {"status 203", {.status = 203, .headers = {}, .body = font}, size},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file from the row before would otherwise end this download as a storage error.
        std::filesystem::remove(destination());
        reports_.clear();
        server_.serve("KiwiMaru-Regular.ttf", row.response);
        EXPECT_EQ(outcomeOf(fetch(server_.url("KiwiMaru-Regular.ttf"))),
                  FontDownloadOutcome(FontDownloadSucceeded{}));
        EXPECT_EQ(fileBytes(destination()), font);
        EXPECT_EQ(entryNames(folder()), std::set<std::string>{"KiwiMaru-Regular.ttf"});
        ASSERT_FALSE(reports_.empty());
        // The final report carries the full size even without an announced length; only its
        // expected part is then empty.
        EXPECT_EQ(reports_.back(), ByteReport(size, row.expected));
    }
}

TEST_F(DynamicFontHTTPDownloaderTest, ARefusedAnswerFailsAndLeavesNothing) {
    // With a limit of 1000 bytes, the bodies of 1001 below are over it by a single byte.
    DynamicFontHTTPDownloader small(
        connectivity_, {.inactivityTimeout = std::chrono::seconds(60), .maxFileBytes = 1000});
    const std::string page = "<html><body>Not found</body></html>";
    struct Row {
        const char* name;
        rpc::StubHttpResponse response;
        DynamicFontHTTPDownloader* downloader;
        DynamicFontError error;
    };
    // A body over the limit is refused both when its length is announced and when it only shows
    // while reading. The last row offers 256 MiB, so a downloader that read to the end before
    // judging the size would show in the server's count of bytes sent.
    const std::vector<Row> rows = {
        {"not found",
         {.status = 404, .headers = {}, .body = page},
         &downloader_,
         DynamicFontError::httpStatus(404)},
        {"server error",
         {.status = 500, .headers = {}, .body = page},
         &downloader_,
         DynamicFontError::httpStatus(500)},
        {"redirect, not followed",
         {.status = 302, .headers = {{"location", "/fonts/Elsewhere.ttf"}}, .body = {}},
         &downloader_,
         DynamicFontError::httpStatus(302)},
        {"announced over the limit",
         {.status = 200, .headers = {}, .body = std::string(1001, 'x')},
         &small,
         DynamicFontError(DynamicFontError::Case::invalidResponse)},
        {"unannounced over the limit",
         {.status = 200, .headers = {}, .body = std::string(1001, 'x'), .withoutLength = true},
         &small,
         DynamicFontError(DynamicFontError::Case::invalidResponse)},
        {"streaming far past the limit",
         {.status = 200,
          .headers = {},
          .body = {},
          .streamedZeroBytes = std::uint64_t{256} * 1024 * 1024,
          .withoutLength = true},
         &small,
         DynamicFontError(DynamicFontError::Case::invalidResponse)},
    };
    // The redirect's target is a real font, so following it would succeed and not go unnoticed.
    server_.serveFile("Elsewhere.ttf", kDejaVuSansFile);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server_.serve("KiwiMaru-Regular.ttf", row.response);
        // Counted per row, since the server keeps the requests of earlier rows. Exactly one more
        // means that the downloader neither retried nor followed the redirect.
        const auto requestsBefore = server_.http().requests().size();
        EXPECT_EQ(outcomeOf(fetch(*row.downloader, server_.url("KiwiMaru-Regular.ttf"))),
                  FontDownloadOutcome(row.error));
        EXPECT_EQ(server_.http().requests().size(), requestsBefore + 1);
        EXPECT_EQ(entryNames(folder()), std::set<std::string>{});
    }
    // The stream was cut off long before its end.
    EXPECT_LT(server_.http().bytesSent(), std::uint64_t{64} * 1024 * 1024);
}

TEST_F(DynamicFontHTTPDownloaderTest, TransportFailuresAreNetworkUnlessTheMachineIsOffline) {
    const std::string unreachable = refusingOrigin() + "/fonts/KiwiMaru-Regular.ttf";
    EXPECT_EQ(outcomeOf(fetch(unreachable)),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::network)));
    // The address and the refused connection stay the same; only the connectivity's answer turns
    // the error from network into offline.
    connectivity_->offline = true;
    EXPECT_EQ(outcomeOf(fetch(unreachable)),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::offline)));
    EXPECT_EQ(entryNames(folder()), std::set<std::string>{});
}

TEST_F(DynamicFontHTTPDownloaderTest, ASilentTransferEndsAfterTheInactivityTimeout) {
    server_.serve("KiwiMaru-Regular.ttf", {.status = 200, .headers = {}, .body = {}, .hang = true});
    auto task = fetch(onFakeClock_, server_.url("KiwiMaru-Regular.ttf"));
    // The request must have reached the server before the clock moves, so that the silence
    // measured is that of a transfer under way.
    ASSERT_TRUE(runtime::runUntil([this] { return !server_.http().requests().empty(); }));
    expectEndedBySilence(std::move(task));
}

TEST_F(DynamicFontHTTPDownloaderTest, ArrivingBytesKeepATransferAlivePastOneTimeout) {
    // The headers go out and the body is held back, so the test can feed it piece by piece.
    server_.serve("KiwiMaru-Regular.ttf", {.status = 200,
                                           .headers = {},
                                           .body = {},
                                           .hangAfterHeaders = true,
                                           .withoutLength = true});
    auto task = fetch(onFakeClock_, server_.url("KiwiMaru-Regular.ttf"));
    ASSERT_TRUE(runtime::runUntil([this] { return !server_.http().requests().empty(); }));
    // Sends bytes, then waits until a progress report shows the running total. That proves the
    // downloader has read them before the clock moves on; total counts from the start of the
    // transfer, not per piece.
    const auto receive = [this](std::string_view bytes, std::int64_t total) {
        server_.http().sendOnHeldAnswers(bytes);
        return runtime::runUntil(
            [this, total] { return !reports_.empty() && reports_.back().first == total; });
    };
    ASSERT_TRUE(receive("ab", 2));
    // Each pause stays 1 ms under the timeout, but the two together make 119,998 ms, so the
    // transfer survives only if arriving bytes restart the count.
    clock_->advanceBy(59'999);
    ASSERT_TRUE(receive("cd", 4));
    // Past a minute since the first bytes, still read.
    clock_->advanceBy(59'999);
    ASSERT_TRUE(receive("ef", 6));
    // The full minute now runs from "ef". The six bytes already received must not remain in the
    // folder either.
    expectEndedBySilence(std::move(task));
}

TEST_F(DynamicFontHTTPDownloaderTest, AnExistingDestinationIsNeverReplaced) {
    server_.serveFile("KiwiMaru-Regular.ttf", kDejaVuSansFile);
    {
        // The inner scope closes the stream, so "earlier" is on disk before the download starts.
        std::ofstream existing(destination());
        existing << "earlier";
    }
    EXPECT_EQ(outcomeOf(fetch(server_.url("KiwiMaru-Regular.ttf"))),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::storage)));
    EXPECT_EQ(fileBytes(destination()), "earlier");
    // The refused download leaves no partial file beside the existing one.
    EXPECT_EQ(entryNames(folder()), std::set<std::string>{"KiwiMaru-Regular.ttf"});
}

TEST_F(DynamicFontHTTPDownloaderTest, MoreBytesThanAnnouncedKeepsTheAnnouncedOnes) {
    // The header announces 10 bytes and the body has 20. The transfer ends at the tenth byte and
    // counts as a success, with the rest ignored.
    server_.serve(
        "KiwiMaru-Regular.ttf",
        {.status = 200, .headers = {{"content-length", "10"}}, .body = std::string(20, 'a')});
    const auto outcome = outcomeOf(fetch(server_.url("KiwiMaru-Regular.ttf")));
    EXPECT_EQ(outcome, FontDownloadOutcome(FontDownloadSucceeded{}));
    EXPECT_EQ(fileBytes(destination()), std::string(10, 'a'));
}

TEST_F(DynamicFontHTTPDownloaderTest, CancellingDuringTheTransferAbortsItAsCancelled) {
    server_.serve("KiwiMaru-Regular.ttf", {.status = 200, .headers = {}, .body = {}, .hang = true});
    runtime::CancellationSource cancellation;
    auto task = fetch(server_.url("KiwiMaru-Regular.ttf"), cancellation.token());
    // Cancelling before the request is out would test the other path, where nothing is sent at
    // all.
    ASSERT_TRUE(runtime::runUntil([this] { return !server_.http().requests().empty(); }));
    cancellation.cancel();
    EXPECT_EQ(outcomeOf(std::move(task)),
              FontDownloadOutcome(DynamicFontError(DynamicFontError::Case::cancelled)));
    EXPECT_EQ(entryNames(folder()), std::set<std::string>{});
}

// A token cancelled before the call gives FontDownloadCancellationError, unlike a cancellation
// during the transfer, which gives a DynamicFontError with the case cancelled.
TEST_F(DynamicFontHTTPDownloaderTest, ACallerCancelledBeforehandSendsNothing) {
    server_.serveFile("KiwiMaru-Regular.ttf", kDejaVuSansFile);
    runtime::CancellationSource cancellation;
    cancellation.cancel();
    EXPECT_EQ(outcomeOf(fetch(server_.url("KiwiMaru-Regular.ttf"), cancellation.token())),
              FontDownloadOutcome(FontDownloadCancellationError{}));
    // A request sent by mistake would need the event loop to reach the server, so the loop runs
    // before the list is checked.
    runtime::runUntilIdle();
    EXPECT_TRUE(server_.http().requests().empty());
    EXPECT_EQ(entryNames(folder()), std::set<std::string>{});
}

}  // namespace
}  // namespace quorla::uikit_text
