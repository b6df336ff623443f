// The built quorla-share run as a process over a temporary home, read through its screen probe.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "QuorlaShare/testing/QuorlaShareProcess.h"

namespace quorla::share {
namespace {

using testing::QuorlaShareProcess;

TEST(QuorlaShareProgramTest,
     WithoutGroupPreferencesOnlyTheSetupFailureShowsAndSIGTERMEndsWithZero) {
    QuorlaShareProcess share;
    share.start({"--text", "Buy milk"}, true);

    // An assertion, because the item list read below means something only once the status message
    // is up. On a timeout the program's own error output is added to the failure.
    ASSERT_TRUE(share.program().waitUntil([](const auto& items) {
        for (const ui::testing::ProbedItem& item : items) {
            if (item.id == "share-status-message" && item.visible) {
                return true;
            }
        }
        return false;
    })) << share.program().errorOutput().toStdString();
    // Every visible item with text is collected as "id: text" and the whole list is compared. An
    // extra item, such as a sign-in message beside the failure, therefore fails the test, and so
    // does another order of the two.
    std::vector<std::string> shown;
    for (const ui::testing::ProbedItem& item : share.program().items()) {
        if (item.visible && !item.text.empty()) {
            shown.push_back(item.id + ": " + item.text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "share-status-message: Couldn’t find tasks in this. Please try again.",
                         "share-status-close: Close"}));
    // terminate gives an optional exit code, so a run that yields none fails here just as one with
    // a code other than 0 does.
    EXPECT_EQ(share.program().terminate(), std::optional<int>(0))
        << share.program().errorOutput().toStdString();
}

TEST(QuorlaShareProgramTest, TheApplicationsUserStartsTheShareAndSIGTERMEndsWithZero) {
    // Each pass makes its own process object, so the sign-in of the second pass starts from a
    // fresh one.
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "nobody signed in");
        QuorlaShareProcess share;
        if (signedIn) {
            // The user has to be in place before start, since the program is expected to find it
            // when it comes up.
            share.signIn();
        }
        share.start({"--text", "Buy milk"});

        // Signed in, the share goes on as that user; no server answers here, so it asks for the
        // internet.
        const std::string expected =
            signedIn ? "Connect to the internet to create tasks from shared content."
                     : "Sign in to Quorla first, then share again.";
        // The wait is for the text and not just for the item, so the message may first say
        // something else. It is an expectation, not an assertion, so the process is still ended
        // and its exit code checked after a timeout.
        EXPECT_TRUE(share.program().waitUntil([&expected](const auto& items) {
            for (const ui::testing::ProbedItem& item : items) {
                if (item.id == "share-state-message" && item.text == expected) {
                    return true;
                }
            }
            return false;
        })) << share.program().errorOutput().toStdString();
        EXPECT_EQ(share.program().terminate(), std::optional<int>(0))
            << share.program().errorOutput().toStdString();
    }
}

TEST(QuorlaShareProgramTest, WithoutASignedInUserOnlyTheSignInShowsAndItsCloseEndsTheRunWithZero) {
    QuorlaShareProcess share;
    share.start({"--text", "Buy milk"});

    ASSERT_TRUE(share.program().waitForItem("share-state-message"))
        << share.program().errorOutput().toStdString();
    std::vector<std::string> shown;
    for (const ui::testing::ProbedItem& item : share.program().items()) {
        if (item.visible && !item.text.empty()) {
            shown.push_back(item.id + ": " + item.text);
        }
    }
    // The full list proves that nothing but the sign-in state is shown: no task field and no
    // status message. The close button comes first because the list keeps the order in which the
    // items are reported.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "share-close: Close", "share-state-title: Make a task",
                         "share-state-message: Sign in to Quorla first, then share again."}));
    // The program may end before it reports the click handled.
    (void)share.program().click("share-close");
    // The state is looked at first because waitForFinished returns false for a process that has
    // already ended, and a quick close would then count as a failure.
    QProcess& process = share.program().process();
    ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
    // An exit code has a meaning only after a normal exit, so a crash is ruled out before the code
    // is compared.
    EXPECT_EQ(share.program().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(share.program().process().exitCode(), 0)
        << share.program().errorOutput().toStdString();
}

TEST(QuorlaShareProgramTest, HelpAndCommandLinesThatDoNotReadShowNoWindow) {
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string errorOutput;
    };
    // A command line that does not read ends with 2 and one line on the error output, while
    // asked-for help ends with 0 and leaves the error output empty.
    for (const Case& row : {Case{{"--bogus"}, 2, "quorla-share: unknown option --bogus\n"},
                            Case{{"--help"}, 0, ""}}) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        QuorlaShareProcess share;
        share.start(row.arguments);

        ASSERT_TRUE(share.program().process().waitForFinished(30000));
        EXPECT_EQ(share.program().process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(share.program().process().exitCode(), row.exitCode);
        EXPECT_EQ(share.program().errorOutput().toStdString(), row.errorOutput);
        // No item was ever reported, which is how the absence of a window is seen from outside the
        // process.
        EXPECT_TRUE(share.program().items().empty());
    }
}

}  // namespace
}  // namespace quorla::share
