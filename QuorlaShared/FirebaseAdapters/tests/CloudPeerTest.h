// The base of test suites that read from the cloud peer: one peer per suite, emptied before each
// test, and a client of it on a fake clock with a signed-in user's tokens.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "FirebaseAdapters/testing/FakeIDTokenProvider.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {

class CloudPeerTest : public ::testing::Test {
protected:
    // A peer that does not start fails the suite, so none of its tests runs on a missing one.
    static void SetUpTestSuite() {
        std::string failure;
        peer_ = testing::startCloudPeer(failure);
        if (peer_ == nullptr) {
            FAIL() << failure;
        }
    }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override { peer_->reset(); }

    // A client of the peer; nobody is signed in while `signedIn` is false.
    [[nodiscard]] std::shared_ptr<CloudDocumentClient> makeClient(
        std::size_t maxReadBytes = CloudDocumentClient::kDefaultMaxReadBytes) {
        return std::make_shared<CloudDocumentClient>(
            peer_->config(),
            CloudDocumentCredentials{.idTokenProvider = tokens,
                                     .isSignedIn = [this] { return signedIn; }},
            clock, maxReadBytes);
    }

    static inline std::unique_ptr<testing::CloudPeer> peer_;

    runtime::FakeClock clock;
    std::shared_ptr<testing::FakeIDTokenProvider> tokens =
        std::make_shared<testing::FakeIDTokenProvider>();
    bool signedIn = true;
};

}  // namespace quorla::firebase_adapters
