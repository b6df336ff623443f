// A secure store in memory for tests, with failures and held reads on demand.
#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>

#include "AppLogic/SecureStore/SecureStore.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// `values` is the store's content. An operation whose error is set throws it and changes nothing.
// While `holdReads` is set, each `get` first waits for an answer of `heldReads` (given by the
// test) and then reads what is stored by then.
class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<std::string>> get(std::string key) override {
        ++getCount;
        if (holdReads) {
            auto waiting = heldReads.call();
            co_await std::move(waiting);
        }
        if (getError) {
            std::rethrow_exception(getError);
        }
        const auto found = values.find(key);
        co_return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    QCoro::Task<void> set(std::string key, std::string value) override {
        ++setCount;
        if (setError) {
            std::rethrow_exception(setError);
        }
        values[std::move(key)] = std::move(value);
        co_return;
    }

    QCoro::Task<void> remove(std::string key) override {
        ++removeCount;
        if (removeError) {
            std::rethrow_exception(removeError);
        }
        values.erase(key);
        co_return;
    }

    std::map<std::string, std::string> values;
    std::exception_ptr getError;
    std::exception_ptr setError;
    std::exception_ptr removeError;
    bool holdReads = false;
    FakeAsyncCall<void> heldReads{"get"};
    int getCount = 0;
    int setCount = 0;
    int removeCount = 0;
};

}  // namespace quorla::app_logic::testing
