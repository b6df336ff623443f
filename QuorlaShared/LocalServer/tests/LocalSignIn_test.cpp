// The sign-in page and token endpoint over real HTTP on 127.0.0.1, with the app's own loopback
// sign-in and identity client, and what they refuse.
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>

#include <QNetworkAccessManager>
#include <QTimer>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/SignIn/LoopbackGoogleSignIn.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/SignInPage.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/SignInBrowser.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server {
namespace {

using testing::browse;
using testing::BrowserAnswer;
using testing::formBody;
using testing::InProcessLocalServer;
using testing::LocalServerClient;
using testing::PagePerson;

// 43 unreserved characters, and its S256 challenge.
const std::string kVerifier = "verifier-of-the-app-0123456789abcdefghijklmn";

// The S256 method of PKCE: the challenge is the unpadded base64url form of the verifier's SHA-256
// digest.
std::string challengeOf(const std::string& verifier) {
    return encodeBase64Url(sha256(verifier));
}

// The client needs both of the server's ports, since documents are served on another one than the
// HTTP endpoints.
std::unique_ptr<LocalServerClient> clientOf(InProcessLocalServer& server) {
    return std::make_unique<LocalServerClient>(
        testing::clientCloudConfig(server.port(), server.documentsPort()),
        testing::taskAppHost(server.port()));
}

// The app's Google sign-in against the server, a scripted browser on the page as the person.
firebase_adapters::GoogleSignInTokens signInThroughApp(LocalServerClient& client,
                                                       const PagePerson& person) {
    // Shared with the timer's callback, which runs after the function that opens the browser has
    // returned. It stays empty until the browser has finished, so "never ran" can be told from
    // "failed".
    auto browsed = std::make_shared<std::optional<bool>>();
    firebase_adapters::LoopbackGoogleSignIn signIn(
        firebase_adapters::googleSignInConfiguration(client.config()),
        {.network = &client.network(), .clock = &client.clock()},
        [browsed, person](const std::string& url) {
            // The browser is another program: it runs once the app waits for the redirect.
            QTimer::singleShot(
                0, [browsed, person, url] { *browsed = testing::signInOnPage(url, person); });
            // Returned before the page has been visited; how the visit went is known only from
            // `browsed`.
            return true;
        });
    // Driving the task also runs the event loop, and so the zero timer that plays the browser.
    auto tokens = runtime::runToCompletion(signIn.signIn({}));
    // Fails both when the browser did not get through the page and when it was never started.
    EXPECT_EQ(*browsed, std::optional(true));
    return tokens;
}

firebase_adapters::CloudAuthCredential googleCredential(
    const firebase_adapters::GoogleSignInTokens& tokens) {
    return firebase_adapters::GoogleCloudCredential{.idToken = tokens.idToken,
                                                    .accessToken = tokens.accessToken};
}

// Runs a sign-in that must fail and gives the error's message. Success is recorded as a test
// failure and gives an empty string; an exception of another type passes through to the test.
std::string refusalOf(QCoro::Task<app_logic::AuthenticationUser> task) {
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const firebase_adapters::AuthServiceError& error) {
        return error.message();
    }
    ADD_FAILURE() << "the sign-in did not fail with an AuthServiceError";
    return {};
}

