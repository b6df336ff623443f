/*
 * Assembles the update controller from the build's configuration, or gives null when the build
 * carries no feed address or no public key. The feed updater and the installer share one clock and
 * one install prefix, and the installer exists only when there is a data folder to keep its
 * downloads in.
 */
#include "Quorla/QuorlaApp/SoftwareUpdate.h"

#include <filesystem>
#include <utility>

#include <QFile>
#include <QStandardPaths>

#include "MacUpdater/Feed/FeedUpdater.h"
#include "MacUpdater/Feed/UpdateConfiguration.h"
#include "MacUpdater/Feed/UpdateInstallLocation.h"
#include "MacUpdater/Install/ArchiveUpdateInstaller.h"
#include "MacUpdater/Install/UpdateRestarter.h"
#include "MacUpdater/MacUpdateController.h"
#include "Runtime/MonotonicClock.h"

namespace quorla::app {

std::unique_ptr<mac_updater::MacUpdateController> makeSoftwareUpdate(
    std::function<bool()> requestTermination) {
    mac_updater::UpdateConfiguration configuration = mac_updater::UpdateConfiguration::fromBuild();
    // One missing value is enough to turn updates off, so callers must be ready for a null
    // controller.
    if (configuration.feedURL.empty() || configuration.publicKey.empty()) {
        return nullptr;
    }
    const auto clock = std::make_shared<runtime::MonotonicClock>();
    const std::filesystem::path& prefix = mac_updater::runningInstallPrefix();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Without a data folder there is nowhere to download to: releases are information only.
    std::shared_ptr<mac_updater::ArchiveUpdateInstaller> installer;
    if (!data.isEmpty()) {
        // `requestTermination` is handed over only here; with no installer it is dropped unused. A
        // data folder `/home/a/data` gives the state folder `/home/a/data/updates`.
        installer = mac_updater::ArchiveUpdateInstaller::create({
            .stateFolder = std::filesystem::path(QFile::encodeName(data).toStdString()) / "updates",
            .installPrefix = prefix,
            .clock = clock,
            .restarter = mac_updater::startUpdateRestarter,
            .requestTermination = std::move(requestTermination),
        });
    }
    // The installer may be null here. The configuration is moved last, after its fields were
    // checked above.
    return mac_updater::MacUpdateController::create(mac_updater::FeedUpdater::factory({
        .configuration = std::move(configuration),
        .installPrefix = prefix,
        .clock = clock,
        .installer = std::move(installer),
    }));
}

}  // namespace quorla::app
