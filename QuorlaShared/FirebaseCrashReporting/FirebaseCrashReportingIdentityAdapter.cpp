/*
 * Passes the identifier on to the process-wide value, turning an absent one into the empty text
 * that means no user.
 */
#include "FirebaseCrashReporting/FirebaseCrashReportingIdentityAdapter.h"

#include "FirebaseCrashReporting/CrashReportIdentity.h"

namespace quorla::crash_reporting::FirebaseCrashReportingIdentityAdapter {

void setUserID(const std::optional<std::string>& userID) {
    CrashReportIdentity::setUserID(userID.value_or(std::string()));
}

}  // namespace quorla::crash_reporting::FirebaseCrashReportingIdentityAdapter
