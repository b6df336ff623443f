/*
 * Drives the legacy migration client through whole calls, mostly over real HTTP to a stub server
 * on this machine, and in the last two tests through injected functions in place of the token
 * source and the exchange. The tests together fix the order of a call: base URL, then request
 * fields, then token, then the POST, then the answer's headers and body. They tell how far a call
 * got from the number of token fetches and from the requests the stub recorded. Failures come back
 * as a value in the result variant, while a cancelled call throws. Calls are coroutine tasks, so a
 * test either runs one to its end or holds it pending while it moves the clock or cancels.
 */
#include "RPC/LegacyMigration/LegacyMigrationRESTClient.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/Json.h"
#include "RPC/testing/StubHttpServer.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

// A namespace of its own: the using-directives below must not reach other sources of a batch.
namespace quorla::rpc::legacy_migration_client_test {

using namespace app_logic;
using enum LegacyMigrationClientError;
using json = nlohmann::json;

// The wire form of kExecution below. The two must change together, because tests serve this text
// and compare the decoded answer with that value.
constexpr char kExecutionBody[] =
    R"({"migrationId":"m-1","status":"IN_PROGRESS","phase":"COPYING",)"
    R"("completedGroupCount":0,"totalGroupCount":2})";

const LegacyMigrationExecutionResponse kExecution{
    .completedGroupCount = 0,
    .migrationId = "m-1",
    .phase = LegacyMigrationPhase::copying,
    .status = LegacyMigrationExecutionStatus::inProgress,
    .totalGroupCount = 2};

// The smallest execution the client accepts: one group, with no member list. Tests that need a bad
// or a large request start from this and change the groups alone, so a refusal has one possible
// cause.
LegacyMigrationExecuteRequest executeRequest() {
    return {.grant = "grant",
            .requestId = "req-1",
            .selectedGroups = {{.legacyGroupId = "g1", .selectedLegacyMemberKeys = std::nullopt}}};
}

// The content type is a parameter because the client reads it before it trusts the body: the same
// status and text give another result under another type.
StubHttpResponse jsonAnswer(int status, std::string body,
                            std::string contentType = "application/json") {
    return {.status = status,
            .headers = {{"Content-Type", std::move(contentType)}},
            .body = std::move(body),
            .hang = false};
}

// `body` padded with spaces after its object to exactly `bytes` bytes.
std::string paddedTo(std::string body, std::size_t bytes) {
    // JSON allows white space after the value, so padding changes the size and not the decoded
    // result. `bytes` must be at least the size of `body`: the subtraction is unsigned, and a
    // smaller number would wrap to a huge count that makes append throw std::length_error.
    body.append(bytes - body.size(), ' ');
    return body;
}

// A client of the stub server over real HTTP, with a token source that counts its calls.
class LegacyMigrationRESTClientTest : public ::testing::Test {
protected:
    // The token source captures the fixture and the exchange gets the addresses of its network
    // manager and clock, so a client made here must not be used after the test has ended.
    LegacyMigrationRESTClient clientWithToken(std::string token) {
        return LegacyMigrationRESTClient(
            server_.origin(),
            [this, token](runtime::CancellationToken) -> QCoro::Task<std::string> {
                // Counts fetches, not sent requests. Zero after a refused call means that the
                // request was turned down before a token was asked for, and one means that the
                // refusal came later.
                ++tokenRequests_;
                co_return token;
            },
            makeLegacyMigrationSend({.network = &network_, .clock = &clock_}));
    }

    LegacyMigrationRESTClient client() { return clientWithToken("token-1"); }

