// The base of test suites that call the gRPC-Web peer: one peer per suite, no calls left over
// from an earlier test.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "RPC/testing/GrpcWebPeer.h"

namespace quorla::rpc {

class GrpcWebPeerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { peer_ = startGrpcWebPeer(peerFailure_); }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        // Thrown, not asserted: an assertion would return to a derived SetUp that goes on to
        // call the missing peer.
        if (peer_ == nullptr) {
            throw std::runtime_error(peerFailure_);
        }
        (void)peer_->takeCalls();
    }

    static inline std::unique_ptr<GrpcWebPeer> peer_;
    static inline std::string peerFailure_;
};

}  // namespace quorla::rpc
