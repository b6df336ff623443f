#include "Domain/JsonCoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Domain/Instant.h"

namespace quorla::domain {
namespace {

TEST(JsonCodingTest, OrderedMembersKeepTheValueTheirOwnCodingWrites) {
    const nlohmann::ordered_json member = toOrderedJson(Instant{-5, 7});
    const nlohmann::ordered_json numbers = toOrderedJson(std::vector<double>{2, 2.5});
    const nlohmann::ordered_json big = toOrderedJson(std::uint64_t{18446744073709551615U});

    EXPECT_EQ(member.dump(), R"({"nanoseconds":7,"seconds":-5})");
    EXPECT_TRUE(member.at("seconds").is_number_integer());
    EXPECT_EQ(numbers.dump(), "[2.0,2.5]");
    EXPECT_TRUE(big.is_number_unsigned());
    EXPECT_EQ(fromOrderedJson<Instant>(member), (Instant{-5, 7}));
}

TEST(JsonCodingTest, ReadingAnOrderedMemberFailsAsItsOwnCodingDoes) {
    const auto fractional = nlohmann::ordered_json::parse(R"({"seconds":1.5,"nanoseconds":0})");

    EXPECT_THROW(fromOrderedJson<Instant>(fractional), nlohmann::json::exception);
    EXPECT_THROW(fromOrderedJson<Instant>(nlohmann::ordered_json(nullptr)),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
