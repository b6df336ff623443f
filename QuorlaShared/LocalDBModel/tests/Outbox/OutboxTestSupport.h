// Checks shared by the outbox payload tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"

namespace quorla::local_db::testing {

// Expects `read` to fail with the JSON library's data-corrupted error ending in `description`.
template <class Read>
void expectDataCorrupted(Read read, const std::string& description) {
    try {
        read();
        ADD_FAILURE() << "no failure, expected " << description;
    } catch (const nlohmann::json::other_error& error) {
        EXPECT_TRUE(std::string(error.what()).ends_with(description)) << error.what();
    }
}

}  // namespace quorla::local_db::testing
