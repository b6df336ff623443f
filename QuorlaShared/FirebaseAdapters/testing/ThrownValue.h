// What an action threw, for tests of errors thrown as plain values.
#pragma once

#include <optional>

namespace quorla::firebase_adapters::testing {

// The `Error` that `action` throws, or none when it throws nothing; other errors pass on.
template <class Error, class Action>
[[nodiscard]] std::optional<Error> thrownValue(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    }
}

}  // namespace quorla::firebase_adapters::testing
