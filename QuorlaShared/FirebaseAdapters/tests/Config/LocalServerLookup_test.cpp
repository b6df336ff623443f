// What a client takes for a local server at a port of this computer, over real HTTP on 127.0.0.1
// against servers that are not one.
#include "FirebaseAdapters/Config/LocalServerLookup.h"

#include "FirebaseAdapters/Config/CloudConfigLookup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "AppLogic/testing/Config/LocalServerClientConfigSample.h"
#include "RPC/testing/StubHttpServer.h"
#include "RPC/testing/UnreadServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::LocalServerClientConfig;
using app_logic::testing::localServerClientConfigSample;
using Kind = LocalServerAbsence::Kind;

const std::string kRoute(app_logic::kLocalServerClientConfigPath);

// The defaults describe the answer a local server would give, so a case states only what it
// changes: the status, the type or the body.
rpc::StubHttpResponse jsonAnswer(std::string body, int status = 200,
                                 const std::string& type = "application/json; charset=utf-8") {
    return {.status = status, .headers = {{"content-type", type}}, .body = std::move(body)};
}

std::uint16_t portOf(const rpc::StubHttpServer& server) {
    const auto origin = server.origin();
    return static_cast<std::uint16_t>(std::stoi(origin.substr(origin.rfind(':') + 1)));
}

class LocalServerLookupTest : public ::testing::Test {
protected:
    // Runs the ask to its end on this thread. The fake clock stands still meanwhile, so a result
    // from here comes from the network and not from the time limit.
    [[nodiscard]] std::expected<LocalServerClientConfig, LocalServerAbsence> ask(
        std::uint16_t port) {
        return runtime::runToCompletion(
            askLocalServer({.network = &network_, .clock = &clock_}, port));
    }

    // The network and the clock are handed to each ask by address, so an ask must end before the
    // fixture goes.
    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    rpc::StubHttpServer server_;
};

TEST_F(LocalServerLookupTest, ALocalServersAnswerIsTakenAsItsConfiguration) {
    server_.respondTo(
        kRoute,
        jsonAnswer(app_logic::encodeLocalServerClientConfig(localServerClientConfigSample())));

    const auto found = ask(portOf(server_));

    // Comparing the expected with a plain value is true only if it holds a value, so an absence
    // fails here without a separate check.
    EXPECT_EQ(found, localServerClientConfigSample());
    ASSERT_EQ(server_.requests().size(), 1U);
    EXPECT_EQ(server_.requests()[0].method, "GET");
    EXPECT_EQ(server_.requests()[0].path, kRoute);
    EXPECT_EQ(server_.requests()[0].headers.at("host"),
              "127.0.0.1:" + std::to_string(portOf(server_)));
}

TEST_F(LocalServerLookupTest, AnotherProgramOnThePortIsNoLocalServer) {
    // The cases reuse one valid answer, so that a refusal can be traced to its type, its size or
    // the redirect and not to the content.
    const auto valid = app_logic::encodeLocalServerClientConfig(localServerClientConfigSample());
    rpc::StubHttpServer elsewhere;
    // Answers on whatever path it is asked, so a followed redirect would both succeed and leave a
    // request behind for the check after the loop.
    elsewhere.respondWith(jsonAnswer(valid));
    struct Case {
        const char* name;
        rpc::StubHttpResponse answer;
        Kind kind;
    };
    // The oversized body drops the closing brace of the valid answer and appends a padding member
    // of 64 * 1024 characters with a new brace. It stays a JSON object with the valid members, so
    // its size is what rules it out. The last row is told apart from the others: the product
    // matches but the protocol version does not, which gives otherProtocol, so a caller can
    // distinguish it from a foreign program.
    const std::vector<Case> cases = {
        {"a web server's page",
         jsonAnswer("<html>It works!</html>", 200, "text/html; charset=utf-8"),
         Kind::notLocalServer},
        {"not found", jsonAnswer(R"({"error": "not found"})", 404), Kind::notLocalServer},
        // A client that followed it would take the configuration of whatever it points to.
        {"a redirect to a local server's answer",
         {.status = 302, .headers = {{"location", elsewhere.origin() + kRoute}}, .body = {}},
         Kind::notLocalServer},
        {"the answer as text", jsonAnswer(valid, 200, "text/plain"), Kind::notLocalServer},
        {"the answer twice typed",
         {.status = 200,
          .headers = {{"content-type", "application/json"}, {"content-type", "text/html"}},
          .body = valid},
         Kind::notLocalServer},
        {"other JSON", jsonAnswer(R"({"status": "ok", "version": 1})"), Kind::notLocalServer},
        {"a body past 64 KiB",
         jsonAnswer(valid.substr(0, valid.size() - 1) + R"(,"padding":")" +
                    std::string(64 * 1024, 'x') + R"("})"),
         Kind::notLocalServer},
        {"a local server of a later protocol",
         jsonAnswer(R"({"product": "quorla-local-server", "protocolVersion": 2})"),
         Kind::otherProtocol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the answer of the row before on the same route, so one server and one port
        // serve all rows.
        server_.respondTo(kRoute, c.answer);

        const auto found = ask(portOf(server_));

        ASSERT_FALSE(found.has_value());
        EXPECT_EQ(found.error().kind, c.kind) << found.error().reason;
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "no redirect was followed";
}