// Follows one account through three clients of one server: an anonymous user is linked to Ann, a
// second client signs in as Ann and must reach the same uid, and Bob on a third must get another.
TEST(LocalSignInTest, TheAppSignsInLinksAndSignsInAgainAsThePersonOfThePage) {
    InProcessLocalServer server;
    const auto first = clientOf(server);
    const auto again = clientOf(server);
    const auto other = clientOf(server);
    const auto anonymousUid = first->signUpAnonymously();

    // Linking keeps the anonymous account and its data.
    const auto ann = signInThroughApp(*first, {.name = "Ann Lee", .email = " Ann@Example.org"});
    // The anonymous uid is passed along, so the credential joins that account instead of opening a
    // new one.
    const auto linked = runtime::runToCompletion(
        first->auth().linkWithCredential(googleCredential(ann), anonymousUid, {}));
    // Another app of hers picks her from the people who signed in before.
    const auto annAgain = signInThroughApp(*again, {.email = "ann@example.org", .known = true});
    const auto signedIn = runtime::runToCompletion(
        again->auth().signInWithCredential(googleCredential(annAgain), {}));
    const auto bob = signInThroughApp(*other, {.name = "Bob", .email = "bob@example.org"});
    const auto bobUser =
        runtime::runToCompletion(other->auth().signInWithCredential(googleCredential(bob), {}));

    // The same uid after linking and after the second client's sign-in shows that Ann's identity
    // leads to the account that began as anonymous.
    EXPECT_EQ(linked.uid, anonymousUid);
    EXPECT_FALSE(linked.isAnonymous);
    EXPECT_EQ(linked.providerIDs, std::vector<std::string>{"google.com"});
    EXPECT_EQ(signedIn.uid, anonymousUid);
    EXPECT_NE(bobUser.uid, anonymousUid);
    EXPECT_FALSE(bobUser.isAnonymous);
    // Filled inside the read callback and checked outside it. The people are asked for by the
    // test's own effective user, as its process makes the connections.
    std::vector<SignInUser> users;
    server.store().read(
        [&](const StoreReader& reader) { users = reader.signInUsers(::geteuid()); });
    // Ann came twice, once as new and once as known, yet is kept once.
    ASSERT_EQ(users.size(), 2U);
    EXPECT_EQ(users[0].email, "ann@example.org");
    EXPECT_EQ(users[0].name, "Ann Lee");
    EXPECT_EQ(users[1].email, "bob@example.org");
    // Bob's token cannot link him to Ann's account: he is linked to his own.
    const auto bobAgain = signInThroughApp(*other, {.email = "bob@example.org", .known = true});
    EXPECT_EQ(
        refusalOf(first->auth().linkWithCredential(googleCredential(bobAgain), anonymousUid, {})),
        "FEDERATED_USER_ID_ALREADY_LINKED");
}

// The server's side of one sign-in, spoken over raw HTTP as a browser and the app would.
class LocalSignInRefusalTest : public ::testing::Test {
protected:
    // Builds a valid authorization request and then spoils it as asked. `changes` replaces
    // parameters, or adds new ones, and `omitted` is applied last, so a name in both ends up
    // missing.
    [[nodiscard]] static std::string authorizeTarget(
        const std::vector<std::pair<std::string, std::string>>& changes = {},
        const std::vector<std::string>& omitted = {}) {
        HttpHeaders query = {{"client_id", testing::kTestSignInClientId},
                             {"redirect_uri", "http://127.0.0.1:40123"},
                             {"response_type", "code"},
                             {"scope", "openid email profile"},
                             {"code_challenge", challengeOf(kVerifier)},
                             {"code_challenge_method", "S256"},
                             {"state", "s1"}};
        for (const auto& [name, value] : changes) {
            // Taking the old pair out first keeps a changed name single; a doubled parameter is a
            // different error with its own case.
            std::erase_if(query, [&](const auto& pair) { return pair.first == name; });
            query.emplace_back(name, value);
        }
        for (const auto& name : omitted) {
            std::erase_if(query, [&](const auto& pair) { return pair.first == name; });
        }
        return "/oauth/authorize?" + formBody(query);
    }

    [[nodiscard]] static std::string originOf(const InProcessLocalServer& on) {
        return "http://127.0.0.1:" + std::to_string(on.port());
    }

    // Sends the page's form as a browser does. Without an `origin` the header is left out, which
    // is not the same as sending it empty.
    [[nodiscard]] static BrowserAnswer post(InProcessLocalServer& on, const HttpHeaders& fields,
                                            const std::optional<std::string>& origin) {
        HttpHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        if (origin) {
            headers.emplace_back("Origin", *origin);
        }
        return browse(on.port(), "POST", "/oauth/authorize", headers, formBody(fields));
    }

