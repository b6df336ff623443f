// An ID-token provider for tests that records what it was asked.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/RPCPolicy/IdentityPorts.h"

namespace quorla::firebase_adapters::testing {

// Answers "cached-token", or "refreshed-token" when asked to refresh; throws `error` when set.
class FakeIDTokenProvider final : public app_logic::IDTokenProvider {
public:
    QCoro::Task<std::string> idToken(bool forceRefresh) override {
        refreshFlags.push_back(forceRefresh);
        if (error) {
            std::rethrow_exception(error);
        }
        co_return forceRefresh ? std::string(kRefreshed) : std::string(kCached);
    }

    static constexpr char kCached[] = "cached-token";
    static constexpr char kRefreshed[] = "refreshed-token";

    std::exception_ptr error;
    std::vector<bool> refreshFlags;
};

}  // namespace quorla::firebase_adapters::testing