    QNetworkAccessManager network_;
    // The time limit of an exchange is measured on this clock, which the tests move by hand. The
    // sixty-second test therefore takes no real minute.
    runtime::FakeClock clock_;
    StubHttpServer server_;
    int tokenRequests_ = 0;
};

TEST_F(LegacyMigrationRESTClientTest, PostsThePreviewWithTheTokenAndDecodesTheAnswer) {
    // An empty group list is a valid preview, so this is the shortest body that decodes to a
    // response.
    server_.respondWith(jsonAnswer(200, R"({"migrationId":"m-1","groups":[]})"));

    const auto result = runtime::runToCompletion(client().preview({.grant = "grant_A-1"}, {}));

    EXPECT_EQ(result, LegacyMigrationPreviewResult(
                          LegacyMigrationPreviewResponse{.groups = {}, .migrationId = "m-1"}));
    ASSERT_EQ(server_.requests().size(), 1u);
    const auto& request = server_.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/legacy-migration/preview");
    EXPECT_EQ(request.headers.at("authorization"), "Bearer token-1");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    // An exact text comparison works here because the body has a single key, so key order cannot
    // matter.
    EXPECT_EQ(request.body, R"({"grant":"grant_A-1"})");
}

TEST_F(LegacyMigrationRESTClientTest, ExecuteAndResumePostToTheirPaths) {
    // One answer serves both calls below, since execute and resume share a response format and a
    // result type.
    server_.respondWith(jsonAnswer(200, kExecutionBody));

    EXPECT_EQ(runtime::runToCompletion(client().execute(executeRequest(), {})),
              LegacyMigrationExecutionResult(kExecution));
    EXPECT_EQ(runtime::runToCompletion(client().resume({.migrationId = "m-1"}, {})),
              LegacyMigrationExecutionResult(kExecution));

    ASSERT_EQ(server_.requests().size(), 2u);
    EXPECT_EQ(server_.requests()[0].path, "/v1/legacy-migration/execute");
    EXPECT_EQ(
        json::parse(server_.requests()[0].body)["selectedGroups"][0]["selectedLegacyMemberKeys"],
        nullptr);
    EXPECT_EQ(server_.requests()[1].path, "/v1/legacy-migration/resume");
    EXPECT_EQ(server_.requests()[1].body, R"({"migrationId":"m-1"})");
}

TEST_F(LegacyMigrationRESTClientTest, ReadsErrorAnswersByStatusCodeAndContentType) {
    // `execute` is the expected result for resume as well as for execute, as both read errors in
    // the same way. `preview` differs from it where a code belongs to executions only, and where
    // each side has its own rejection enum.
    struct Case {
        std::string name;
        StubHttpResponse answer;
        LegacyMigrationPreviewResult preview;
        LegacyMigrationExecutionResult execute;
    };
    // Served under 503 and under 500 with the same content type, so the status alone turns
    // `unavailable` into `unexpected`.
    const std::string unavailableBody = R"({"error":"temporarily_unavailable"})";
    // The type is compared without regard to case and may carry a UTF-8 charset, so
    // "Application/JSON" and "application/json; CHARSET=UTF-8" are both read. With "text/html" or
    // no type at all the body does not count: the 401 that means `authentication` as JSON becomes
    // `unexpected`. A 200 whose body is an array or broken JSON is `unexpected` too.
    const std::vector<Case> cases = {
        {.name = "503 in capital UTF-8",
         .answer = jsonAnswer(503, unavailableBody, "application/json; CHARSET=UTF-8"),
         .preview = unavailable,
         .execute = unavailable},
        {.name = "the same under 500",
         .answer = jsonAnswer(500, unavailableBody, "application/json; CHARSET=UTF-8"),
         .preview = unexpected,
         .execute = unexpected},
        {.name = "group busy",
         .answer = jsonAnswer(409, R"({"error":"group_busy"})", "Application/JSON"),
         .preview = unexpected,
         .execute = LegacyMigrationExecuteRejection::groupBusy},
        {.name = "unauthenticated",
         .answer = jsonAnswer(401, R"({"error":"unauthenticated"})"),
         .preview = authentication,
         .execute = authentication},
        {.name = "unauthenticated as HTML",
         .answer = jsonAnswer(401, R"({"error":"unauthenticated"})", "text/html"),
         .preview = unexpected,
         .execute = unexpected},
        {.name = "no content type",
         .answer = {.status = 410, .headers = {}, .body = R"({"error":"grant_expired"})"},
         .preview = unexpected,
         .execute = unexpected},
        {.name = "grant expired",
         .answer =
             jsonAnswer(410, R"({"error":"grant_expired"})", "application/json;charset=utf-8"),
         .preview = LegacyMigrationPreviewRejection::grantExpired,
         .execute = LegacyMigrationExecuteRejection::grantExpired},
        {.name = "not an object",
         .answer = jsonAnswer(200, R"(["m-1"])"),
         .preview = unexpected,
         .execute = unexpected},
        {.name = "not JSON",
         .answer = jsonAnswer(200, "{"),
         .preview = unexpected,
         .execute = unexpected},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Replaces the answer of the previous row and then serves all three calls of this one.
        server_.respondWith(row.answer);

        EXPECT_EQ(runtime::runToCompletion(client().preview({.grant = "g"}, {})), row.preview);
        EXPECT_EQ(runtime::runToCompletion(client().execute(executeRequest(), {})), row.execute);
        EXPECT_EQ(runtime::runToCompletion(client().resume({.migrationId = "m"}, {})), row.execute);
    }
}

TEST_F(LegacyMigrationRESTClientTest, BoundsOnlyExecutionAnswers) {
    // The bound for an execution answer is 131072 bytes (128 * 1024) and is inclusive. This body
    // is padded to exactly that size and still decodes; the next one is a single space longer and
    // is refused, though its JSON is the same.
    server_.respondWith(jsonAnswer(200, paddedTo(kExecutionBody, 131072)));
    EXPECT_EQ(runtime::runToCompletion(client().execute(executeRequest(), {})),
              LegacyMigrationExecutionResult(kExecution));

    server_.respondWith(jsonAnswer(200, paddedTo(kExecutionBody, 131073)));
    EXPECT_EQ(runtime::runToCompletion(client().execute(executeRequest(), {})),
              LegacyMigrationExecutionResult(unexpected));
    EXPECT_EQ(runtime::runToCompletion(client().resume({.migrationId = "m"}, {})),
              LegacyMigrationExecutionResult(unexpected));

    // At 200000 bytes this is far above the execution bound, yet a preview of that size is read in
    // full. A limit shared by both kinds of answer would break this call.
    server_.respondWith(jsonAnswer(200, paddedTo(R"({"migrationId":"m","groups":[]})", 200000)));
    EXPECT_EQ(runtime::runToCompletion(client().preview({.grant = "g"}, {})),
              LegacyMigrationPreviewResult(
                  LegacyMigrationPreviewResponse{.groups = {}, .migrationId = "m"}));
}

TEST_F(LegacyMigrationRESTClientTest, StopsReadingAnExecutionAnswerOnceItPassesTheBound) {
    // With no Content-Length the client cannot refuse the answer from its headers and has to count
    // while it reads. The valid object comes first and 64 MiB of zero bytes follow, so reading on
    // to the end would show in the number of bytes sent.
    server_.respondWith({.status = 200,
                         .headers = {{"Content-Type", "application/json"}},
                         .body = kExecutionBody,
                         .streamedZeroBytes = 64 * 1024 * 1024,
                         .withoutLength = true});

    EXPECT_EQ(runtime::runToCompletion(client().execute(executeRequest(), {})),
              LegacyMigrationExecutionResult(unexpected));
    // By the end of the call the server had sent the bound and what the connection buffers.
    EXPECT_LT(server_.bytesSent(), 32 * 1024 * 1024);
}

TEST_F(LegacyMigrationRESTClientTest, ARedirectIsUnexpectedAndNothingGoesWhereItPoints) {
    StubHttpServer elsewhere;
    // The redirect target would give a valid execution. Following the redirect would thus show
    // twice, as a decoded result instead of `unexpected` and as a request recorded there.
    elsewhere.respondWith(jsonAnswer(200, kExecutionBody));
    // A 307 asks for the same method and body at the new place, while HTTP clients commonly turn a
    // 302 into a GET. Neither may carry the token or the body onwards.
    for (const int status : {307, 302}) {
        SCOPED_TRACE(status);
        server_.respondWith({.status = status,
                             .headers = {{"Location", elsewhere.origin() + "/taken"},
                                         {"Content-Type", "application/json"}},
                             .body = "{}",
                             .hang = false});

        EXPECT_EQ(runtime::runToCompletion(client().resume({.migrationId = "m"}, {})),
                  LegacyMigrationExecutionResult(unexpected));
    }
    // One request for each status: the record grows across respondWith calls, and the client does
    // not try again after a redirect.
    EXPECT_EQ(server_.requests().size(), 2U);
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(LegacyMigrationRESTClientTest, RefusesABadRequestBeforeAnyToken) {
    std::vector<LegacyMigrationSelectedGroup> tooMany(31);
    // Each id is different, so the count of 31 is the one rule this list breaks. With equal ids
    // the duplicate check could refuse it as well.
    for (std::size_t i = 0; i < tooMany.size(); ++i) {
        tooMany[i].legacyGroupId = "g" + std::to_string(i);
    }
    auto noGroup = executeRequest();
    noGroup.selectedGroups.clear();
    auto thirtyOne = executeRequest();
    thirtyOne.selectedGroups = tooMany;

    // The grants fail by length (257, where 256 is the most) and by a character outside the
    // allowed set. The calls below fail by too few groups, too many groups and a slash in the
    // migration id.
    EXPECT_EQ(runtime::runToCompletion(client().preview({.grant = std::string(257, 'a')}, {})),
              LegacyMigrationPreviewResult(unexpected));
    EXPECT_EQ(runtime::runToCompletion(client().preview({.grant = "a.b"}, {})),
              LegacyMigrationPreviewResult(unexpected));
    EXPECT_EQ(runtime::runToCompletion(client().execute(noGroup, {})),
              LegacyMigrationExecutionResult(unexpected));
    EXPECT_EQ(runtime::runToCompletion(client().execute(thirtyOne, {})),
              LegacyMigrationExecutionResult(unexpected));
    EXPECT_EQ(runtime::runToCompletion(client().resume({.migrationId = "a/b"}, {})),
              LegacyMigrationExecutionResult(unexpected));
    // The checks on the fields run before the token source is asked, so a request that cannot be
    // sent costs no sign-in work.
    EXPECT_EQ(tokenRequests_, 0);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(LegacyMigrationRESTClientTest, RefusesABodyOverItsLimitAfterTheToken) {
    auto request = executeRequest();
    request.selectedGroups.clear();
    // Keeps every field rule and breaks only the total size: 30 groups are allowed, and each id
    // has 1491 or 1492 characters, under the limit of 1500. The ids alone add up to 10 * 1491 + 20
    // * 1492 = 44750 bytes.
    for (int i = 0; i < 30; ++i) {
        // The number in front keeps the ids distinct; the long run of the same letter would
        // otherwise make them duplicates.
        request.selectedGroups.push_back(
            {.legacyGroupId = std::to_string(i) + std::string(1490, 'x'),
             .selectedLegacyMemberKeys = std::nullopt});
    }

    EXPECT_EQ(runtime::runToCompletion(client().execute(request, {})),
              LegacyMigrationExecutionResult(unexpected));
    // One fetch and no request: the size of the body is judged after the token has been fetched
    // but before anything is sent.
    EXPECT_EQ(tokenRequests_, 1);
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(LegacyMigrationRESTClientTest, SendsOnlyAUsableToken) {
    server_.respondWith(jsonAnswer(200, R"({"migrationId":"m","groups":[]})"));
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"empty", ""},
        {"8193 units", std::string(8193, 't')},
        {"final line feed", "token\n"},
        {"no-break space", "to\u00a0ken"},
        {"byte order mark", "\ufefftoken"},
    };
    // An unusable token counts as `authentication` and not as `unexpected`, because the request
    // itself is in order.
    for (const auto& [name, token] : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runtime::runToCompletion(clientWithToken(token).preview({.grant = "g"}, {})),
                  LegacyMigrationPreviewResult(authentication));
    }
    EXPECT_TRUE(server_.requests().empty());

    // Sits exactly on the limit: 2 + 1 + 3 + 8186 = 8192 characters. In UTF-8 the next-line
    // character takes two bytes, so the string is 8193 bytes long, and a limit counted in bytes
    // would refuse it. It also shows that U+0085 is not treated as white space.
    const std::string nextLine = "to\u0085ken" + std::string(8186, 't');
    EXPECT_TRUE(std::holds_alternative<LegacyMigrationPreviewResponse>(
        runtime::runToCompletion(clientWithToken(nextLine).preview({.grant = "g"}, {}))));
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests().front().headers.at("authorization"), "Bearer " + nextLine);
}

