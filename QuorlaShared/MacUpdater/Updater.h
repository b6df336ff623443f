// The updater a user driver serves: started once, asked for a check on the user's behalf, and
// watched for whether a check can start now.
#pragma once

#include <functional>

namespace quorla::mac_updater {

// Main thread only.
class Updater {
public:
    virtual ~Updater() = default;

    // Throws UpdaterError when it cannot start.
    virtual void start() = 0;
    // Starts a check on the user's behalf; nothing while canCheckForUpdates() is false.
    virtual void checkForUpdates() = 0;
    [[nodiscard]] virtual bool canCheckForUpdates() const = 0;
    // Calls `observer` with the current value at once and with every change after, for the life
    // of the updater.
    virtual void observeCanCheck(std::function<void(bool)> observer) = 0;
};

}  // namespace quorla::mac_updater
