#include "Quorla/QuorlaApp/SoftwareUpdate.h"

#include "MacUpdater/Feed/FeedUpdater.h"
#include "MacUpdater/Feed/UpdateConfiguration.h"
#include "MacUpdater/Feed/UpdateInstallLocation.h"
#include "MacUpdater/MacUpdateController.h"
#include "Runtime/MonotonicClock.h"

namespace quorla::app {

std::unique_ptr<mac_updater::MacUpdateController> makeSoftwareUpdate() {
    mac_updater::UpdateConfiguration configuration = mac_updater::UpdateConfiguration::fromBuild();
    if (configuration.feedURL.empty() || configuration.publicKey.empty()) {
        return nullptr;
    }
    return mac_updater::MacUpdateController::create(mac_updater::FeedUpdater::factory({
        .configuration = std::move(configuration),
        .installPrefix = mac_updater::runningInstallPrefix(),
        .clock = std::make_shared<runtime::MonotonicClock>(),
        .installer = nullptr,
    }));
}

}  // namespace quorla::app
