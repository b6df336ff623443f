// What the user-configuration store's tables hold, as one plain value the suite arranges a store
// with and inspects a store by.
#pragma once

#include <map>
#include <string>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncDriver.h"

namespace quorla::local_db::testing {

// The three tables the driver writes (only their "USER_CONFIG" rows), keyed by document path or
// user id.
struct UserConfigStoreState {
    std::map<std::string, LocalUserConfigRawDocumentRecord> rawDocuments;
    std::map<std::string, LocalUserConfigFailureRecord> syncFailures;
    std::map<std::string, UserConfigProjectionRecord> userConfigs;

    bool operator==(const UserConfigStoreState&) const = default;
};

}  // namespace quorla::local_db::testing