TEST_F(LegacyMigrationRESTClientTest, ABaseURLThatIsNoWebOriginConfiguresNothing) {
    auto provider = std::make_shared<FakeIDTokenProvider>();
    const RPCHttpClient http{.network = &network_, .clock = &clock_};
    // Plain http to a host that is not loopback, a trailing slash, a path, and the default port
    // written out are each refused. The second entry is the stub's own origin, which works without
    // its slash.
    for (const std::string& base :
         {std::string("http://h.example"), server_.origin() + "/",
          std::string("https://h.example/base"), std::string("https://h.example/"),
          std::string("https://h.example:443")}) {
        SCOPED_TRACE(base);
        LegacyMigrationRESTClient client(base, provider, http);

        // This grant is itself invalid and would give `unexpected` under a usable base URL.
        // Getting `configuration` shows that the base URL is judged first.
        EXPECT_EQ(runtime::runToCompletion(client.preview({.grant = "a.b"}, {})),
                  LegacyMigrationPreviewResult(configuration));
        EXPECT_EQ(runtime::runToCompletion(client.resume({.migrationId = "m"}, {})),
                  LegacyMigrationExecutionResult(configuration));
    }
    EXPECT_TRUE(provider->refreshFlags.empty());
    // A port other than the scheme's default is part of an origin, so it is accepted and given
    // back unchanged.
    EXPECT_EQ(LegacyMigrationRESTClient(std::string("https://h.example:8443"), provider, http)
                  .serverBaseURL(),
              "https://h.example:8443");
}

