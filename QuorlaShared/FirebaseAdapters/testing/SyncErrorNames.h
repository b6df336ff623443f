// The names of the cloud readers' failures, for tests that compare described results.
#pragma once

#include <string>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"

namespace quorla::firebase_adapters::testing {

[[nodiscard]] inline std::string syncErrorName(FirestoreSyncError error) {
    switch (error) {
        case FirestoreSyncError::offline:
            return "offline";
        case FirestoreSyncError::accessDenied:
            return "accessDenied";
        case FirestoreSyncError::syncFailed:
            return "syncFailed";
    }
    return "?";
}

}  // namespace quorla::firebase_adapters::testing
