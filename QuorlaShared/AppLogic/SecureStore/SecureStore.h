// The device's store of small secret texts by key, as the logic sees it.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

namespace quorla::app_logic {

// Text values by key. A key without a value reads as none, and removing it succeeds. Every
// requirement throws the implementation's error when the store fails. Values are opaque: the store
// neither reads nor checks them, and never logs them.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<std::string>> get(std::string key) = 0;
    // Creates or replaces the value of `key`.
    [[nodiscard]] virtual QCoro::Task<void> set(std::string key, std::string value) = 0;
    [[nodiscard]] virtual QCoro::Task<void> remove(std::string key) = 0;
};

}  // namespace quorla::app_logic
