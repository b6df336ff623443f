/*
 * Checks that an order key is coded as a plain JSON string and compared by its exact bytes.
 */
#include "Domain/List/OrderKey.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(OrderKeyTest, CodesAsABareString) {
    const nlohmann::json json = OrderKey{"O~x"};

    EXPECT_EQ(json, nlohmann::json("O~x"));
    EXPECT_EQ(json.get<OrderKey>(), OrderKey{"O~x"});
    EXPECT_THROW(nlohmann::json::parse(R"({"value":"O~x"})").get<OrderKey>(),
                 nlohmann::json::exception);
}

TEST(OrderKeyTest, ComparesBytesWithoutNormalisation) {
    // Both strings display as é, but their UTF-8 bytes differ.
    EXPECT_NE(OrderKey{"\u00E9"}, OrderKey{"e\u0301"});
}

}  // namespace
}  // namespace quorla::domain
