// What installs a release the user approved.
#pragma once

#include <functional>

#include "MacUpdater/Feed/UpdateFeedRelease.h"

namespace quorla::mac_updater {

class UpdateUserDriver;

// Main thread only.
class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;

    // Takes over the update of `release`: downloads, checks and installs it, telling `driver`
    // each step, and calls `ended` once when the update is over (installed, failed or
    // cancelled); until then no other check starts.
    virtual void install(UpdateFeedRelease release, UpdateUserDriver& driver,
                         std::function<void()> ended) = 0;
};

}  // namespace quorla::mac_updater