TEST_F(LegacyMigrationRESTClientTest, TheApplicationsClientPostsInClearOnlyToALoopbackOrigin) {
    server_.respondWith(jsonAnswer(200, R"({"migrationId":"m-1","groups":[]})"));
    auto provider = std::make_shared<FakeIDTokenProvider>();
    provider->token = "token-2";
    // Uses the constructor that takes a token provider and an HTTP client, instead of the bare
    // functions the fixture passes in.
    LegacyMigrationRESTClient client(server_.origin(), provider,
                                     {.network = &network_, .clock = &clock_});

    const auto result = runtime::runToCompletion(client.preview({.grant = "g"}, {}));

    EXPECT_EQ(client.serverBaseURL(), server_.origin());
    EXPECT_EQ(result, LegacyMigrationPreviewResult(
                          LegacyMigrationPreviewResponse{.groups = {}, .migrationId = "m-1"}));
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests().front().path, "/v1/legacy-migration/preview");
    EXPECT_EQ(server_.requests().front().headers.at("authorization"), "Bearer token-2");
    // The provider was asked once, with its refresh flag false, so an ordinary call does not ask
    // for a forced refresh.
    EXPECT_EQ(provider->refreshFlags, std::vector<bool>{false});
}

TEST_F(LegacyMigrationRESTClientTest, AnAnswerLateBySixtySecondsIsANetworkFailure) {
    server_.respondWith({.status = 200, .headers = {}, .body = {}, .hang = true});

    // The client is a temporary that is destroyed at the end of this statement, so the pending
    // call has to go on without it.
    auto pending = client().preview({.grant = "g"}, {});
    // The request must have reached the server before the clock moves; otherwise the time could
    // pass before the exchange has begun, and the limit would not be met where the test expects
    // it.
    ASSERT_TRUE(runtime::runUntil([&] { return server_.requests().size() == 1; }));
    // The limit is 60000 ms: after 59999 the call is still pending, and one more millisecond ends
    // it.
    clock_.advanceBy(59999);
    EXPECT_FALSE(pending.isReady());
    clock_.advanceBy(1);

    EXPECT_EQ(runtime::runToCompletion(std::move(pending)), LegacyMigrationPreviewResult(network));
}