TEST_F(LocalServerLookupTest, APortWhereNothingAnswersInTimeIsUnreachable) {
    const auto closed = rpc::closedLoopbackPort();
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(ask(*closed).error().kind, Kind::unreachable);

    // A program that takes the request and never answers holds the ask for its time alone.
    server_.respondTo(kRoute, {.status = 200, .headers = {}, .body = {}, .hang = true});
    // Started without running it to completion, since the test has to move the clock while the ask
    // is still waiting.
    auto asking = askLocalServer({.network = &network_, .clock = &clock_}, portOf(server_));
    // The request must have arrived before the clock moves; otherwise the test would not show that
    // a server which took the request is given up on.
    ASSERT_TRUE(runtime::runUntil([&] { return server_.requests().size() == 1; }));
    // The limit is in seconds and the clock in milliseconds, so a limit of 5 would give 4999 here.
    // The ask must still be open at that point and end with the one millisecond added below.
    clock_.advanceBy(kLocalServerAnswerSeconds * 1000 - 1);
    EXPECT_FALSE(asking.isReady());
    clock_.advanceBy(1);

    const auto found = runtime::runToCompletion(std::move(asking));

    ASSERT_FALSE(found.has_value());
    EXPECT_EQ(found.error().kind, Kind::unreachable);
}

TEST(LocalServerTakeUpTest, OnlyALocalServersAnswerWritesTheRunsConfiguration) {
    rpc::StubHttpServer server;
    server.respondTo(
        kRoute,
        jsonAnswer(app_logic::encodeLocalServerClientConfig(localServerClientConfigSample())));
    rpc::StubHttpServer other;
    other.respondWith(jsonAnswer(R"({"product": "something else"})"));
    QTemporaryDir folder;
    const std::filesystem::path local(folder.path().toStdString());

    // The app and the server's --find-server call it before their loop runs: it runs one itself.
    const auto refused = takeUpLocalServer(portOf(other), local);
    // Looked up before the second call, which writes the same path and would hide a file left by
    // the refused one.
    const bool writtenForNone = std::filesystem::exists(local / "cloud-config.json");
    const auto taken = takeUpLocalServer(portOf(server), local);

    EXPECT_FALSE(refused.has_value());
    EXPECT_FALSE(writtenForNone);
    EXPECT_EQ(taken, localServerClientConfigSample());
    // Reads the file back through the regular loader, so the test covers what was written as well
    // as that the loader accepts it.
    const auto config =
        loadCloudConfig({.cloudConfigFile = (local / "cloud-config.json").string()});
    EXPECT_EQ(config.projectId, "quorla-local");
    // Both endpoints are optional and dereferenced below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(config.endpoints.googleAuthorize && config.endpoints.documents);
    // The authorize URL is built on the origin that gave the answer, whose port differs from run
    // to run, while documents has a port of its own.
    EXPECT_EQ(config.endpoints.googleAuthorize->url, server.origin() + "/oauth/authorize");
    EXPECT_EQ(config.endpoints.documents->url, "http://127.0.0.1:18881");
}

}  // namespace
}  // namespace quorla::firebase_adapters
