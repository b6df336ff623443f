/*
 * Checks how syncError sorts a stored exception: a CloudDocumentError by its status code, a
 * FirestoreSyncError as itself, and the other exceptions tried here as syncFailed.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"

namespace quorla::firebase_adapters {
namespace {

TEST(FirestoreSyncErrorTest, ClassifiesStatusCodes) {
    struct Case {
        int code;
        FirestoreSyncError expected;
    };
    // These are gRPC status codes: 4 (deadline exceeded) and 14 (unavailable) mean offline, 7
    // (permission denied) and 16 (unauthenticated) mean accessDenied. 99 is no gRPC code and shows
    // the fallback.
    const std::vector<Case> cases = {
        {4, FirestoreSyncError::offline},      {14, FirestoreSyncError::offline},
        {7, FirestoreSyncError::accessDenied}, {16, FirestoreSyncError::accessDenied},
        {3, FirestoreSyncError::syncFailed},   {1, FirestoreSyncError::syncFailed},
        {13, FirestoreSyncError::syncFailed},  {99, FirestoreSyncError::syncFailed},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.code);

        EXPECT_EQ(syncError(std::make_exception_ptr(CloudDocumentError(row.code, "m"))),
                  row.expected);
    }
}

TEST(FirestoreSyncErrorTest, KeepsItsOwnCasesAndCallsEverythingElseSyncFailed) {
    EXPECT_EQ(syncError(std::make_exception_ptr(FirestoreSyncError::offline)),
              FirestoreSyncError::offline);
    EXPECT_EQ(syncError(std::make_exception_ptr(FirestoreSyncError::accessDenied)),
              FirestoreSyncError::accessDenied);
    EXPECT_EQ(syncError(std::make_exception_ptr(std::runtime_error("network"))),
              FirestoreSyncError::syncFailed);
    EXPECT_EQ(syncError(std::make_exception_ptr(FirestoreValueConversionError::invalidTimestamp)),
              FirestoreSyncError::syncFailed);
    // Rethrowing a null exception_ptr is undefined behaviour, so null needs an answer of its own.
    EXPECT_EQ(syncError(nullptr), FirestoreSyncError::syncFailed);
}

}  // namespace
}  // namespace quorla::firebase_adapters
