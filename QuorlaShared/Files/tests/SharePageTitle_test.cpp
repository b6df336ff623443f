/*
 * Tests finding a page's title, first on HTML text alone and then over HTTP against a local peer
 * process with scripted answers. The peer is shared by the fetch tests, while each test has its
 * own network manager and a fake clock that moves only when told to. The last test goes through
 * ShareTaskInputLoader, to show that a page which never answers costs the share its title but not
 * its link.
 */
#include "Files/SharePageTitle.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "Files/ShareTaskInputLoader.h"
#include "Files/testing/AttachmentHttpPeer.h"
#include "Files/testing/ScriptedShareItemProvider.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::files {
namespace {

using testing::AttachmentHttpPeer;
using testing::AttachmentHttpPeerAnswer;

TEST(SharePageTitleFromHTMLTest, TakesTheOpenGraphTitleElseTheFirstTitleElement) {
    struct Case {
        const char* label;
        std::string body;
        std::string contentType;
        std::optional<std::string> title;
    };
    // The charset rows hold raw bytes that are not valid UTF-8, so they come out right only if the
    // declared charset is used: byte E9 is é in ISO-8859-1, and 93 and 94 are curly quotes in
    // windows-1252. "Gr\xFC\xDF" is split from "e" because a hex escape takes in every hex digit
    // that follows. A non-breaking space counts as white space, so that title is blank and gives
    // none, as does a charset nobody knows.
    const Case cases[] = {
        {"entities and white space", "<title> Café &amp; Bar </title>", "text/html", "Café & Bar"},
        {"open graph first",
         "<title>Plain</title><meta content='Shared &quot;one&quot;' property=\"og:title\">",
         "text/html", "Shared \"one\""},
        {"only the first title", "<head><TITLE lang=en>First\n\tline</TITLE><title>Second</title>",
         "text/html", "First line"},
        {"numeric entities and a literal angle", "<title>a &#60; b &#x263A; <c></title>",
         "text/html", "a < b \u263A <c>"},
        {"charset from the header", "<title>Caf\xE9</title>", "text/html; charset=ISO-8859-1",
         "Café"},
        {"charset from a meta", "<meta charset=\"windows-1252\"><title>\x93Hi\x94</title>",
         "text/html", "\u201CHi\u201D"},
        {"charset from http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
         "<title>Gr\xFC\xDF"
         "e</title>",
         "text/html", "Grüße"},
        {"blank", "<title>  &nbsp; </title>", "text/html", std::nullopt},
        {"none", "<h1>Heading</h1>", "text/html", std::nullopt},
        {"unknown charset", "<title>x</title>", "text/html; charset=no-such-set", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(sharePageTitleFromHTML(row.body, row.contentType), row.title);
    }
}

// The lookup against the Node peer on 127.0.0.1 (a loopback host, so plain HTTP is allowed).
class SharePageTitleFetchTest : public ::testing::Test {
protected:
    // Starts the peer once for the suite. If that fails, `peer` stays null and SetUp reports the
    // reason kept in peerFailure.
    static void SetUpTestSuite() { peer = testing::startAttachmentHttpPeer(peerFailure); }
    // This empties the pointer and so destroys the peer, unlike peer->reset(), which is the peer's
    // own method and leaves it in place for the next test.
    static void TearDownTestSuite() { peer.reset(); }

    void SetUp() override {
        // Stops the test before the null pointer would be used on the next line.
        ASSERT_TRUE(peer) << peerFailure;
        peer->reset();
    }

    void TearDown() override {
        // Sleeps on the fake clock would not end by themselves. They are cancelled first, so that
        // running the loop can finish the coroutines while `network` still exists.
        clock->cancelSleepers();
        peer->reset();
        runtime::runUntilIdle();
    }

    // Nothing moves the fake clock during the call, so a missing title here does not come from a
    // time limit measured on it.
    std::optional<std::string> title(const std::string& url) {
        return runtime::runToCompletion(fetchSharePageTitle(&network, clock, url, 10));
    }

    static AttachmentHttpPeerAnswer page(std::string body, std::string type = "text/html") {
        return {
            .status = 200, .headers = {{"Content-Type", std::move(type)}}, .body = std::move(body)};
    }

    // The location may be a path alone, such as "/page", which has to be resolved against the URL
    // that was asked for.
    static AttachmentHttpPeerAnswer redirect(std::string location) {
        return {.status = 302, .headers = {{"Location", std::move(location)}}};
    }

    static inline std::unique_ptr<AttachmentHttpPeer> peer;
    static inline std::string peerFailure;

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    QNetworkAccessManager network;
};

TEST_F(SharePageTitleFetchTest, ReadsTheTitleOfAnHTMLPageAcrossRedirects) {
    peer->answer("/page", page("<title> Café &amp; Bar </title>", "text/html; charset=utf-8"));
    peer->answer("/moved", redirect("/page"));

    EXPECT_EQ(title(peer->origin() + "/page"), "Café & Bar");
    EXPECT_EQ(title(peer->origin() + "/moved"), "Café & Bar");
    const auto requests = peer->requests();
    // One request for /page, then two for /moved: the redirect itself and the page it leads to.
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(SharePageTitleFetchTest, GivesNoTitleForWhatItMustNotOrCannotRead) {
    // The body does hold a title, but the content type is not HTML, so it is not looked at.
    peer->answer("/json", page("{\"title\":\"x\"}", "application/json"));
    peer->answer("/missing", {.status = 404,
                              .headers = {{"Content-Type", "text/html"}},
                              .body = "<title>Not found</title>"});
    // The peer itself may be asked over plain HTTP because it is a loopback host. A redirect must
    // not carry that allowance over to another host.
    peer->answer("/to-clear-text", redirect("http://example.com/page"));
    peer->answer("/loop", redirect("/loop"));
    peer->answer("/big", page("<title>" + std::string(2 * 1024 * 1024, 'x') + "</title>"));

    EXPECT_EQ(title(peer->origin() + "/json"), std::nullopt);
    EXPECT_EQ(title(peer->origin() + "/missing"), std::nullopt);
    EXPECT_EQ(title(peer->origin() + "/to-clear-text"), std::nullopt);
    EXPECT_EQ(title(peer->origin() + "/loop"), std::nullopt);
    // Only the first MiB is read, which holds no end of the title.
    EXPECT_EQ(title(peer->origin() + "/big"), std::nullopt);
    EXPECT_EQ(title("http://example.com/"), std::nullopt);
    // A loopback host does not help here, as the scheme is not one that pages are fetched with.
    EXPECT_EQ(title("ftp://127.0.0.1/"), std::nullopt);

    const auto requests = peer->requests();
    // json, missing, to-clear-text, the loop's first request and its five redirects, big.
    EXPECT_EQ(requests.size(), 1U + 1U + 1U + 6U + 1U);
}

TEST_F(SharePageTitleFetchTest, APageHeldPastTheTimeOutGivesNoTitleAndTheShareStillLoads) {
    peer->answer("/slow", {.status = 200,
                           .headers = {{"Content-Type", "text/html"}},
                           .body = "<title>Late</title>",
                           .hold = true});
    auto text =
        std::make_shared<testing::ScriptedShareItemProvider>(testing::ScriptedShareItemAnswers{
            .registeredTypes = {"text/plain"},
            .items = {{"text/plain", QString::fromStdString(peer->origin() + "/slow")}}});

    auto loading = ShareTaskInputLoader::load(
        {ShareExtensionItem{.contentText = std::nullopt, .attachments = {text}}},
        ShareTaskInputLoader::pageTitleLoader(&network, clock));
    // Waits until the request has reached the peer, so the lookup is known to be under way before
    // time moves.
    ASSERT_TRUE(peer->awaitRequests(1));
    // Stops one step short of the limit: with a limit of 5 this would advance by 4999. The load
    // must still be waiting then, and the single step that follows must end it.
    clock->advanceBy(ShareTaskInputLoader::metadataTimeout * 1000 - 1);
    runtime::runUntilIdle();
    EXPECT_FALSE(loading.isReady());
    clock->advanceBy(1);

    // The link is kept and only its title is absent, so a timed-out lookup is not an error for the
    // share.
    const app_logic::ShareTaskInput expected{
        app_logic::ShareTaskInput::Url{peer->origin() + "/slow", std::nullopt}};
    EXPECT_EQ(runtime::runToCompletion(std::move(loading)), expected);
}

}  // namespace
}  // namespace quorla::files
