// The base of the flow tests: one gRPC-Web peer for the suite and a fresh account per test.
#pragma once

#include <memory>
#include <optional>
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
        ASSERT_NE(peer_, nullptr) << peerFailure_;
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
