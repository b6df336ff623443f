// What an AuthAdapterError `unavailable` carries, for tests of the errors it hands on.
#pragma once

#include <exception>
#include <optional>
#include <variant>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"

namespace quorla::firebase_adapters::testing {

// The `Underlying` inside an `unavailable` failure; none for another case or another error.
template <class Underlying>
[[nodiscard]] std::optional<Underlying> carriedError(const app_logic::AuthAdapterError& error) {
    const auto* unavailable =
        std::get_if<app_logic::AuthAdapterError::Unavailable>(&error.reason());
    if (unavailable == nullptr) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(unavailable->underlying);
    } catch (const Underlying& underlying) {
        return underlying;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace quorla::firebase_adapters::testing
