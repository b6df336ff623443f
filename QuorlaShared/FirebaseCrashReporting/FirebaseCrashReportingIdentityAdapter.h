// How the rest of the system names the crash reports' user.
#pragma once

#include <optional>
#include <string>

namespace quorla::crash_reporting::FirebaseCrashReportingIdentityAdapter {

// The crash reports carry `userID` from now on, "" for none. Cannot fail.
void setUserID(const std::optional<std::string>& userID);

}  // namespace quorla::crash_reporting::FirebaseCrashReportingIdentityAdapter
