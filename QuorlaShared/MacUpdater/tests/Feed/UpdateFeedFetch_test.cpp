// One GET of the feed against a stub server on 127.0.0.1: any status is an answer, redirects are
// not followed, a cancel aborts at once and the deadline runs on the clock.
#include <memory>
#include <optional>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include "MacUpdater/Feed/UpdateFeedFetch.h"
#include "MacUpdater/UpdaterError.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::mac_updater {
namespace update_feed_fetch_test {

using rpc::StubHttpResponse;

// Spawns one fetch at a time against the stub server and folds its three ways of ending into two
// optionals: an answer, or a failure as text. A test starts the fetch, drives the event loop until
// ended() holds and then reads the outcome. Time moves only when a test advances the fake clock,
// so a deadline is reached without waiting. The outcome fields are not cleared between fetches; a
// test that fetches twice must reset the one it waits on.
class UpdateFeedFetchTest : public ::testing::Test {
protected:
    // A fetch may leave a sleeper on the clock. It is cancelled and the loop drained here, while
    // the members that the coroutine reaches through `this` still exist.
    ~UpdateFeedFetchTest() override {
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    // The fetch spawned with `token`; its outcome lands in `answer` or `failure`.
    runtime::TaskHandle<void> fetch(const std::string& path,
                                    runtime::CancellationToken token = {}) {
        // `path` and `token` are copied into the lambda: the string made from a literal argument
        // is gone when the caller's statement ends, while the coroutine may still be running.
        return runtime::spawn([this, path, token]() -> QCoro::Task<void> {
            try {
                auto fetching = fetchUpdateFeed(network, clock, server.origin() + path, token);
                answer = co_await std::move(fetching);
            } catch (const UpdaterError& error) {
                // An exception that left the coroutine would not reach ended(); as text, each kind
                // of end can be waited for and compared.
                failure = error.code();
            } catch (const runtime::CancellationError&) {
                failure = "cancelled";
            }
        });
    }
    [[nodiscard]] bool ended() const { return answer.has_value() || failure.has_value(); }

    rpc::StubHttpServer server;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::shared_ptr<QNetworkAccessManager> network = std::make_shared<QNetworkAccessManager>();
    std::optional<UpdateFeedAnswer> answer;
    std::optional<std::string> failure;
};

TEST_F(UpdateFeedFetchTest, AnyStatusIsAnAnswerAndARedirectIsNotFollowed) {
    server.respondTo("/missing", StubHttpResponse{.status = 404, .body = "gone"});
    // The redirect points at a path the server knows, so following it would show as a 404 and a
    // third request.
    server.respondTo(
        "/moved",
        StubHttpResponse{.status = 302, .headers = {{"location", "/missing"}}, .body = ""});

    fetch("/missing");
    ASSERT_TRUE(runtime::runUntil([this] { return ended(); }));
    EXPECT_EQ(answer, (UpdateFeedAnswer{.status = 404, .body = "gone"}));

    // Without this ended() would still be true from the first fetch, and the wait below would
    // return before the second answer.
    answer.reset();
    fetch("/moved");
    ASSERT_TRUE(runtime::runUntil([this] { return ended(); }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 302);
    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(server.requests().back().method, "GET");
}

TEST_F(UpdateFeedFetchTest, ACancelAbortsTheRequestWithoutWaitingForItsDeadline) {
    server.respondWith(StubHttpResponse{.hang = true});
    runtime::CancellationSource cancellation;
    fetch("/feed.json", cancellation.token());
    // Waits until the request has reached the server, so the cancel meets one under way and not
    // one still to be sent.
    ASSERT_TRUE(runtime::runUntil([this] { return !server.requests().empty(); }));

    cancellation.cancel();

    ASSERT_TRUE(runtime::runUntil([this] { return ended(); }));
    EXPECT_EQ(failure, "cancelled");
    // The clock has not moved, so the end came from the cancel and not from the deadline.
    EXPECT_EQ(clock->nowMilliseconds(), 0);
}

TEST_F(UpdateFeedFetchTest, AnAnswerThatHangsFailsAtThirtySecondsOnTheClock) {
    // The headers arrive but the body does not end: the deadline covers the whole answer, not just
    // its start.
    server.respondWith(StubHttpResponse{.hangAfterHeaders = true});
    fetch("/feed.json");
    ASSERT_TRUE(runtime::runUntil([this] { return !server.requests().empty(); }));

    // One millisecond short of the deadline the fetch must still be running; the next one ends it.
    // Draining the loop in between gives an early timeout the chance to show.
    clock->advanceBy(kUpdateFeedDeadlineMilliseconds - 1);
    runtime::runUntilIdle();
    EXPECT_FALSE(ended());
    clock->advanceBy(1);

    ASSERT_TRUE(runtime::runUntil([this] { return ended(); }));
    EXPECT_EQ(failure, "timeout");
}

TEST_F(UpdateFeedFetchTest, ABodyAnnouncedOrStreamedPastTheLimitIsRefused) {
    // The one byte of the body and kUpdateFeedMaximumBytes zeros make one byte more than the
    // limit. With no length announced, only counting what arrives can tell.
    server.respondTo("/streamed", StubHttpResponse{.body = "{",
                                                   .streamedZeroBytes = kUpdateFeedMaximumBytes,
                                                   .withoutLength = true});
    server.respondTo("/announced", StubHttpResponse{.streamedZeroBytes = 1 << 20});

    for (const char* path : {"/streamed", "/announced"}) {
        SCOPED_TRACE(path);
        // The previous path leaves the same "tooLarge", which would pass for this one's result.
        failure.reset();
        fetch(path);
        ASSERT_TRUE(runtime::runUntil([this] { return ended(); }));
        EXPECT_EQ(failure, "tooLarge");
    }
}

}  // namespace update_feed_fetch_test
}  // namespace quorla::mac_updater
