// The installer of this installation: downloads the approved release's gzip'd tar, checks it
// against the signed length and digest, unpacks it beside the installation prefix, swaps it in
// and restarts the application from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QtGlobal>

#include "MacUpdater/Feed/UpdateInstaller.h"
#include "MacUpdater/Install/UpdatePrefixSwap.h"
#include "MacUpdater/UpdaterError.h"
#include "Runtime/Cancellation.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::mac_updater {

// Main thread only; all file work runs on the thread pool. Every failure is the driver's
// updaterFailed, after the download and the staging folder are removed, the prefix as it was. A
// cancelled download ends silently. Destroying the installer stops what runs and tells the
// driver nothing more.
class ArchiveUpdateInstaller final : public UpdateInstaller,
                                     public std::enable_shared_from_this<ArchiveUpdateInstaller> {
public:
    // Starts `executable` once the process `processId` has ended; true when it started.
    using Restarter =
        std::function<bool(qint64 processId, const std::filesystem::path& executable)>;

    struct Parts {
        // <AppLocalDataLocation>/updates: "downloads/" and the "installed-version" marker.
        std::filesystem::path stateFolder;
        // The installation replaced (runningInstallPrefix() in the application); the update is
        // unpacked beside it, on its file system.
        std::filesystem::path installPrefix;
        // Never stepped (MonotonicClock in the application): the download's idle deadline.
        std::shared_ptr<runtime::Clock> clock;
        // startUpdateRestarter in the application.
        Restarter restarter;
        // Asks the application to quit; true when it will.
        std::function<bool()> requestTermination;
        UpdatePrefixRenames renames = systemPrefixRenames();
    };

    [[nodiscard]] static std::shared_ptr<ArchiveUpdateInstaller> create(Parts parts);
    ~ArchiveUpdateInstaller() override;
    ArchiveUpdateInstaller(const ArchiveUpdateInstaller&) = delete;
    ArchiveUpdateInstaller& operator=(const ArchiveUpdateInstaller&) = delete;

    // downloadStarted (its cancel holds until the unpacking starts), downloadLengthKnown with the
    // signed length, downloadReceived per chunk written, extractionStarted, extractionProgressed
    // up to 1, readyToInstall. Install: the marker, the swap, the old tree and the download
    // removed, the restarter started with this process's id and "<prefix>/bin/quorla", then
    // installing with the application's answer to requestTermination (its retry asks again).
    // Dismiss: the download and the staging folder removed, updateEnded.
    void install(UpdateFeedRelease release, UpdateUserDriver& driver,
                 std::function<void()> ended) override;

    // Reads and removes the "installed-version" marker (blocking; a few bytes).
    [[nodiscard]] bool takeInstalledVersion(const app_logic::AppSemanticVersion& running) override;

private:
    struct Job;
    struct Running {
        runtime::CancellationSource cancellation;
        std::shared_ptr<std::atomic<bool>> stop;
        // Until the unpacking starts, the user's cancel reaches the download.
        bool cancellable = true;
    };

    explicit ArchiveUpdateInstaller(Parts parts);

    // Each holds the installer weakly and looks again after every wait.
    static QCoro::Task<void> run(std::weak_ptr<ArchiveUpdateInstaller> weak, Job job);
    // How an update that installs nothing ends, once its files are gone: cancelled (silently),
    // dismissed (updateEnded) or failed (updaterFailed, ended on its acknowledgement).
    enum class Ending { cancelled, dismissed, failed };
    static QCoro::Task<void> end(std::weak_ptr<ArchiveUpdateInstaller> weak, Job job, Ending ending,
                                 UpdaterError failure);
    // What a failed step means: a cancel, the step's own code, else "files".
    static void noteFailure(std::exception_ptr error, Ending& ending, UpdaterError& failure);
    void cancelDownload(std::uint64_t generation);
    void askTermination(UpdateUserDriver& driver);
    void finish(std::uint64_t generation);

    Parts parts_;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::map<std::uint64_t, Running> running_;
    std::uint64_t generations_ = 0;
};

}  // namespace quorla::mac_updater