TEST_F(LegacyMigrationRESTClientTest, ARefusedConnectionIsANetworkFailure) {
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the listener is closed nothing accepts there,
    // so a connection is refused. The port has to be read before close(), as a server that is not
    // listening reports 0.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string origin = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    LegacyMigrationRESTClient client(
        origin, [](runtime::CancellationToken) -> QCoro::Task<std::string> { co_return "t"; },
        makeLegacyMigrationSend({.network = &network_, .clock = &clock_}));

    EXPECT_EQ(runtime::runToCompletion(client.resume({.migrationId = "m"}, {})),
              LegacyMigrationExecutionResult(network));
}

TEST_F(LegacyMigrationRESTClientTest, CancellingInFlightThrowsInsteadOfAResult) {
    server_.respondWith({.status = 200, .headers = {}, .body = {}, .hang = true});
    runtime::CancellationSource cancellation;

    auto pending = client().execute(executeRequest(), cancellation.token());
    // Waits until the server holds the request, so that the cancellation hits the exchange and not
    // the token fetch, which the next test covers.
    ASSERT_TRUE(runtime::runUntil([&] { return server_.requests().size() == 1; }));
    cancellation.cancel();

    // Cancellation leaves the task as an exception, so a caller cannot take it for one of the
    // failures in the result variant.
    EXPECT_THROW(runtime::runToCompletion(std::move(pending)), runtime::CancellationError);
}

