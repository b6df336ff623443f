/*
 * Keeps one user identifier for the process, which getter and setter touch only under one mutex.
 */
#include "FirebaseCrashReporting/CrashReportIdentity.h"

#include <mutex>
#include <utility>

namespace quorla::crash_reporting {
namespace {

std::mutex& identityMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& identity() {
    static std::string userID;
    return userID;
}

}  // namespace

std::string CrashReportIdentity::userID() {
    const std::scoped_lock lock(identityMutex());
    // The result is copied before the lock is released.
    return identity();
}

void CrashReportIdentity::setUserID(std::string userID) {
    const std::scoped_lock lock(identityMutex());
    identity() = std::move(userID);
}

}  // namespace quorla::crash_reporting
