// A secure store that counts the calls it passes on to another one, for tests that show which
// operations reach the store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::app_logic::testing {

// Each call is counted before it is passed on; results and errors are the inner store's.
class CountingSecureStore final : public SecureStore {
public:
    explicit CountingSecureStore(std::shared_ptr<SecureStore> inner) : inner_(std::move(inner)) {}

    QCoro::Task<std::optional<std::string>> get(std::string key) override {
        ++getCount;
        auto reading = inner_->get(std::move(key));
        co_return co_await std::move(reading);
    }

    QCoro::Task<void> set(std::string key, std::string value) override {
        ++setCount;
        auto writing = inner_->set(std::move(key), std::move(value));
        co_await std::move(writing);
    }

    QCoro::Task<void> remove(std::string key) override {
        ++removeCount;
        auto removing = inner_->remove(std::move(key));
        co_await std::move(removing);
    }

    [[nodiscard]] int calls() const { return getCount + setCount + removeCount; }

    int getCount = 0;
    int setCount = 0;
    int removeCount = 0;

private:
    std::shared_ptr<SecureStore> inner_;
};

}  // namespace quorla::app_logic::testing
