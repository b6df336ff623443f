/*
 * Checks that errors of separate features can be caught through their common base, InvariantError,
 * with their text intact. Each table row pairs a function that throws one error with the text
 * expected from what().
 */
#include "Domain/Core/InvariantError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Domain/Workspace/LegacyMigrationInvariantError.h"
#include "Domain/Workspace/WorkspaceSharingInvariantError.h"

namespace quorla::domain {
namespace {

TEST(InvariantErrorTest, EveryFeatureErrorIsCaughtAsAnInvariantErrorWithItsText) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::string text;
    };
    const Case cases[] = {
        {"sharing",
         [] {
             throw WorkspaceSharingInvariantError(
                 WorkspaceSharingInvariantError::Case::invalidMemberRemoval);
         },
         "Removing a non-owner must preserve Workspace invariants."},
        {"legacy migration",
         [] {
             throw LegacyMigrationInvariantError(
                 LegacyMigrationInvariantError::Case::missingCurrentMembership);
         },
         "missingCurrentMembership"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        try {
            each.thrower();
            // Reached only if the thrower returns normally; without it such a row would pass
            // unnoticed. ADD_FAILURE records the failure and lets the remaining rows run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const InvariantError& error) {
            EXPECT_EQ(error.what(), each.text);
        }
    }
}

}  // namespace
}  // namespace quorla::domain
