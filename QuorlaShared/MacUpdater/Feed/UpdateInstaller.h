// What installs a release the user approved.
#pragma once

#include <functional>

#include "AppLogic/Config/AppSemanticVersion.h"
#include "MacUpdater/Feed/UpdateFeedRelease.h"

namespace quorla::mac_updater {

class UpdateUserDriver;

// Main thread only.
class UpdateInstaller {
public:
    virtual ~UpdateInstaller() = default;

    // Takes over the update of `release`: downloads, checks and installs it, telling `driver`
    // each step, and calls `ended` once when the update is over (installed, failed or
    // cancelled); until then no other check starts. `driver` outlives the installer.
    virtual void install(UpdateFeedRelease release, UpdateUserDriver& driver,
                         std::function<void()> ended) = 0;

    // At start: whether an installation of this installer put `running` in place and has not
    // been told yet. Answers true once: what it kept of the installation goes as it is read.
    [[nodiscard]] virtual bool takeInstalledVersion(
        const app_logic::AppSemanticVersion& running) = 0;
};

}  // namespace quorla::mac_updater
