// The share tool's token provider over the real authentication adapter and the cloud peer's
// identity endpoints, the application's user kept in an in-memory secure store.
#include "QuorlaShare/Session/ShareTokenProvider.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QNetworkReply>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareTestServices.h"

namespace quorla::share {
namespace {

// The token, or "rejected" for an authentication rejection without a status code.
std::string tokenOrRejection(QCoro::Task<std::string> task) {
    try {
        return runtime::runToCompletion(std::move(task));
    } catch (const app_logic::RPCFailure& failure) {
        const auto* rejected =
            std::get_if<app_logic::RPCFailure::AuthenticationRejected>(&failure.reason());
        return rejected != nullptr && !rejected->statusCode ? "rejected" : "another failure";
    } catch (...) {
        return "another error";
    }
}

class ShareTokenProviderTest : public testing::ShareCloudTest {
protected:
    void SetUp() override {
        ShareCloudTest::SetUp();
        signIn("u1");
        ASSERT_EQ(runtime::runToCompletion(firebase->configureShareExtension()), "u1");
        provider = std::make_shared<ShareTokenProvider>(
            std::make_shared<firebase_adapters::FirebaseAuthAdapter>(firebase->authClient(),
                                                                     bundle),
            "u1", firebase);
        (void)peer_->takeIdentityRequests();
    }
    void TearDown() override { runtime::finishOffloadedWork(); }

    // The peer's next answer to a refresh: a new token for u1.
    void scriptRefresh() {
        peer_->scriptIdentity("/v1/token", {{{"status", 200},
                                             {"body",
                                              {{"id_token", "fresh-u1"},
                                               {"refresh_token", "refresh-u1"},
                                               {"expires_in", "3600"},
                                               {"user_id", "u1"}}}}});
    }

    std::shared_ptr<ShareTokenProvider> provider;
};

TEST_F(ShareTokenProviderTest, TheSharedUserBeforeAndAfterGetsTheTokenWithTheRefreshPassedOn) {
    EXPECT_EQ(tokenOrRejection(provider->idToken(false)), "token-u1");
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());

    scriptRefresh();
    EXPECT_EQ(tokenOrRejection(provider->idToken(true)), "fresh-u1");
    const auto requests = peer_->takeIdentityRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, "/v1/token");
}

TEST_F(ShareTokenProviderTest, NobodySignedInIsRejectedWithoutAskingTheIdentityService) {
    signOut();
    EXPECT_EQ(tokenOrRejection(provider->idToken(true)), "rejected");
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());
}

TEST_F(ShareTokenProviderTest, AnotherUserSignedInDuringTheFetchIsRejectedAndKeepsItsRecord) {
    scriptRefresh();
    auto fetching = provider->idToken(true);
    // The fetch is on its way (the shared user read first): the application switches accounts
    // meanwhile.
    ASSERT_TRUE(
        runtime::runUntil([this] { return !network.findChildren<QNetworkReply*>().isEmpty(); }));
    signIn("u2");

    EXPECT_EQ(tokenOrRejection(std::move(fetching)), "rejected");
    EXPECT_EQ(peer_->takeIdentityRequests().size(), 1U);
    // The refreshed old user was not written over the application's new one.
    EXPECT_EQ(runtime::runToCompletion(firebase->shareUserID()), "u2");
}

TEST_F(ShareTokenProviderTest, TheApplicationSigningOutDuringTheFetchIsNotUndone) {
    scriptRefresh();
    auto fetching = provider->idToken(true);
    signOut();

    EXPECT_EQ(tokenOrRejection(std::move(fetching)), "rejected");
    EXPECT_EQ(runtime::runToCompletion(firebase->shareUserID()), std::nullopt);
}

}  // namespace
}  // namespace quorla::share
