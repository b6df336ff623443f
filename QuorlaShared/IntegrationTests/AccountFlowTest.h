// The base of the flow tests: one gRPC-Web peer for the suite and a fresh account per test.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "IntegratedAccount.h"
#include "RPC/testing/GrpcWebPeer.h"

namespace quorla::integration {

class AccountFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer_ = rpc::startGrpcWebPeer(peerFailure_); }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        // Thrown, not asserted: an assertion would return to a derived SetUp that goes on to
        // call the missing peer.
        if (peer_ == nullptr) {
            throw std::runtime_error(peerFailure_);
        }
        (void)peer_->takeCalls();
        account_.emplace(peer_->host());
    }
    void TearDown() override { account_.reset(); }

    IntegratedAccount& account() { return *account_; }

    static inline std::unique_ptr<rpc::GrpcWebPeer> peer_;
    static inline std::string peerFailure_;

private:
    std::optional<IntegratedAccount> account_;
};

}  // namespace quorla::integration
