// The user interface of an update, as the updater calls it: one callback per step, in the order
// an update meets them. Every reply, cancellation and acknowledgement goes back to the updater.
#pragma once

#include <cstdint>
#include <functional>

#include "MacUpdater/UpdateItem.h"
#include "MacUpdater/UpdaterError.h"

namespace quorla::mac_updater {

// Called on the main thread. A callback given to the driver may be called at most once; the
// updater ignores a later call.
class UpdateUserDriver {
public:
    using Action = std::function<void()>;
    using ChoiceReply = std::function<void(UpdateUserChoice)>;
    using PermissionReply = std::function<void(UpdatePermissionResponse)>;

    virtual ~UpdateUserDriver() = default;

    // May the updater check on its own schedule?
    virtual void permissionRequested(PermissionReply reply) = 0;
    virtual void userCheckStarted(Action cancel) = 0;
    virtual void updateFound(UpdateItem item, UpdateState state, ChoiceReply reply) = 0;
    virtual void releaseNotesLoaded() = 0;
    virtual void releaseNotesFailed() = 0;
    virtual void noUpdateFound(const UpdaterError& error, Action acknowledge) = 0;
    virtual void updaterFailed(const UpdaterError& error, Action acknowledge) = 0;
    virtual void downloadStarted(Action cancel) = 0;
    virtual void downloadLengthKnown(std::uint64_t bytes) = 0;
    virtual void downloadReceived(std::uint64_t bytes) = 0;
    virtual void extractionStarted() = 0;
    // The fraction unpacked; not always within 0 to 1, not always finite.
    virtual void extractionProgressed(double progress) = 0;
    virtual void readyToInstall(ChoiceReply reply) = 0;
    // Whether the application was terminated for the installation, and what tries again.
    virtual void installing(bool terminated, Action retryTermination) = 0;
    virtual void installedAndRestarted(bool restarted, Action acknowledge) = 0;
    virtual void updateEnded() = 0;
    virtual void bringToFront() = 0;
};

}  // namespace quorla::mac_updater
