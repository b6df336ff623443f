// The user identifier the crash reports of this process carry.
#pragma once

#include <string>

namespace quorla::crash_reporting {

// One value for the whole process, "" while no user is known. Safe from any thread: a crash
// writer may read it from wherever the crash happens.
class CrashReportIdentity {
public:
    [[nodiscard]] static std::string userID();
    static void setUserID(std::string userID);
};

}  // namespace quorla::crash_reporting
