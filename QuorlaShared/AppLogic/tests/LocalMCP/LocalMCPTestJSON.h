// Test shorthand: JSON text read as a LocalMCPJSON, failing the test when it does not read.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

namespace quorla::app_logic {

// Lets test failures show a value as its JSON text.
inline void PrintTo(const LocalMCPJSON& value, std::ostream* stream) {
    *stream << value.data();
}

}  // namespace quorla::app_logic

namespace quorla::app_logic::testing {

inline LocalMCPJSON json(std::string_view text) {
    auto value = LocalMCPJSON::read(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(nullptr);
}

}  // namespace quorla::app_logic::testing
