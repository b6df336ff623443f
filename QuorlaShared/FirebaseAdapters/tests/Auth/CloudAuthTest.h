// The base of the authentication tests: the cloud peer's identity endpoints, a client of them on
// a fake clock whose signed-in user is kept in a temporary folder, and an adapter over it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "FirebaseAdapters/Auth/CloudAuthClient.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/tests/CloudPeerTest.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"

namespace quorla::firebase_adapters {

class CloudAuthTest : public CloudPeerTest {
protected:
    static constexpr char kAccessGroup[] = "app.quorla.Quorla.shared";
    static constexpr char kAppleRedirectURI[] = "https://quorla.app/apple-signin";

    void SetUp() override {
        CloudPeerTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        client = makeClient();
        adapter = std::make_unique<FirebaseAuthAdapter>(client, bundle);
    }

    void TearDown() override { runtime::finishOffloadedWork(); }

    [[nodiscard]] std::shared_ptr<CloudAuthClient> makeClient(
        const std::optional<CloudConfig>& config = std::nullopt,
        std::shared_ptr<secrets::SecretBackend> store = nullptr,
        CloudAuthClient::FirstRead firstRead = CloudAuthClient::FirstRead::atCreation) {
        return CloudAuthClient::create(config.value_or(peer_->config()),
                                       {.network = &network, .clock = &clock}, clock, kAccessGroup,
                                       store ? store : backend, kAppleRedirectURI, firstRead);
    }

    // A Google credential of the federated identity `sub`, its token given as JSON claims.
    [[nodiscard]] static app_logic::SharedAuthenticationCredential google(const std::string& sub) {
        return std::make_shared<const FirebaseCredential>(GoogleCloudCredential{
            .idToken = R"({"sub":")" + sub + R"("})", .accessToken = "access-" + sub});
    }

    // The error `task` ends with; fails the test when it succeeds or throws something else.
    template <class T>
    [[nodiscard]] static app_logic::AuthAdapterError failure(QCoro::Task<T> task) {
        try {
            runtime::runToCompletion(std::move(task));
        } catch (const app_logic::AuthAdapterError& error) {
            return error;
        }
        ADD_FAILURE() << "the operation did not fail with an AuthAdapterError";
        return app_logic::AuthAdapterError(app_logic::AuthAdapterError::Offline{});
    }

    void forgetIdentityRequests() { (void)peer_->takeIdentityRequests(); }

    // The signed-in user of a new session of `credential`.
    app_logic::AuthenticationUser signIn(
        const app_logic::SharedAuthenticationCredential& credential) {
        return runtime::runToCompletion(adapter->signInWithCredential(credential, {}));
    }

    QTemporaryDir folder;
    std::shared_ptr<secrets::SecretBackend> backend =
        std::make_shared<secrets::FileSecretBackend>(folder.path().toStdString());
    runtime::BundleInfo bundle{
        .values = {{std::string(runtime::kBundleIdentifierInfoKey), "app.quorla.Test"}}};
    QNetworkAccessManager network;
    std::shared_ptr<CloudAuthClient> client;
    std::unique_ptr<FirebaseAuthAdapter> adapter;
};

}  // namespace quorla::firebase_adapters
