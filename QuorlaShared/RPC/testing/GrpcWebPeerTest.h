// The base of test suites that call the gRPC-Web peer: one peer per suite, no calls left over
// from an earlier test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RPC/testing/GrpcWebPeer.h"

namespace quorla::rpc {

// A peer that does not start fails the suite, and GoogleTest then runs none of its tests: a
// derived SetUp that calls the peer never meets a missing one.
class GrpcWebPeerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string failure;
        peer_ = startGrpcWebPeer(failure);
        if (peer_ == nullptr) {
            FAIL() << failure;
        }
    }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override { (void)peer_->takeCalls(); }

    static inline std::unique_ptr<GrpcWebPeer> peer_;
};

}  // namespace quorla::rpc
