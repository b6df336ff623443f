// The people of one computer, each with a home of their own (and a user of their own where the
// test runs as root), each starting Quorla with scripts/run as the README says: the second run
// finds the first one's local server on the computer's port and uses it, so the two share a
// workspace, and that server stays while the second person's app is connected. A program on the
// port that is not Quorla's server is not used.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/QTest>
#include <nlohmann/json.hpp>

#include "LocalServer/testing/SignInBrowser.h"
#include "Quorla/EndToEnd/EndToEndSteps.h"
#include "Quorla/testing/OwnNetworkNamespace.h"
#include "Quorla/testing/RecordingBrowser.h"
#include "Quorla/testing/VirtualDisplay.h"
#include "Quorla/testing/WorkspaceSharingSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;
using ui::testing::ProgramUser;

// The computer's local server port, which every run looks for first.
constexpr std::uint16_t kComputersPort = 18880;
// Changes of one reach the other within this, slow under the sanitizers on a busy machine.
constexpr int kSyncMilliseconds = 30000;
// The user the second person runs as where the test is root: no one's account on this machine.
constexpr ProgramUser kSecondUser{.uid = 4242, .gid = 4242};

// Whether the computer's port is the test's: in a network of the tests' own, or free in the
// machine's (where a machine refuses one), so that no other run's server is taken for the first
// person's.
bool computersPortIsTheTests() {
    if (testsHaveANetworkOfTheirOwn()) {
        return true;
    }
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, kComputersPort);
}

// Signs in on the page at `url` as someone new, as `user` where given: the page serves each user
// of the computer with that user's people. Whether the browser was sent on to the app.
bool signInAs(const std::optional<ProgramUser>& user, const std::string& url,
              const std::string& name, const std::string& email) {
    if (!user) {
        return local_server::testing::signInOnPage(url, {.name = name, .email = email});
    }
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(
        QStringLiteral("setpriv"),
        {"--reuid", QString::number(user->uid), "--regid", QString::number(user->gid),
         "--clear-groups", "--", QStringLiteral(QUORLA_SIGN_IN_BROWSER_PROGRAM),
         QString::fromStdString(url), QString::fromStdString(name), QString::fromStdString(email)});
    QDeadlineTimer deadline(kEndToEndStartTimeout);
    while (browser.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    const bool signedIn = browser.state() == QProcess::NotRunning &&
                          browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0;
    if (!signedIn) {
        std::cerr << browser.readAll().toStdString();
    }
    return signedIn;
}

// From the onboarding: "Already have an account?", "Sign in with Google", the page as the person.
void signInOnThePage(ProbedProgram& app, const RecordingBrowser& browser,
                     const std::optional<ProgramUser>& user, const std::string& name,
                     const std::string& email) {
    ASSERT_TRUE(app.waitForItem("app-shell-onboarding-login", kEndToEndStartTimeout))
        << screenOf(app) << app.errorOutput().toStdString();
    if (app.item("app-shell-analytics-consent-decline")) {
        ASSERT_TRUE(app.click("app-shell-analytics-consent-decline")) << screenOf(app);
    }
    ASSERT_TRUE(app.click("app-shell-onboarding-login")) << screenOf(app);
    ASSERT_TRUE(clickOnceReady(app, "app-shell-auth-google")) << screenOf(app);
    const auto page = browser.awaitOpenedPage(kEndToEndStartTimeout);
    ASSERT_TRUE(page.has_value()) << "the app opened no page";
    ASSERT_TRUE(signInAs(user, *page, name, email)) << *page;
    ASSERT_TRUE(app.waitForItem("app-shell-task-list-screen", kEndToEndStartTimeout))
        << screenOf(app) << app.errorOutput().toStdString();
}

// The real uid of process `pid`; none when it is gone.
std::optional<uid_t> uidOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Uid:")) {
            return static_cast<uid_t>(std::stoul(line.substr(4)));
        }
    }
    return std::nullopt;
}

nlohmann::json cloudConfigOf(const QuorlaProcess& run) {
    nlohmann::json config;
    std::ifstream(run.runtimeHome() / "quorla-local" / "cloud-config.json") >> config;
    return config;
}

