/*
 * Keeps the rejection codes in step across their forms: the list of code texts, the array of enum
 * values, the parser from text, and JSON. Adding or reordering a code must be done in both tables,
 * or the index comparison fails.
 */
#include "SyncContract/List/ListMutationRejectionReason.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorla::sync {
namespace {

using ListMutationResultLogic::listMutationRejectionReasons;

TEST(ListMutationRejectionReasonTest, ListsEveryCodeOnceInTableOrder) {
    const auto& codes = listMutationRejectionReasons();
    // Stops the test on a wrong size, because front() and back() on an empty list and the indexing
    // below would be undefined.
    ASSERT_EQ(codes.size(), 15U);
    EXPECT_EQ(codes.front(), "UNKNOWN");
    EXPECT_EQ(codes.back(), "LIST_TASK_ATTACHMENT_STATE_INVALID");
    // A set drops repeated texts, so equal sizes mean the codes are distinct.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
    // Equal addresses show that repeated calls return the same stored list and do not build a new
    // one.
    EXPECT_EQ(&codes, &listMutationRejectionReasons());
    for (std::size_t index = 0; index < codes.size(); ++index) {
        EXPECT_EQ(domain::fromRawValue<ListMutationRejectionReason>(codes[index]),
                  kAllListMutationRejectionReasons[index]);
    }
}

TEST(ListMutationRejectionReasonTest, ParsesOnlyExactCodes) {
    struct Case {
        const char* text;
        std::optional<ListMutationRejectionReason> expected;
    };
    // Matching is exact: lower case, a trailing space, the enumerator's own name and a code about
    // tasks all give no value.
    const std::vector<Case> cases = {
        {"LIST_NOT_FOUND", ListMutationRejectionReason::listNotFound},
        {"LIST_NOT_EMPTY", ListMutationRejectionReason::listNotEmpty},
        {"UNKNOWN", ListMutationRejectionReason::unknown},
        {"list_not_found", std::nullopt},
        {"LIST_NOT_FOUND ", std::nullopt},
        {"listNotFound", std::nullopt},
        {"TASK_NOT_FOUND", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(domain::fromRawValue<ListMutationRejectionReason>(testCase.text),
                  testCase.expected);
    }
}

TEST(ListMutationRejectionReasonTest, JsonIsTheCodeAndAnUnknownCodeFailsToRead) {
    const nlohmann::ordered_json written = ListMutationRejectionReason::lastListDeleteForbidden;
    EXPECT_EQ(written, "LAST_LIST_DELETE_FORBIDDEN");
    EXPECT_EQ(written.get<ListMutationRejectionReason>(),
              ListMutationRejectionReason::lastListDeleteForbidden);
    // An unknown code throws when read from JSON, while fromRawValue returns an empty optional.
    EXPECT_THROW((void)nlohmann::ordered_json("list_not_found").get<ListMutationRejectionReason>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::sync
