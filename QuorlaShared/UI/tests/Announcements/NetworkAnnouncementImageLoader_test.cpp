/*
 * Runs the real image loader against a stub HTTP server and checks which URLs it asks, which
 * answers become a picture and how a cancelled load ends. Tests script the server's answers first,
 * load URLs built on the server's origin, and then mostly read its request log to tell a refused
 * answer from a request that was not made. A load is a coroutine that needs a running event loop:
 * the fixture's helper drives it to its end, while the cancellation test spawns it and steps the
 * loop itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QUrl>

#include "RPC/testing/StubHttpServer.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Announcements/NetworkAnnouncementImageLoader.h"

namespace quorla::ui {
namespace network_announcement_image_loader_test {

// Encodes the PNG in memory; toStdString copies by length, so the zero bytes inside a PNG survive
// in the response body.
std::string pngOfSize(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(Qt::red));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class NetworkAnnouncementImageLoaderTest : public ::testing::Test {
protected:
    [[nodiscard]] QUrl served(const std::string& path) const {
        return QUrl(QString::fromStdString(server.origin() + path));
    }
    // Returns only once the coroutine has ended, so a server answer that hangs must be given up by
    // the loader itself for the test to go on.
    std::optional<QImage> load(const QUrl& url) {
        return runtime::runToCompletion(loader.load(url, {}));
    }

    // Declared before the loader and so destroyed after it: the loader never outlives the server
    // it talks to.
    rpc::StubHttpServer server;
    NetworkAnnouncementImageLoader loader;
};

TEST_F(NetworkAnnouncementImageLoaderTest, AnImageAnsweredInThe200sIsDecodedAndAnythingElseIsNone) {
    server.respondTo("/square.png", {.body = pngOfSize(30, 30)});
    server.respondTo("/created.png", {.status = 201, .body = pngOfSize(4, 2)});
    // The 404 and 304 answers carry a decodable PNG, so only their status can turn them away;
    // text.png is turned away by its body.
    server.respondTo("/missing.png", {.status = 404, .body = pngOfSize(30, 30)});
    server.respondTo("/text.png", {.body = "no picture here"});
    server.respondTo("/redirect.png", {.status = 304, .body = pngOfSize(30, 30)});

    const std::optional<QImage> square = load(served("/square.png"));
    ASSERT_TRUE(square.has_value());
    EXPECT_EQ(square->size(), QSize(30, 30));
    EXPECT_EQ(square->pixelColor(0, 0), QColor(Qt::red));
    ASSERT_TRUE(load(served("/created.png")).has_value());
    EXPECT_FALSE(load(served("/missing.png")).has_value());
    EXPECT_FALSE(load(served("/text.png")).has_value()) << "a body that is no image";
    EXPECT_FALSE(load(served("/redirect.png")).has_value());
    // One request for each of the five loads: the refused answers were asked for too, and the 304
    // led to no second request.
    ASSERT_EQ(server.requests().size(), 5U);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/square.png");
}

TEST_F(NetworkAnnouncementImageLoaderTest, OnlyHttpsOrHttpToALoopbackHostIsEverAsked) {
    struct Case {
        const char* url;
        bool fetches;
    };
    const std::vector<Case> cases = {
        {"https://example.com/a.png", true},   {"HTTPS://example.com/a.png", true},
        {"http://127.0.0.1:8080/a.png", true}, {"http://localhost/a.png", true},
        {"http://[::1]/a.png", true},          {"http://127.1.2.3/a.png", true},
        {"http://example.com/a.png", false},   {"http://192.168.1.2/a.png", false},
        {"ftp://127.0.0.1/a.png", false},      {"file:///tmp/a.png", false},
        {"data:image/png;base64,AAAA", false}, {"https:///a.png", false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(NetworkAnnouncementImageLoader::fetches(QUrl(QString::fromUtf8(item.url))),
                  item.fetches)
            << item.url;
    }

    // The server has a good picture ready, so an empty result comes from the ftp scheme and not
    // from the answer.
    server.respondWith({.body = pngOfSize(2, 2)});
    QUrl refused = served("/a.png");
    refused.setScheme(QStringLiteral("ftp"));
    EXPECT_FALSE(load(refused).has_value());
    // Gives a request that was queued but not yet sent the chance to reach the log before it is
    // checked for being empty.
    runtime::runUntilIdle();
    EXPECT_TRUE(server.requests().empty()) << "a refused URL makes no request";
}

TEST_F(NetworkAnnouncementImageLoaderTest, ARedirectIsFollowedOnlyWhereARequestMayGo) {
    server.respondTo("/moved.png", {.status = 302, .headers = {{"location", "/square.png"}}});
    server.respondTo("/away.png",
                     {.status = 302, .headers = {{"location", "http://example.com/square.png"}}});
    server.respondTo("/square.png", {.body = pngOfSize(3, 3)});

    const std::optional<QImage> moved = load(served("/moved.png"));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->size(), QSize(3, 3));
    EXPECT_FALSE(load(served("/away.png")).has_value()) << "plain http to another host";
    // Two requests for the followed redirect and one for /away.png, whose target on another host
    // is not asked.
    ASSERT_EQ(server.requests().size(), 3U);
    EXPECT_EQ(server.requests()[1].path, "/square.png");
}

TEST_F(NetworkAnnouncementImageLoaderTest, ABodyAboveTheLimitIsNone) {
    // The header announces one byte more than the limit and the body never comes, so the load can
    // end only by judging the header.
    server.respondTo(
        "/announced.png",
        {.headers = {{"content-length",
                      std::to_string(NetworkAnnouncementImageLoader::kMaximumImageBytes + 1)}},
         .hangAfterHeaders = true});
    // Without a length the bytes must be counted as they arrive: the zeros alone reach the limit
    // exactly, and the PNG's own bytes take the total above it.
    server.respondTo("/streamed.png",
                     {.body = pngOfSize(2, 2),
                      .streamedZeroBytes = NetworkAnnouncementImageLoader::kMaximumImageBytes,
                      .withoutLength = true});

    EXPECT_FALSE(load(served("/announced.png")).has_value());
    EXPECT_FALSE(load(served("/streamed.png")).has_value());
}

TEST_F(NetworkAnnouncementImageLoaderTest, ACancelledLoadEndsAtOnceWithNone) {
    server.respondWith({.hang = true});
    runtime::CancellationSource cancellation;
    // The outer optional is empty while the load runs; the inner one is the load's answer, so a
    // finished load without a picture is an outer value holding none.
    std::optional<std::optional<QImage>> result;
    auto task = runtime::spawn([&]() -> QCoro::Task<void> {
        result = co_await loader.load(served("/slow.png"), cancellation.token());
    });
    // Cancelling before the request has arrived would test a load that had not begun, not one in
    // flight.
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 1; }));
    EXPECT_FALSE(result.has_value());

    cancellation.cancel();
    ASSERT_TRUE(runtime::runUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

}  // namespace network_announcement_image_loader_test
}  // namespace quorla::ui
