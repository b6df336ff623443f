// The application's software update: our feed updater behind the update controller, for builds
// that name a feed.
#pragma once

#include <functional>
#include <memory>

namespace quorla::mac_updater {
class MacUpdateController;
}

namespace quorla::app {

// The controller over the feed updater of this installation, not started; none when the build
// names no feed URL or key, so such a build offers no update check at all. An approved release
// is installed into this installation's prefix (when it can take one) with its state under
// <AppLocalDataLocation>/updates, and `requestTermination` (true when the application will
// quit) ends the application for the restart.
[[nodiscard]] std::unique_ptr<mac_updater::MacUpdateController> makeSoftwareUpdate(
    std::function<bool()> requestTermination);

}  // namespace quorla::app