    // The page token of a valid request's page.
    [[nodiscard]] static std::string pageToken(InProcessLocalServer& on) {
        // Loads a fresh page on each call. If the page has no token the result is empty, and the
        // caller's own checks have to catch that.
        const auto page = browse(on.port(), "GET", authorizeTarget());
        EXPECT_EQ(page.status, 200) << page.body;
        return testing::pageTokenOf(page.body).value_or("");
    }

    // The code of the redirect after Ann signs in on the page.
    [[nodiscard]] static std::string code(InProcessLocalServer& on) {
        // Goes through the whole page step, so besides issuing a code it also stores Ann among the
        // server's people. Tests that count people must allow for her.
        const auto answer =
            post(on, {{"page_token", pageToken(on)}, {"name", "Ann"}, {"email", "ann@example.org"}},
                 originOf(on));
        const auto* location = answer.header("location");
        EXPECT_EQ(answer.status, 303);
        // A missing redirect must end the helper here, before the pointer is used; the status
        // check above has already recorded the failure.
        if (location == nullptr) {
            return {};
        }
        // Keeps what follows the '?'. Without one, find gives npos, and npos + 1 wraps to 0, so
        // the whole location is searched.
        const auto query = location->substr(location->find('?') + 1);
        // The app matches the answer to its request by the state, so it has to come back as
        // authorizeTarget sent it.
        EXPECT_EQ(formValue(query, "state"), "s1");
        return formValue(query, "code").value_or("");
    }

    // Posts to the token endpoint without an Origin header, as the app and not a page would.
    // Parsing has exceptions turned off, so a body that is not JSON gives a discarded value here.
    // `status` may be null when only the body matters.
    [[nodiscard]] static nlohmann::json exchange(InProcessLocalServer& on,
                                                 const HttpHeaders& fields, int* status = nullptr) {
        const auto answer =
            browse(on.port(), "POST", "/oauth/token",
                   {{"Content-Type", "application/x-www-form-urlencoded"}}, formBody(fields));
        if (status != nullptr) {
            *status = answer.status;
        }
        return nlohmann::json::parse(answer.body, nullptr, false);
    }

    // The client, redirect and verifier must agree with those in authorizeTarget, or the exchange
    // is refused; change them in both places together.
    [[nodiscard]] static HttpHeaders tokenForm(const std::string& code,
                                               const std::string& verifier = kVerifier) {
        return {{"grant_type", "authorization_code"},
                {"code", code},
                {"code_verifier", verifier},
                {"client_id", testing::kTestSignInClientId},
                {"redirect_uri", "http://127.0.0.1:40123"}};
    }

    [[nodiscard]] std::vector<SignInUser> signInUsers() { return signInUsers(server); }
    // The people of `localUser`, by default the test's own user, whose connections these are.
    [[nodiscard]] static std::vector<SignInUser> signInUsers(
        InProcessLocalServer& on, std::uint32_t localUser = ::geteuid()) {
        std::vector<SignInUser> users;
        on.store().read([&](const StoreReader& reader) { users = reader.signInUsers(localUser); });
        return users;
    }

    // A server whose lookup says `owner` made each connection, and keeps the ends it was asked
    // about in `asked`.
    [[nodiscard]] static std::unique_ptr<InProcessLocalServer> attributedServer(
        const std::shared_ptr<std::optional<std::uint32_t>>& owner,
        const std::shared_ptr<std::vector<std::pair<TcpEndpoint, TcpEndpoint>>>& asked) {
        // `peerOwner` takes the place of asking the system who made a connection, so one process
        // can play several users.
        LocalServerSettings settings;
        // The lambda shares both pointers with the test. A test can therefore change `*owner`
        // while the server runs, and later lookups give the new user.
        settings.peerOwner = [owner, asked](const TcpEndpoint& ours, const TcpEndpoint& peer) {
            asked->emplace_back(ours, peer);
            return *owner;
        };
        return std::make_unique<InProcessLocalServer>(std::move(settings));
    }

