// The share tool's surroundings in a test: the cloud peer's identity and documents (one peer per
// suite, emptied before each test), the application's signed-in user as one record in an
// in-memory secure store, a cloud runtime configured as the share tool's, display settings kept in
// memory and a notice store on a fake clock.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/testing/InMemorySecretBackend.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/DisplaySettings/PreviewDisplaySettings.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/FakeNoticeClock.h"
#include "UI/testing/RecordingAnnouncer.h"

namespace quorla::share::testing {

inline constexpr char kShareTestAccessGroup[] = "quorla-share-test-auth";

class ShareCloudTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        peer_ = firebase_adapters::testing::startCloudPeer(peerFailure_);
    }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        // Thrown, not asserted: an assertion would return to a derived SetUp that goes on to
        // call the missing peer.
        if (peer_ == nullptr) {
            throw std::runtime_error(peerFailure_);
        }
        peer_->reset();
        bundle.values.insert_or_assign(std::string(runtime::kAuthAccessGroupInfoKey),
                                       std::string(kShareTestAccessGroup));
        firebase = std::make_shared<firebase_adapters::FirebaseRuntime>(
            firebase_adapters::FirebaseRuntimeServices{
                .bundle = bundle,
                .configEnvironment = {.cloudConfigFile = peer_->configFile()},
                .http = {.network = &network, .clock = clock.get()},
                .wallClock = clock.get(),
                .documentsClock = clock.get(),
                .secretBackend = secrets,
                .openBrowser = [](const std::string&) { return false; }});
    }

    // `uid` is the user the application signed in, from now on.
    void signIn(const std::string& uid, bool anonymous = false) {
        secrets->plant(kShareTestAccessGroup, firebase_adapters::kCloudAuthUserKey,
                       firebase_adapters::encodeCloudAuthUser({.uid = uid,
                                                               .isAnonymous = anonymous,
                                                               .refreshToken = "refresh-" + uid,
                                                               .idToken = "token-" + uid,
                                                               .expiresAtMilliseconds = 1e15}));
    }
    void signOut() { secrets->remove(kShareTestAccessGroup, firebase_adapters::kCloudAuthUserKey); }

    // A session in the locale of `over` (else `display`), its notices on the fake clock.
    [[nodiscard]] std::unique_ptr<ShareSession> makeSession(
        ui::DisplaySettingsStore* over = nullptr) {
        return std::make_unique<ShareSession>(
            over != nullptr ? *over : display,
            std::make_unique<ui::NoticeStore>(
                std::make_shared<ui::testing::FakeNoticeClock>(clock), [] {}, announcer),
            [] { return std::vector<std::string>{"en-US"}; });
    }

    // The document transport of the configured runtime, signed in as the shared user.
    [[nodiscard]] std::shared_ptr<firebase_adapters::FirebaseFirestoreSyncTransport>
    documentTransport() const {
        return std::make_shared<firebase_adapters::FirebaseFirestoreSyncTransport>(
            firebase->documentClient());
    }

    static inline std::unique_ptr<firebase_adapters::testing::CloudPeer> peer_;
    static inline std::string peerFailure_;

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1e12);
    QNetworkAccessManager network;
    std::shared_ptr<secrets::testing::InMemorySecretBackend> secrets =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
    runtime::BundleInfo bundle = runtime::BundleInfo::main();
    std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase;
    std::shared_ptr<ui::PreviewDisplaySettings> displayValues =
        std::make_shared<ui::PreviewDisplaySettings>();
    ui::DisplaySettingsStore display{displayValues,
                                     [] { return std::vector<std::string>{"en-US"}; }};
    std::shared_ptr<ui::testing::RecordingAnnouncer> announcer =
        std::make_shared<ui::testing::RecordingAnnouncer>();
};

}  // namespace quorla::share::testing
