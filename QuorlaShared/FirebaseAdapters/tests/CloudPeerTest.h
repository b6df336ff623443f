// The base of test suites that read from the cloud peer: one peer per suite, emptied before each
// test, and a client of it on a fake clock with a signed-in user's tokens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/CloudDocumentClient.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "FirebaseAdapters/testing/FakeIDTokenProvider.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {

class CloudPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer_ = testing::startCloudPeer(peerFailure_); }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        // Thrown, not asserted: an assertion would return to a derived SetUp that goes on to
        // call the missing peer.
        if (peer_ == nullptr) {
            throw std::runtime_error(peerFailure_);
        }
        peer_->reset();
    }

    // A client of the peer (its calls sent to `documentsPort` instead when given); nobody is
    // signed in while `signedIn` is false.
    [[nodiscard]] std::shared_ptr<CloudDocumentClient> makeClient(
        std::size_t maxReadBytes = CloudDocumentClient::kDefaultMaxReadBytes,
        std::optional<std::uint16_t> documentsPort = std::nullopt) {
        auto config = peer_->config();
        if (documentsPort) {
            config.endpoints.documents->port = *documentsPort;
        }
        return std::make_shared<CloudDocumentClient>(
            config,
            CloudDocumentCredentials{.idTokenProvider = tokens,
                                     .isSignedIn = [this] { return signedIn; }},
            clock, maxReadBytes);
    }

    static inline std::unique_ptr<testing::CloudPeer> peer_;
    static inline std::string peerFailure_;

    runtime::FakeClock clock;
    std::shared_ptr<testing::FakeIDTokenProvider> tokens =
        std::make_shared<testing::FakeIDTokenProvider>();
    bool signedIn = true;
};

}  // namespace quorla::firebase_adapters