TEST_F(LegacyMigrationRESTClientTest, CancellingWhileTheTokenIsFetchedThrowsAndSendsNothing) {
    runtime::Promise<std::string> token;
    LegacyMigrationRESTClient client(
        server_.origin(),
        [token](runtime::CancellationToken cancellation) -> QCoro::Task<std::string> {
            // The promise is never fulfilled, so this wait can end only through the cancellation
            // token the client passes in. A client that kept its caller's token to itself would
            // hang here.
            auto waiting = token.wait(cancellation);
            co_return co_await std::move(waiting);
        },
        makeLegacyMigrationSend({.network = &network_, .clock = &clock_}));
    runtime::CancellationSource cancellation;

    auto pending = client.preview({.grant = "g"}, cancellation.token());
    cancellation.cancel();

    EXPECT_THROW(runtime::runToCompletion(std::move(pending)), runtime::CancellationError);
    EXPECT_TRUE(server_.requests().empty());
}

// Errors and headers a real server cannot easily produce, through an injected exchange.
LegacyMigrationRESTClient clientOf(std::function<void()> throwFromToken,
                                   std::function<HttpAnswer()> answer) {
    // The base URL only has to pass the origin check; nothing connects to it, because the last
    // argument replaces the exchange.
    return LegacyMigrationRESTClient(
        std::string("https://h.example"),
        [throwFromToken](runtime::CancellationToken) -> QCoro::Task<std::string> {
            // A throw inside the coroutine is stored in its task and comes out where the client
            // awaits it, just as a failure of a real token source would.
            throwFromToken();
            co_return "t";
        },
        [answer](HttpPost, runtime::CancellationToken) -> QCoro::Task<HttpAnswer> {
            co_return answer();
        });
}

