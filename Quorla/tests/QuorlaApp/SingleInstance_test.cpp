#include "Quorla/QuorlaApp/SingleInstance.h"

#include <chrono>
#include <optional>
#include <vector>

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace single_instance_test {

using namespace std::chrono_literals;

TEST(InstanceRequestTest, ReadsOnlyWellFormedRequests) {
    struct Case {
        const char* line;
        std::optional<InstanceRequest> request;
    };
    const Case cases[] = {
        {R"({"urls":["quorla:///?view=today"],"activate":true})",
         InstanceRequest{.urls = {"quorla:///?view=today"}, .activate = true}},
        {R"({"urls":[],"activate":true})", InstanceRequest{.activate = true}},
        {R"({"quit":true})", InstanceRequest{.quit = true}},
        {R"({"urls":["https://example.com/a"]})",
         InstanceRequest{.urls = {"https://example.com/a"}}},
        {"not json", std::nullopt},
        {R"(["quit"])", std::nullopt},
        {R"({"quit":"yes"})", std::nullopt},
        {R"({"activate":1})", std::nullopt},
        {R"({"urls":"quorla:///"})", std::nullopt},
        {R"({"urls":[7],"activate":true})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);

        EXPECT_EQ(decodeInstanceRequest(row.line), row.request);
    }
}

TEST(InstanceRequestTest, EncodesOneLineThatReadsBack) {
    const InstanceRequest open{.urls = {"quorla:///?view=today", "https://example.com"},
                               .activate = true};
    const InstanceRequest quit{.quit = true};

    for (const InstanceRequest& request : {open, quit}) {
        QByteArray line = encodeInstanceRequest(request);
        ASSERT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(line.count('\n'), 1);
        line.chop(1);
        EXPECT_EQ(decodeInstanceRequest(line), request);
    }
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("app.quorla.Quorla.dev.instance"));
    std::vector<InstanceRequest> received;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsRequestToTheRunningInstance) {
    const auto running = SingleInstance::listen(
        path, [this](InstanceRequest request) { received.push_back(std::move(request)); });
    ASSERT_NE(running, nullptr);

    EXPECT_TRUE(
        SingleInstance::handOff(path, {.urls = {"quorla:///?view=today"}, .activate = true}));
    EXPECT_TRUE(SingleInstance::handOff(path, {.quit = true}));

    EXPECT_EQ(received,
              (std::vector<InstanceRequest>{{.urls = {"quorla:///?view=today"}, .activate = true},
                                            {.quit = true}}));
    // Only the user reaches the socket.
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SingleInstanceTest, WithNobodyListeningTheRequestIsNotTaken) {
    const auto started = std::chrono::steady_clock::now();

    EXPECT_FALSE(SingleInstance::handOff(path, {.activate = true}));

    // Refused at once: the answer timeout never ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, SingleInstance::kAnswerTimeout);
}

TEST_F(SingleInstanceTest, ASilentInstanceIsReplacedByTheNewOne) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(path));

    EXPECT_FALSE(SingleInstance::handOff(path, {.activate = true}, 100ms));

    const auto taking = SingleInstance::listen(
        path, [this](InstanceRequest request) { received.push_back(std::move(request)); });
    ASSERT_NE(taking, nullptr);
    EXPECT_TRUE(SingleInstance::handOff(path, {.activate = true}));
    EXPECT_EQ(received, (std::vector<InstanceRequest>{{.activate = true}}));
}

TEST_F(SingleInstanceTest, AMalformedOrOverlongRequestIsDroppedUnanswered) {
    const auto running = SingleInstance::listen(
        path, [this](InstanceRequest request) { received.push_back(std::move(request)); });
    ASSERT_NE(running, nullptr);

    for (const QByteArray& sent : {QByteArray("{\"quit\":\"yes\"}\n"),
                                   QByteArray(SingleInstance::kMaximumRequestBytes + 10, ' ')}) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(sent);
        ASSERT_TRUE(runtime::runUntil(
            [&socket] { return socket.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    EXPECT_TRUE(received.empty());
}

}  // namespace single_instance_test
}  // namespace quorla::app
