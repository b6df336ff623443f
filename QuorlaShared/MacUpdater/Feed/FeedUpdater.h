// Our updater: checks the build's signed feed when the user asks and once a day, offers a newer
// release through the user driver and hands an approved one to the installer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>

#include "MacUpdater/Feed/UpdateConfiguration.h"
#include "MacUpdater/Feed/UpdateFeedFetch.h"
#include "MacUpdater/Feed/UpdateFeedRelease.h"
#include "MacUpdater/Updater.h"
#include "MacUpdater/UpdaterError.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::mac_updater {

class UpdateInstaller;
class UpdateUserDriver;

// Main thread only. One check (a session) at a time: it runs from its start until the user
// acknowledges its result, cancels it, dismisses the offer, or the installer ends the update;
// meanwhile canCheckForUpdates() is false. Release notes and bring-to-front are never asked for:
// the feed has none.
class FeedUpdater final : public QObject, public Updater {
    Q_OBJECT

public:
    struct Parts {
        UpdateConfiguration configuration;
        // Where this installation lives (runningInstallPrefix() in the application).
        std::filesystem::path installPrefix;
        // Never stepped (MonotonicClock in the application): the schedule and the deadline.
        std::shared_ptr<runtime::Clock> clock;
        // None: every release is information-only.
        std::shared_ptr<UpdateInstaller> installer;
    };

    static constexpr double kCheckIntervalMilliseconds = 86'400'000;

    FeedUpdater(UpdateUserDriver& driver, Parts parts);
    ~FeedUpdater() override;

    // The factory MacUpdateController::create takes.
    [[nodiscard]] static std::function<std::unique_ptr<Updater>(UpdateUserDriver&)> factory(
        Parts parts);

    // Without a feed URL or key: nothing is ever fetched, scheduled or shown. A refused setting
    // throws UpdaterError("configuration"). Otherwise tells the driver when the installer put
    // this version in place (installedAndRestarted), asks its permission once, then checks now
    // and every kCheckIntervalMilliseconds while automatic checks are allowed. Later calls after
    // a start do nothing.
    void start() override;
    void checkForUpdates() override;
    [[nodiscard]] bool canCheckForUpdates() const override;
    void observeCanCheck(std::function<void(bool)> observer) override;

private:
    struct Session {
        std::uint64_t generation = 0;
        bool userInitiated = false;
        runtime::CancellationSource cancellation;
        // The request is still out: the user's cancel still reaches it.
        bool fetching = true;
    };

    // The update that put this version in place, told once: a session until its acknowledgement.
    void reportInstalled();
    void startSchedule();
    void beginCheck(bool userInitiated);
    void cancelCheck(std::uint64_t generation);
    void finishCheck(std::uint64_t generation, std::optional<UpdateFeedAnswer> answer,
                     std::optional<UpdaterError> failure);
    void offer(std::uint64_t generation, UpdateFeedRelease release);
    void answerChoice(std::uint64_t generation, UpdateFeedRelease release, bool install);
    void failCheck(std::uint64_t generation, const UpdaterError& error);
    void endSession(std::uint64_t generation);
    [[nodiscard]] bool isCurrent(std::uint64_t generation) const;
    void notifyCanCheck();

    UpdateUserDriver& driver_;
    Parts parts_;
    bool installable_ = false;
    std::shared_ptr<QNetworkAccessManager> network_;
    std::optional<CheckedUpdateConfiguration> checked_;
    bool started_ = false;
    bool permissionAsked_ = false;
    std::optional<runtime::TaskHandle<void>> schedule_;
    std::optional<Session> session_;
    std::uint64_t generations_ = 0;
    std::vector<std::function<void(bool)>> observers_;
    bool notifiedCanCheck_ = false;
};

}  // namespace quorla::mac_updater
