// The process-wide suspend and resume broadcasts of the access layer, observed by the pools that
// ask for it.
#pragma once

#include <functional>

namespace quorla::persistence {

// Broadcasts reach every observing pool that is open when they are posted, on the posting thread;
// a pool opened later starts resumed. Any thread may post. While suspended, an observing pool runs
// no statement, so it takes no lock on its file: each statement, a running one included, fails
// with `SqlDatabaseError` {SQLITE_INTERRUPT, "the database is suspended"} until the next resume.
namespace SqlSuspension {

void postSuspend();
void postResume();

}  // namespace SqlSuspension

// Keeps `onBroadcast` registered for the broadcasts from construction to destruction. It is called
// with true for a suspend and false for a resume, one broadcast at a time, and never after the
// registration is destroyed (destruction waits for a broadcast in progress).
class SqlSuspensionRegistration {
public:
    explicit SqlSuspensionRegistration(std::function<void(bool suspended)> onBroadcast);
    ~SqlSuspensionRegistration();
    SqlSuspensionRegistration(const SqlSuspensionRegistration&) = delete;
    SqlSuspensionRegistration& operator=(const SqlSuspensionRegistration&) = delete;

private:
    std::function<void(bool suspended)> onBroadcast_;
};

}  // namespace quorla::persistence