    // Built anew for each test, so no people, codes or clock changes carry over.
    InProcessLocalServer server;
};

// Each target differs from a valid request in one point, so the refusal can only come from that
// point.
TEST_F(LocalSignInRefusalTest, ARequestThatIsNotTheAppsGetsAPageSayingWhyAndNoForm) {
    struct Case {
        const char* name;
        std::string target;
        const char* says;
    };
    // Two messages are told apart: a missing or unacceptable redirect is "not on this computer",
    // other faults are "not made by". The loopback rows show that the host must match exactly, not
    // by prefix, and that port 0 is no port. The repeated state is appended as text because
    // authorizeTarget would replace it.
    const std::vector<Case> cases = {
        {"a redirect elsewhere", authorizeTarget({{"redirect_uri", "https://evil.example/cb"}}),
         "not on this computer"},
        {"another loopback address", authorizeTarget({{"redirect_uri", "http://127.0.0.2:40123"}}),
         "not on this computer"},
        {"a name that ends elsewhere",
         authorizeTarget({{"redirect_uri", "http://localhost.evil.example:80/"}}),
         "not on this computer"},
        {"port zero", authorizeTarget({{"redirect_uri", "http://127.0.0.1:0"}}),
         "not on this computer"},
        {"a redirect with a user", authorizeTarget({{"redirect_uri", "http://127.0.0.1:1@evil"}}),
         "not on this computer"},
        {"no redirect", authorizeTarget({}, {"redirect_uri"}), "not on this computer"},
        {"another client", authorizeTarget({{"client_id", "someone-else"}}), "not made by"},
        {"a plain challenge", authorizeTarget({{"code_challenge_method", "plain"}}), "not made by"},
        {"no state", authorizeTarget({}, {"state"}), "not made by"},
        {"a token response", authorizeTarget({{"response_type", "token"}}), "not made by"},
        {"a short challenge", authorizeTarget({{"code_challenge", "abc"}}), "not made by"},
        {"a repeated state", authorizeTarget() + "&state=s2", "not made by"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = browse(server.port(), "GET", c.target);
        EXPECT_EQ(answer.status, 400);
        // Even where the redirect itself is valid the browser is not sent back to it; the error
        // stays on the page.
        EXPECT_EQ(answer.header("location"), nullptr);
        EXPECT_NE(answer.body.find(c.says), std::string::npos) << answer.body;
        EXPECT_FALSE(testing::pageTokenOf(answer.body).has_value());
    }
}

TEST_F(LocalSignInRefusalTest, APostWithoutItsPagesTokenOrFromAnotherOriginIssuesNothing) {
    // A second server gives a page token that is well formed but not this server's, and an origin
    // that differs by its port.
    InProcessLocalServer elsewhere;
    const auto token = pageToken(server);
    const auto foreignToken = pageToken(elsewhere);
    struct Case {
        const char* name;
        HttpHeaders fields;
        std::optional<std::string> origin;
        int status;
    };
    const HttpHeaders person = {{"name", "Ann"}, {"email", "ann@example.org"}};
    // Copies the person's fields and adds a token, so the rows differ only in the token or the
    // origin.
    const auto with = [&person](const std::string& pageToken) {
        auto fields = person;
        fields.emplace_back("page_token", pageToken);
        return fields;
    };
    // The first three rows have the right origin and a bad token, which gives 400. The last three
    // have the right token and a bad origin, which gives 403. "null" is what browsers send for an
    // opaque origin.
    const std::vector<Case> cases = {
        {"no page token", person, originOf(server), 400},
        {"another server's page token", with(foreignToken), originOf(server), 400},
        {"a changed page token", with(token + "x"), originOf(server), 400},
        {"another site's post", with(token), "https://evil.example", 403},
        {"another port's page", with(token), originOf(elsewhere), 403},
        {"an opaque origin", with(token), "null", 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = post(server, c.fields, c.origin);
        EXPECT_EQ(answer.status, c.status) << answer.body;
        EXPECT_EQ(answer.header("location"), nullptr);
    }
    EXPECT_TRUE(signInUsers().empty());
    // Past its 10 minutes a page's token is refused too.
    server.clock().advanceSeconds(601);
    // The same token and origin as a valid post, so at 601 seconds only the age of the token, past
    // its 600, can be the reason.
    EXPECT_EQ(post(server, with(token), originOf(server)).status, 400);
    EXPECT_TRUE(signInUsers().empty());
}

// Exchanges a good code with one wrong field at a time, then checks that a right exchange works
// once and that an old code is refused.
TEST_F(LocalSignInRefusalTest, AnExchangeIssuesOnlyForTheCodesVerifierClientAndRedirectOnce) {
    struct Case {
        const char* name;
        // A function rather than a ready form, because each row needs a code of its own that is
        // issued only inside the loop.
        std::function<HttpHeaders(const std::string& code)> form;
        const char* error;
    };
    // Makes a form builder that overwrites one field of the valid form. It captures by value, as
    // the inner lambda outlives this call.
    const auto changed = [](const char* field, const char* value) {
        return [=](const std::string& code) {
            auto form = tokenForm(code);
            for (auto& [name, given] : form) {
                if (name == field) {
                    given = value;
                }
            }
            return form;
        };
    };
    const std::vector<Case> cases = {
        {"a wrong verifier",
         [](const std::string& code) {
             return tokenForm(code, "another-verifier-0123456789abcdefghijklmnop");
         },
         "invalid_grant"},
        {"another client", changed("client_id", "someone-else"), "invalid_client"},
        {"another redirect", changed("redirect_uri", "http://127.0.0.1:40124"), "invalid_grant"},
        {"another grant", changed("grant_type", "refresh_token"), "unsupported_grant_type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto issued = code(server);
        int status = 0;
        const auto refused = exchange(server, c.form(issued), &status);
        // Both statuses are accepted for a refusal; the error name is what the table fixes.
        EXPECT_TRUE(status == 400 || status == 401) << status;
        EXPECT_EQ(refused.value("error", ""), c.error);
        EXPECT_FALSE(refused.contains("id_token"));
        // Checked for the three rows that keep the authorization code grant; for the other grant
        // the test says nothing about the code.
        if (std::string_view(c.error) != "unsupported_grant_type") {
            // A failed exchange used the code up: the right one now fails too.
            EXPECT_EQ(exchange(server, tokenForm(issued)).value("error", ""), "invalid_grant");
        }
    }

    // The first code is spent twice to show that it works once. `late` must be issued before the
    // clock moves, so that it is 61 seconds old when exchanged.
    const auto issued = code(server);
    const auto tokens = exchange(server, tokenForm(issued));
    const auto reused = exchange(server, tokenForm(issued));
    const auto late = code(server);
    server.clock().advanceSeconds(61);
    const auto expired = exchange(server, tokenForm(late));

    EXPECT_TRUE(tokens.contains("id_token")) << tokens.dump();
    EXPECT_EQ(reused.value("error", ""), "invalid_grant");
    EXPECT_EQ(expired.value("error", ""), "invalid_grant");
    EXPECT_FALSE(expired.contains("id_token"));
}

// Gives signInWithCredential four tokens it must refuse: one from another server, an account
// token, an altered one and an expired one.
TEST_F(LocalSignInRefusalTest, SignInWithIdpTakesOnlyThisDataFoldersSignInTokens) {
    InProcessLocalServer elsewhere;
    // Issued for the same person through the same form, so it differs from `own` in the server
    // that made it.
    const auto foreign = exchange(elsewhere, tokenForm(code(elsewhere))).value("id_token", "");
    const auto own = exchange(server, tokenForm(code(server))).value("id_token", "");
    // An empty token would be refused too, for the wrong reason, and the rows below would prove
    // nothing.
    ASSERT_FALSE(foreign.empty());
    ASSERT_FALSE(own.empty());
    const auto client = clientOf(server);
    const auto uid = client->signUpAnonymously();
    const auto accountToken = client->idToken();

    // The altered token keeps its length and has "AA" for its last two characters. `own` itself is
    // not changed, as it is needed intact for the expiry check below.
    for (const auto& [name, token] : std::vector<std::pair<const char*, std::string>>{
             {"another data folder's", foreign},
             {"an account's ID token", accountToken},
             {"a changed one", own.substr(0, own.size() - 2) + "AA"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            refusalOf(client->auth().signInWithCredential(
                firebase_adapters::GoogleCloudCredential{.idToken = token, .accessToken = "a"},
                {})),
            "INVALID_IDP_RESPONSE");
    }
    // Past its hour the server's own token is refused as well.
    server.clock().advanceSeconds(3601);
    // The server's clock counts in seconds and the client's in milliseconds: both move by 3601
    // seconds, here 3601 * 1000, so the two sides still agree on the time.
    client->clock().advanceBy(3601 * 1000);
    EXPECT_EQ(
        refusalOf(client->auth().signInWithCredential(
            firebase_adapters::GoogleCloudCredential{.idToken = own, .accessToken = "a"}, {})),
        "INVALID_IDP_RESPONSE");
    // Starts as true, so the check below fails if the read never calls back. None of the refused
    // tokens may have linked a provider to the anonymous account.
    bool linked = true;
    server.store().read(
        [&](const StoreReader& reader) { linked = !reader.linkedProviders(uid).empty(); });
    EXPECT_FALSE(linked);
}

// Posts unusable names and addresses and expects the form again, with the faulty field marked and
// the person's input in it.
TEST_F(LocalSignInRefusalTest, ThePageTellsWhatToCorrectAndKeepsWhatWasTyped) {
    const auto token = pageToken(server);
    struct Case {
        const char* name;
        const char* email;
        const char* marked;
    };
    // Each row has one fault: no name, a domain without a dot, a space in the address, and a name
    // that is nothing but a control character, which is marked like an empty one.
    for (const auto& c : std::vector<Case>{{"", "ann@example.org", "name-error"},
                                           {"Ann", "ann@example", "email-error"},
                                           {"Ann", "ann example@x.org", "email-error"},
                                           {"\x01", "a@b.c", "name-error"}}) {
        SCOPED_TRACE(c.email);
        const auto answer =
            post(server, {{"page_token", token}, {"name", c.name}, {"email", c.email}},
                 originOf(server));
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.header("location"), nullptr);
        EXPECT_NE(answer.body.find(std::string("id=\"") + c.marked + "\""), std::string::npos);
        // The address is looked for in its escaped form, since that is how text appears inside the
        // page's HTML.
        EXPECT_NE(answer.body.find(escapeHtml(c.email)), std::string::npos);
        // The page comes back with the same token, so one token serves all four posts and a person
        // can correct the form without loading it again.
        EXPECT_EQ(testing::pageTokenOf(answer.body), token);
    }
    EXPECT_TRUE(signInUsers().empty());
}

// Prepares a code and a page token as a known user, then makes the lookup find no owner and tries
// the page, both kinds of post and the exchange.
TEST_F(LocalSignInRefusalTest, AConnectionOfNoKnownUserIsRefusedOnEveryRouteAndNothingChanges) {
    auto owner = std::make_shared<std::optional<std::uint32_t>>(::geteuid());
    auto asked = std::make_shared<std::vector<std::pair<TcpEndpoint, TcpEndpoint>>>();
    const auto owned = attributedServer(owner, asked);
    InProcessLocalServer& attributed = *owned;
    // Issued while the owner is known, so the refusals further down are due to the missing owner
    // and not to bad input.
    const auto issued = code(attributed);
    const auto token = pageToken(attributed);
    ASSERT_FALSE(issued.empty());
    ASSERT_EQ(signInUsers(attributed).size(), 1U);
    // The listener hands the lookup each connection's two ends.
    ASSERT_FALSE(asked->empty());
    for (const auto& [ours, peer] : *asked) {
        // The server's end comes first, with the port it listens on. The client's port is picked
        // by the system, so the test asks only that it is not 0.
        EXPECT_EQ(ours, ipv4Endpoint({127, 0, 0, 1}, attributed.port()));
        EXPECT_EQ(peer.address, ours.address);
        EXPECT_NE(peer.port, 0);
    }

    *owner = std::nullopt;
    // Asked for in German, to show that the refusal page follows the browser's language as well.
    const auto page =
        browse(attributed.port(), "GET", authorizeTarget(), {{"Accept-Language", "de"}});
    const auto posted =
        post(attributed, {{"page_token", token}, {"name", "Bob"}, {"email", "bob@example.org"}},
             originOf(attributed));
    // Choosing a known person sends `user` in place of a name and address, a separate path that
    // has to be refused too.
    const auto chosen = post(attributed, {{"page_token", token}, {"user", "ann@example.org"}},
                             originOf(attributed));
    int status = 0;
    const auto exchanged = exchange(attributed, tokenForm(issued), &status);

    EXPECT_EQ(page.status, 403);
    EXPECT_NE(page.body.find("welcher Benutzer dieses Computers"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("ann@example.org"), std::string::npos) << "no one is listed";
    EXPECT_FALSE(testing::pageTokenOf(page.body).has_value());
    // Neither answer may redirect, which would carry a code, or show the address of someone who
    // signed in before.
    for (const auto* answer : {&posted, &chosen}) {
        EXPECT_EQ(answer->status, 403);
        EXPECT_EQ(answer->header("location"), nullptr);
        EXPECT_EQ(answer->body.find("ann@example.org"), std::string::npos);
    }
    EXPECT_EQ(status, 403);
    // The error differs from the "invalid_grant" of a bad code, because here the connection is
    // refused before the code is looked at.
    EXPECT_EQ(exchanged.value("error", ""), "unauthorized_client");
    EXPECT_FALSE(exchanged.contains("id_token"));
    EXPECT_EQ(signInUsers(attributed).size(), 1U) << "no one new is kept";
    // The refused exchange did not use the code up: its own user redeems it.
    *owner = ::geteuid();
    EXPECT_TRUE(exchange(attributed, tokenForm(issued)).contains("id_token"));
}

// Switches the scripted owner between two users of one server and checks that pages, tokens, codes
// and stored people stay with the user they were made for.
TEST_F(LocalSignInRefusalTest, EachUserOfTheComputerSeesAndSignsInAsTheirOwnPeopleAlone) {
    const std::uint32_t ann = ::geteuid();
    // Any number other than Ann's will do: the lookup is scripted, so no such user has to exist on
    // the machine.
    const std::uint32_t bob = ann + 1;
    auto owner = std::make_shared<std::optional<std::uint32_t>>(ann);
    auto asked = std::make_shared<std::vector<std::pair<TcpEndpoint, TcpEndpoint>>>();
    const auto owned = attributedServer(owner, asked);
    InProcessLocalServer& attributed = *owned;
    // Signing in for the code also stores Ann under her own user, which gives Bob's page someone
    // it must not list.
    const auto annsCode = code(attributed);
    const auto annsToken = pageToken(attributed);
    ASSERT_FALSE(annsCode.empty());

    // Bob's page lists none of Ann's people, and nothing of hers serves him.
    *owner = bob;
    const auto page = browse(attributed.port(), "GET", authorizeTarget());
    const auto bobsToken = testing::pageTokenOf(page.body).value_or("");
    // Two attempts with one thing of Ann's in each: first her page token on Bob's connection, then
    // her address chosen with Bob's own valid token.
    const auto withAnnsToken = post(
        attributed, {{"page_token", annsToken}, {"user", "ann@example.org"}}, originOf(attributed));
    const auto choosingAnn = post(
        attributed, {{"page_token", bobsToken}, {"user", "ann@example.org"}}, originOf(attributed));
    int status = 0;
    // Code, verifier, client and redirect are all right; only the connection's user differs from
    // the one the code was issued to.
    const auto exchangedAnns = exchange(attributed, tokenForm(annsCode), &status);

    EXPECT_EQ(page.status, 200);
    EXPECT_FALSE(bobsToken.empty());
    EXPECT_EQ(page.body.find("ann@example.org"), std::string::npos) << page.body;
    EXPECT_EQ(withAnnsToken.status, 400) << "a page shown to Ann is expired for Bob";
    EXPECT_NE(withAnnsToken.body.find("has expired"), std::string::npos) << withAnnsToken.body;
    EXPECT_EQ(choosingAnn.status, 400);
    for (const auto* answer : {&withAnnsToken, &choosingAnn}) {
        EXPECT_EQ(answer->header("location"), nullptr);
    }
    EXPECT_EQ(status, 400);
    // Unlike a connection without a known owner, a known but different user gets "invalid_grant",
    // and the attempt spends the code.
    EXPECT_EQ(exchangedAnns.value("error", ""), "invalid_grant");
    EXPECT_FALSE(exchangedAnns.contains("id_token"));
    *owner = ann;
    EXPECT_EQ(exchange(attributed, tokenForm(annsCode)).value("error", ""), "invalid_grant")
        << "Bob's try used Ann's code up";

    // Bob gives Ann's address as someone new of his: another person to the identity.
    *owner = bob;
    // Uses the token of Bob's first page again, which the refused choice of Ann did not use up.
    const auto bobsAnswer =
        post(attributed,
             {{"page_token", bobsToken}, {"name", "Ann of Bob's"}, {"email", "ann@example.org"}},
             originOf(attributed));
    ASSERT_EQ(bobsAnswer.status, 303) << bobsAnswer.body;
    const auto* location = bobsAnswer.header("location");
    ASSERT_NE(location, nullptr);
    const auto bobsCode = formValue(location->substr(location->find('?') + 1), "code").value_or("");
    EXPECT_TRUE(exchange(attributed, tokenForm(bobsCode)).contains("id_token"));

    // The user is named in both calls, because the default is the test's own user, which here is
    // Ann.
    const auto annsPeople = signInUsers(attributed, ann);
    const auto bobsPeople = signInUsers(attributed, bob);
    ASSERT_EQ(annsPeople.size(), 1U);
    ASSERT_EQ(bobsPeople.size(), 1U);
    EXPECT_EQ(annsPeople[0].name, "Ann");
    EXPECT_EQ(bobsPeople[0].name, "Ann of Bob's");
    EXPECT_EQ(bobsPeople[0].email, annsPeople[0].email);
    // The address is the same but the subject is not, so a person is identified by the computer's
    // user together with the address.
    EXPECT_NE(bobsPeople[0].subject, annsPeople[0].subject);
    // Ann's page lists only her own again.
    *owner = ann;
    const auto annsPage = browse(attributed.port(), "GET", authorizeTarget());
    // The text stops before the apostrophe, which a page may write in escaped form; with it the
    // search could miss a name that is there.
    EXPECT_EQ(annsPage.body.find("Ann of Bob"), std::string::npos) << annsPage.body;
    EXPECT_NE(annsPage.body.find("ann@example.org"), std::string::npos) << annsPage.body;
}

}  // namespace
}  // namespace quorla::local_server
