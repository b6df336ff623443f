/*
 * Runs the callbacks one by one, each in its own try block, so a throw ends only that callback.
 */
#include "LocalDBModel/SyncStore/ChangeCallbacks.h"

#include <exception>

namespace quorla::local_db {

void callChangeCallbacks(const std::vector<LocalSyncChangeCallback>& callbacks,
                         const std::function<void(const std::string& reason)>& failed) {
    for (const auto& callback : callbacks) {
        std::string reason;
        try {
            callback();
            continue;
        } catch (const std::exception& error) {
            reason = error.what();
        } catch (...) {
            reason = "not a standard exception";
        }
        // Calling an empty std::function would throw std::bad_function_call, hence the test.
        if (failed) {
            failed(reason);
        }
    }
}

}  // namespace quorla::local_db
