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
    // A peer that does not start fails the suite, so none of its tests runs on a missing one.
    static void SetUpTestSuite() {
        std::string failure;
        peer_ = rpc::startGrpcWebPeer(failure);
        if (peer_ == nullptr) {
            FAIL() << failure;
        }
    }
    static void TearDownTestSuite() { peer_.reset(); }

    void SetUp() override {
        (void)peer_->takeCalls();
        account_.emplace(peer_->host());
    }
    void TearDown() override { account_.reset(); }

    IntegratedAccount& account() { return *account_; }

    static inline std::unique_ptr<rpc::GrpcWebPeer> peer_;

private:
    std::optional<IntegratedAccount> account_;
};

}  // namespace quorla::integration