TEST(LegacyMigrationRESTClientErrors, ClassifiesWhatTheTokenFetchOrTheExchangeThrows) {
    // Has to be a callable that does nothing. An empty std::function would throw
    // std::bad_function_call when called, and the row would then test a failing token fetch.
    const auto passes = [] {};
    // A complete, valid execution, so in the token rows the thrown error is the one thing that can
    // make the call fail.
    const auto answers = [] {
        return HttpAnswer{.httpStatus = 200,
                          .headers = {{"content-type", {"application/json"}}},
                          .body = kExecutionBody};
    };
    struct Case {
        std::string name;
        std::function<void()> token;
        std::function<HttpAnswer()> answer;
        LegacyMigrationClientError failure;
    };
    // Offline becomes `network` from either error type, and a rejected sign-in becomes
    // `authentication`. The other token errors become `unexpected`: even a token service that is
    // unavailable does not give `unavailable`, which is kept for the migration server's own 503
    // answer. An exchange that reports `cancelled` while nobody cancelled is `unexpected` and does
    // not throw.
    const std::vector<Case> cases = {
        {.name = "token offline",
         .token = [] { throw RPCFailure(RPCFailure::Offline{}); },
         .answer = answers,
         .failure = network},
        {.name = "token rejected",
         .token = [] { throw RPCFailure(RPCFailure::AuthenticationRejected{}); },
         .answer = answers,
         .failure = authentication},
        {.name = "token service unavailable",
         .token = [] { throw RPCFailure(RPCFailure::ServiceUnavailable{}); },
         .answer = answers,
         .failure = unexpected},
        {.name = "sign-in offline",
         .token = [] { throw AuthAdapterError(AuthAdapterError::Offline{}); },
         .answer = answers,
         .failure = network},
        {.name = "sign-in misconfigured",
         .token = [] { throw AuthAdapterError(AuthAdapterError::Configuration{}); },
         .answer = answers,
         .failure = unexpected},
        {.name = "exchange stopped without cancellation",
         .token = passes,
         .answer = []() -> HttpAnswer { throw NetworkError(NetworkError::Code::cancelled); },
         .failure = unexpected},
        {.name = "no connection",
         .token = passes,
         .answer = []() -> HttpAnswer {
             // The same exception type as in the row before with another code, so the mapping
             // depends on the code and not on the type.
             throw NetworkError(NetworkError::Code::cannotConnectToHost);
         },
         .failure = network},
        {.name = "anything else",
         .token = passes,
         .answer = []() -> HttpAnswer { throw std::runtime_error("boom"); },
         .failure = unexpected},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(runtime::runToCompletion(
                      clientOf(row.token, row.answer).resume({.migrationId = "m"}, {})),
                  LegacyMigrationExecutionResult(row.failure));
    }
}

TEST(LegacyMigrationRESTClientErrors, ChecksTheAnnouncedLengthBeforeTheBody) {
    // A preview and an execution at once: each decoder ignores the other's keys.
    static constexpr char kEitherBody[] =
        R"({"migrationId":"m-1","groups":[],"status":"IN_PROGRESS","phase":"COPYING",)"
        R"("completedGroupCount":0,"totalGroupCount":2})";
    struct Case {
        std::string contentLength;
        bool executionAccepted;
        bool previewAccepted;
    };
    // The header decides, whatever the short body really measures. Leading zeros are allowed, so
    // "0131072" is 131072 and within the bound. 131073 is over it, which stops an execution but
    // not a preview. Text that is no plain decimal number, or one too large for 64 bits such as
    // twenty nines, is refused for both.
    const std::vector<Case> cases = {
        {"131072", true, true},
        {"0131072", true, true},
        {"131073", false, true},
        {"12a", false, false},
        {"-1", false, false},
        {"", false, false},
        {"99999999999999999999", false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.contentLength);
        auto client =
            clientOf([] {},
                     [&row] {
                         return HttpAnswer{.httpStatus = 200,
                                           .headers = {{"content-type", {"application/json"}},
                                                       {"content-length", {row.contentLength}}},
                                           .body = kEitherBody};
                     });

        // Compares with the full decoded value, so a row marked as accepted must also yield the
        // right fields.
        EXPECT_EQ(runtime::runToCompletion(client.resume({.migrationId = "m"}, {})) ==
                      LegacyMigrationExecutionResult(kExecution),
                  row.executionAccepted);
        EXPECT_EQ(std::holds_alternative<LegacyMigrationClientError>(
                      runtime::runToCompletion(client.preview({.grant = "g"}, {}))),
                  !row.previewAccepted);
    }
}

}  // namespace quorla::rpc::legacy_migration_client_test
