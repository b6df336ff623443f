// A token whose header does not read as the server's own: the task service, the identity lookup
// and the documents each refuse it as an invalid ID token, never with a failure of their own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SigningKey.h"
#include "LocalServer/Store/PrivateFiles.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPC/testing/TransportFakes.h"
#include "RPCContract/ErrorDetails.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::local_server {
namespace {

using testing::InProcessLocalServer;
using testing::LocalServerClient;

// The status and body of a POST of `body` to the server's `path`.
std::pair<int, std::string> postJson(QNetworkAccessManager& network, std::uint16_t port,
                                     const std::string& path, const std::string& body) {
    QNetworkRequest request(
        QUrl(QString::fromStdString("http://127.0.0.1:" + std::to_string(port) + path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // The caller owns the reply that post() returns, so the unique_ptr deletes it on both ways out
    // of the function.
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray::fromStdString(body)));
    // The reply finishes only while the event loop runs, so the wait has to drive the loop instead
    // of blocking. If it gives up, the status is 0, which no HTTP answer carries, and the caller's
    // comparison fails.
    if (!runtime::runUntil([&] { return reply->isFinished(); })) {
        return {0, "no answer"};
    }
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll().toStdString()};
}

// The code a one-time document read carrying `token` ends with; 0 when it succeeds.
int documentReadCode(const LocalServerClient& client, const std::string& token,
                     const std::string& documentName) {
    // A client is built for each read with a provider that hands out just this token, so nothing
    // from an earlier case's token can carry over into the next.
    auto tokens = std::make_shared<rpc::FakeIDTokenProvider>();
    tokens->token = token;
    // Declared before the client that is constructed with it, so that it is destroyed after the
    // client.
    runtime::FakeClock clock;
    const firebase_adapters::CloudDocumentClient documents(
        client.config(), {.idTokenProvider = tokens, .isSignedIn = [] { return true; }}, clock);
    // Only the document client's own error is turned into a code. An exception of another type
    // leaves the function and fails the test, so it cannot pass for a refusal.
    try {
        (void)runtime::runToCompletion(documents.getDocument(documentName));
    } catch (const firebase_adapters::CloudDocumentError& error) {
        return error.code;
    }
    return 0;
}

TEST(IdTokenRefusalsTest, AHeaderThatIsNotTheServersIsAnInvalidIdTokenOnEveryService) {
    InProcessLocalServer server;
    LocalServerClient client(testing::clientCloudConfig(server.port(), server.documentsPort()),
                             testing::taskAppHost(server.port()));
    const auto uid = client.signUpAnonymously();
    // The key is read from the running server's own data folder. Were it a different key, the
    // check with a proper header before the loop would fail first.
    const auto key = loadOrCreateSigningKey(server.dataFolder() / kSigningKeyFileName);
    // The server's clock counts microseconds and the claims count seconds. Taking the time from
    // that clock rather than the system's keeps iat and exp right for the server that judges them.
    const auto now = server.clock().nowMicroseconds() / 1'000'000;
    const nlohmann::json claims = {{"iss", "quorla-local-server"},
                                   {"aud", testing::kTestProjectId},
                                   {"sub", uid},
                                   {"iat", now},
                                   {"exp", now + 3600}};
    // Signed with the server's own key, so that only the header is at fault; and bare, as anyone
    // may send it.
    const auto signedWith = [&](const std::string& header) {
        // The signature covers the encoded header and claims joined by the dot, not the JSON text,
        // so the same input string must be both signed and sent.
        const auto input = encodeBase64Url(header) + "." + encodeBase64Url(claims.dump());
        return input + "." + encodeBase64Url(hmacSha256(key, input));
    };
    struct Case {
        const char* name;
        std::string token;
    };
    // Each fault comes once with a valid signature and once without. The bare tokens keep both
    // dots and so still have three parts, with nothing in the last one.
    const std::vector<Case> cases = {
        {"alg a number, signed", signedWith(R"({"alg":1,"typ":"JWT"})")},
        {"alg a number, bare", "eyJhbGciOjF9.."},
        {"alg missing, signed", signedWith(R"({"typ":"JWT"})")},
        {"alg missing, bare", encodeBase64Url("{}") + ".."},
        {"alg an object, signed", signedWith(R"({"alg":{"name":"HS256"},"typ":"JWT"})")},
        {"alg an object, bare", encodeBase64Url(R"({"alg":{}})") + ".e30."},
    };
    taskapp::v1::BootstrapAccountRequest bootstrap;
    bootstrap.set_initial_locale(taskapp::v1::BOOTSTRAP_LOCALE_EN);
    const auto userDocument = client.documentName("users/" + uid);
    // The same claims and key under a proper header must read the document. Without this check the
    // refusals below could come from a wrong key, user or document path, and the cases would prove
    // nothing about the header.
    ASSERT_EQ(documentReadCode(client, signedWith(R"({"alg":"HS256","typ":"JWT"})"), userDocument),
              0);

    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        // All three services are called before anything is compared, and each gets the same token
        // in its own way: as call metadata, as a JSON member, and through the document client's
        // token provider.
        const auto call = runtime::runToCompletion(
            client.service().bootstrapAccount(bootstrap, LocalServerClient::bearer(entry.token)));
        const auto [lookupStatus, lookupBody] =
            postJson(client.network(), server.port(),
                     "/identity/v1/accounts:lookup?key=" + std::string(testing::kTestAPIKey),
                     nlohmann::json{{"idToken", entry.token}}.dump());
        const auto readCode = documentReadCode(client, entry.token, userDocument);

        ASSERT_FALSE(call.result.has_value());
        // 16 is the gRPC status UNAUTHENTICATED.
        EXPECT_EQ(call.result.error().code, 16);
        const auto details = rpc_contract::extractTaskAppErrorDetails(call.result.error().details);
        // Guards the index below and also requires that the refusal carries exactly one detail.
        ASSERT_EQ(details.size(), 1U);
        EXPECT_EQ(details[0].reason(), taskapp::v1::TASK_APP_ERROR_REASON_INVALID_ID_TOKEN);
        // The identity service speaks plain HTTP, so its refusal is a 400 with the reason as text
        // under error.message rather than a gRPC code.
        EXPECT_EQ(lookupStatus, 400);
        const auto lookup = nlohmann::json::parse(lookupBody, nullptr, false);
        // If the answer is an object without that member, the lookup yields an empty string; the
        // comparison then fails and prints the body.
        EXPECT_EQ(lookup.value("/error/message"_json_pointer, std::string()), "INVALID_ID_TOKEN")
            << lookupBody;
        EXPECT_EQ(readCode, 16);
    }
}

}  // namespace
}  // namespace quorla::local_server
