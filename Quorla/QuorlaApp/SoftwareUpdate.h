// The application's software update: our feed updater behind the update controller, for builds
// that name a feed.
#pragma once

#include <memory>

namespace quorla::mac_updater {
class MacUpdateController;
}

namespace quorla::app {

// The controller over the feed updater of this installation, not started; none when the build
// names no feed URL or key, so such a build offers no update check at all. Installing is not
// offered yet: every release found is shown as information only.
[[nodiscard]] std::unique_ptr<mac_updater::MacUpdateController> makeSoftwareUpdate();

}  // namespace quorla::app
