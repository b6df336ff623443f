/*
 * Checks that requireIcuSuccess returns on success and on ICU warnings, but ends the process on a
 * failure with a message naming the task and the error code.
 */
#include "Domain/Text/IcuStatus.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(IcuStatusDeathTest, PassesSuccessAndWarningsAndAbortsOnFailureNamingIt) {
    requireIcuSuccess(U_ZERO_ERROR, "nothing");
    requireIcuSuccess(U_USING_DEFAULT_WARNING, "a fallback");

    EXPECT_DEATH(requireIcuSuccess(U_MEMORY_ALLOCATION_ERROR, "the NFC normaliser"),
                 "ICU failure in the NFC normaliser: U_MEMORY_ALLOCATION_ERROR");
}

}  // namespace
}  // namespace quorla::domain
