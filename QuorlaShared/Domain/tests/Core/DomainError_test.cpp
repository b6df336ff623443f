/*
 * Pins down that a DomainError amounts to its code: equality and hashing go by the exact
 * characters, and the JSON form is an object whose one member is that code.
 */
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace quorla::domain {
namespace {

TEST(DomainErrorTest, ComparesAndHashesByExactCode) {
    const DomainError error{"LIST_NAME_TOO_LONG"};
    // Three entries but two distinct codes: the third is joined at run time, so it must collapse
    // into the first by content and not by address.
    const std::unordered_set<DomainError> errors{
        error, DomainError{"list_name_too_long"},
        DomainError{std::string("LIST_NAME_") + "TOO_LONG"}};

    EXPECT_EQ(error, DomainError{"LIST_NAME_TOO_LONG"});
    EXPECT_NE(error, DomainError{"list_name_too_long"});
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors.contains(DomainError{"LIST_NAME_TOO_LONG"}));
}

TEST(DomainErrorTest, CodesAsObjectWithOnlyTheCode) {
    const nlohmann::json json = DomainError{"EMPTY_ENTITY_ID"};

    EXPECT_EQ(json, nlohmann::json::parse(R"({"code":"EMPTY_ENTITY_ID"})"));
    EXPECT_EQ(json.get<DomainError>(), DomainError{"EMPTY_ENTITY_ID"});
}

TEST(DomainErrorTest, DecodingNeedsAStringCode) {
    // The code is not checked against a list of known ones; being a string is enough.
    EXPECT_EQ(nlohmann::json::parse(R"({"code":"ANYTHING goes"})").get<DomainError>().code,
              "ANYTHING goes");
    EXPECT_THROW(nlohmann::json::parse(R"({})").get<DomainError>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"code":1})").get<DomainError>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