TEST(SharedLocalServerTest, TheSecondPersonsRunUsesTheFirstOnesServerWhichStaysWhileItsUsed) {
    if (!computersPortIsTheTests()) {
        GTEST_SKIP() << "the computer's port is another program's, and the tests have no network "
                        "of their own";
    }
    // Each person has a session of their own: the browser opens only from a desktop session.
    const VirtualDisplay annDisplay;
    const VirtualDisplay bobDisplay;
    const std::optional<ProgramUser> bob =
        ::geteuid() == 0 ? std::optional(kSecondUser) : std::nullopt;
    const RecordingBrowser annBrowser;
    const RecordingBrowser bobBrowser(bob);
    QuorlaProcess ann({.throughRunScript = true,
                       .display = annDisplay.name(),
                       .environment = annBrowser.environment()});
    signInOnThePage(ann.program(), annBrowser, std::nullopt, "Ann Lee", "ann@example.org");
    if (HasFatalFailure()) {
        return;
    }
    const std::optional<pid_t> server = ann.localServerPid();
    ASSERT_TRUE(server && QuorlaProcess::isRunning(*server));

    // Bob's run starts no server: his configuration names Ann's, on the computer's port.
    QuorlaProcess bobRun({.throughRunScript = true,
                          .display = bobDisplay.name(),
                          .environment = bobBrowser.environment(),
                          .user = bob});
    signInOnThePage(bobRun.program(), bobBrowser, bob, "Bob Roe", "bob@example.org");
    if (HasFatalFailure()) {
        return;
    }
    const std::optional<pid_t> bobsApp = bobRun.appPid();
    ASSERT_TRUE(bobsApp.has_value());
    EXPECT_EQ(uidOf(*bobsApp), bob ? bob->uid : ::getuid());
    EXPECT_EQ(bobRun.localServerPid(), std::nullopt) << "a second server was started";
    const std::string origin = "http://127.0.0.1:" + std::to_string(kComputersPort);
    EXPECT_EQ(cloudConfigOf(bobRun), cloudConfigOf(ann));
    EXPECT_EQ(cloudConfigOf(bobRun)["endpoints"]["identity"], origin + "/identity");

    // Ann shares a workspace; Bob's desktop hands her link to his running app, which joins.
    const std::string link = shareAWorkspace(ann.program(), "Team", "Ann");
    ASSERT_FALSE(link.empty());
    QuorlaProcess opening({.arguments = {QString::fromStdString(link)},
                           .home = bobRun.home(),
                           .display = bobDisplay.name(),
                           .user = bob});
    EXPECT_TRUE(opening.program().process().state() == QProcess::NotRunning ||
                opening.program().process().waitForFinished(60000));
    ProbedProgram& bobApp = bobRun.program();
    ASSERT_TRUE(bobApp.waitForItem("app-shell-new-workspace-join", kEndToEndStartTimeout))
        << screenOf(bobApp);
    EXPECT_TRUE(bobApp.item("app-shell-invitation-owner").has_value());
    giveDisplayName(bobApp, "app-shell-new-workspace-join", "Bob");
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(clickOnceReady(bobApp, "app-shell-new-workspace-join")) << screenOf(bobApp);
    ASSERT_TRUE(showsWorkspace(bobApp, "Team")) << screenOf(bobApp);

    // Ann adds a task, Bob sees it and completes it, and Ann sees that.
    ProbedProgram& annApp = ann.program();
    completeTheOwnersNewTask(annApp, bobApp, "Buy milk", kSyncMilliseconds);
    if (HasFatalFailure()) {
        return;
    }

    // Ann's app ends: her server stays for Bob, whose changes still reach it.
    EXPECT_EQ(annApp.terminate(), std::optional<int>(0)) << annApp.errorOutput().toStdString();
    EXPECT_TRUE(QuorlaProcess::isRunning(*server)) << "the server was pulled away from Bob";
    addTask(bobApp, "Call the bank");
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(bobApp.waitUntil(
        [&](const std::vector<ProbedItem>&) {
            return serverTasksTitled(ann, "Call the bank") == 1;
        },
        kSyncMilliseconds))
        << screenOf(bobApp);

    // Once Bob's app has gone too, the server ends.
    EXPECT_EQ(bobApp.terminate(), std::optional<int>(0)) << bobApp.errorOutput().toStdString();
    QDeadlineTimer deadline(30000);
    while (QuorlaProcess::isRunning(*server) && !deadline.hasExpired()) {
        QTest::qWait(50);
    }
    EXPECT_FALSE(QuorlaProcess::isRunning(*server)) << "the server outlived every app";
}

// Holds the computer's port as another program would, answering every request with JSON that is
// not a Quorla local server's, and keeps the request lines it got.
class OtherProgramOnThePort {
public:
    OtherProgramOnThePort() {
        if (!server_.listen(QHostAddress::LocalHost, kComputersPort)) {
            throw std::runtime_error("the computer's port is taken");
        }
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received_ += socket->readAll().toStdString();
                    if (received_.find("\r\n\r\n") == std::string::npos) {
                        return;
                    }
                    requests_.push_back(received_.substr(0, received_.find("\r\n")));
                    received_.clear();
                    const std::string body = R"({"product": "a-web-app", "status": "ok"})";
                    socket->write(("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                   "Content-Length: " +
                                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                   body)
                                      .c_str());
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    [[nodiscard]] const std::vector<std::string>& requests() const { return requests_; }

private:
    QTcpServer server_;
    std::string received_;
    std::vector<std::string> requests_;
};

TEST(SharedLocalServerTest, AProgramOnTheComputersPortThatIsNotQuorlasServerIsNotUsed) {
    if (!computersPortIsTheTests()) {
        GTEST_SKIP() << "the computer's port is another program's, and the tests have no network "
                        "of their own";
    }
    const OtherProgramOnThePort other;

    QuorlaProcess run({.throughRunScript = true});
    ASSERT_TRUE(run.waitForReport(
        {{"event", "state"}, {"state", "running"}, {"identifier", "app-shell-onboarding-screen"}},
        kEndToEndStartTimeout))
        << run.program().errorOutput().toStdString();

    EXPECT_NE(std::ranges::find(other.requests(), "GET /local-server/client-config HTTP/1.1"),
              other.requests().end())
        << "the run asked the program on the port";
    const std::optional<pid_t> server = run.localServerPid();
    ASSERT_TRUE(server && QuorlaProcess::isRunning(*server))
        << "the run started a server of its own";
    const std::string identity = cloudConfigOf(run)["endpoints"]["identity"];
    EXPECT_TRUE(identity.starts_with("http://127.0.0.1:")) << identity;
    EXPECT_EQ(identity.find(":" + std::to_string(kComputersPort) + "/"), std::string::npos)
        << "the configuration names the other program: " << identity;
    EXPECT_EQ(run.program().terminate(), std::optional<int>(0))
        << run.program().errorOutput().toStdString();
    EXPECT_FALSE(QuorlaProcess::isRunning(*server)) << "the server of its own ended with its app";
}

}  // namespace
}  // namespace quorla::app::testing
