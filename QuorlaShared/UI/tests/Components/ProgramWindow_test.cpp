/*
 * Runs runProgramWindow on a small QML window written to a temporary folder, then on a path that
 * does not load, and checks the exit code and what is left behind. Both runs have to call the
 * release callback exactly once. In the first, that callback must find no Quick window left, and a
 * network reply still open has to be finished by the time the call returns.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/ProgramWindow.h"

namespace quorla::ui {
namespace {

// The cast leaves out top-level windows that are not Qt Quick's; with no windows the answer is
// false.
bool anyQuickWindow() {
    const auto windows = QGuiApplication::topLevelWindows();
    return std::ranges::any_of(windows,
                               [](QWindow* each) { return qobject_cast<QQuickWindow*>(each); });
}

TEST(ProgramWindowTest, RunsTheWindowThenLetsGoOfItTheProgramAndTheOpenReplies) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Window.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Qt.callLater puts the exit off until the event loop turns, after loading is done. The code
    // is set from the properties passed in, so the 3 goes in and comes back as the result.
    file.write(
        "import QtQuick\n"
        "Window { property int code\n"
        "  Component.onCompleted: Qt.callLater(() => Qt.exit(code)) }\n");
    file.close();
    // A server that takes the connection and never answers: the reply stays open.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QNetworkAccessManager network;
    // The QPointer turns null if the reply is deleted, which tells a cancelled reply from a
    // destroyed one below.
    const QPointer<QNetworkReply> reply = network.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))));
    ASSERT_TRUE(runtime::runUntil([&] { return silent.hasPendingConnections(); }));
    int released = 0;
    bool windowGoneAtRelease = false;

    const int code = runProgramWindow(QUrl::fromLocalFile(file.fileName()),
                                      {{QStringLiteral("code"), 3}}, network, [&] {
                                          ++released;
                                          windowGoneAtRelease = !anyQuickWindow();
                                      });

    EXPECT_EQ(code, 3);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(windowGoneAtRelease);
    ASSERT_FALSE(reply.isNull());
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    delete reply.data();
}

TEST(ProgramWindowTest, AWindowThatDoesNotLoadEndsWithOneAndStillReleases) {
    QNetworkAccessManager network;
    int released = 0;

    const int code =
        runProgramWindow(QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")), {},
                         network, [&] { ++released; });

    EXPECT_EQ(code, 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(anyQuickWindow());
}

}  // namespace
}  // namespace quorla::ui
