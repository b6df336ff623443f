/*
 * Checks how a sign-in session in the browser receives its result through a URL opened in the app.
 * A session is made with a scheme and a callback, start() opens the browser, and handleOpenURL()
 * offers a URL to the running session and tells whether it was taken. One session runs at a time,
 * and each started session ends with a single report, either a URL or an error code.
 */
#include "FirebaseAdapters/SignIn/BrowserWebAuthentication.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/testing/SignIn/RecordingBrowser.h"

namespace quorla::firebase_adapters {
namespace {

// What a session reported: its callback URL or its error code.
struct Report {
    std::optional<std::string> url;
    std::optional<int> code;

    bool operator==(const Report&) const = default;
};

class BrowserWebAuthenticationTest : public ::testing::Test {
protected:
    // The callback keeps a reference to the list, so tests declare the list before the session and
    // it is destroyed after it.
    std::shared_ptr<WebAuthenticationSession> makeSession(std::vector<Report>& reports) {
        return sessions.makeSession(
            "https://appleid.apple.com/auth/authorize?state=1", "quorla",
            [&reports](std::optional<std::string> url,
                       std::optional<WebAuthenticationSessionError> error) {
                reports.push_back(
                    {std::move(url), error ? std::optional(error->code) : std::nullopt});
            });
    }

    // Declared before the sessions object, whose initializer calls open() on it.
    testing::RecordingBrowser browser;
    BrowserWebAuthentication sessions{browser.open()};
};

TEST_F(BrowserWebAuthenticationTest, AURLOfTheSchemeEndsTheRunningSessionOnce) {
    std::vector<Report> reports;
    const auto session = makeSession(reports);
    // A session that is made but not started takes no URL, even one of its own scheme.
    EXPECT_FALSE(sessions.handleOpenURL("quorla://apple-signin#state=1"));

    ASSERT_TRUE(session->start());
    EXPECT_EQ(browser.opened,
              std::vector<std::string>{"https://appleid.apple.com/auth/authorize?state=1"});
    EXPECT_FALSE(sessions.handleOpenURL("other://apple-signin#state=1"));
    // The scheme is compared with its case, so "Quorla" does not match "quorla". None of the three
    // misses ends the session.
    EXPECT_FALSE(sessions.handleOpenURL("Quorla://apple-signin#state=1"));
    EXPECT_FALSE(sessions.handleOpenURL("not a url"));
    EXPECT_TRUE(reports.empty());

    // The first match ends the session; the second URL and the cancel() after it must add no
    // report.
    EXPECT_TRUE(sessions.handleOpenURL("quorla://apple-signin#state=1"));
    EXPECT_FALSE(sessions.handleOpenURL("quorla://apple-signin#state=2"));
    session->cancel();
    EXPECT_EQ(
        reports,
        (std::vector<Report>{{.url = "quorla://apple-signin#state=1", .code = std::nullopt}}));
}

TEST_F(BrowserWebAuthenticationTest, CancellingReportsCodeOneAndTakesNoLaterURL) {
    std::vector<Report> reports;
    const auto session = makeSession(reports);
    ASSERT_TRUE(session->start());

    session->cancel();
    session->cancel();
    EXPECT_FALSE(sessions.handleOpenURL("quorla://apple-signin#state=1"));
    // Exactly one entry, although cancel() was called twice.
    EXPECT_EQ(reports, (std::vector<Report>{
                           {.url = std::nullopt, .code = kWebAuthenticationSessionCanceledLogin}}));
}

TEST_F(BrowserWebAuthenticationTest, ABrowserThatCannotOpenStartsNothing) {
    browser.opens = false;
    std::vector<Report> reports;
    const auto session = makeSession(reports);

    // The failed start is told by the return value alone. The callback is not called, so a caller
    // that waits only for a report would wait forever.
    EXPECT_FALSE(session->start());
    EXPECT_FALSE(sessions.handleOpenURL("quorla://apple-signin#state=1"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(BrowserWebAuthenticationTest, ANewSessionCancelsTheOneBefore) {
    std::vector<Report> first;
    std::vector<Report> second;
    const auto before = makeSession(first);
    const auto after = makeSession(second);
    ASSERT_TRUE(before->start());
    // Starting the second session, not making it, is what ends the first: both existed before
    // either was started.
    ASSERT_TRUE(after->start());

    // Both sessions use the same scheme, so only the takeover decides that the newer one gets this
    // URL.
    EXPECT_TRUE(sessions.handleOpenURL("quorla://apple-signin#state=2"));
    EXPECT_EQ(first, (std::vector<Report>{
                         {.url = std::nullopt, .code = kWebAuthenticationSessionCanceledLogin}}));
    EXPECT_EQ(
        second,
        (std::vector<Report>{{.url = "quorla://apple-signin#state=2", .code = std::nullopt}}));
}

}  // namespace
}  // namespace quorla::firebase_adapters
