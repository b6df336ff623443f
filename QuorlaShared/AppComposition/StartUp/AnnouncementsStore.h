// The product announcements for the display language, and whether the task list points to a new
// one.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Announcements/Announcement.h"
#include "AppLogic/Announcements/AnnouncementLogic.h"
#include "AppLogic/Announcements/AnnouncementSource.h"
#include "AppLogic/Announcements/AnnouncementsState.h"
#include "Domain/Time/Instant.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AppLifecycleSource;
}

namespace quorla::runtime {
class Clock;
}

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Main thread only; one for the process. Fetches when the application becomes active and a fetch
// is due, every interval while it stays active, when the screen opens and when the language
// changes. A fetch under way is shared by every refresh that finds it; results that arrive after a
// change of language or a newer fetch are dropped. Balloon claims go to the given preferences.
class AnnouncementsStore final : public QObject,
                                 public std::enable_shared_from_this<AnnouncementsStore> {
    Q_OBJECT

public:
    struct Arguments {
        std::shared_ptr<app_logic::AnnouncementSource> source;
        // A wall clock: fetch times are compared with it.
        std::shared_ptr<runtime::Clock> clock;
        std::shared_ptr<shared_preferences::PreferencesFile> preferences;
    };

    // Shared, because the refresh timer holds the store weakly.
    [[nodiscard]] static std::shared_ptr<AnnouncementsStore> create(Arguments arguments);
    ~AnnouncementsStore() override;

    // The first announcement of the applied feed; notifies `latestChanged`.
    [[nodiscard]] const std::optional<app_logic::Announcement>& latest() const { return latest_; }
    // Notifies `stateChanged`.
    [[nodiscard]] const app_logic::AnnouncementsState& state() const { return state_; }

    // Follows the lifecycle for `language` until `token` is cancelled, the phases end or a newer
    // observe begins.
    QCoro::Task<void> observe(std::string language, app_logic::AppLifecycleSource& lifecycle,
                              runtime::CancellationToken token);
    // True when this call applied a feed, fetched or cached.
    QCoro::Task<bool> refresh(std::string language, app_logic::AnnouncementRefreshReason reason,
                              runtime::CancellationToken token);
    // A refresh for the opened screen.
    QCoro::Task<bool> load(std::string language, runtime::CancellationToken token);
    // True, once per announcement, when the balloon for the latest one `id` is to be shown now.
    bool claimBalloon(const std::string& id, const std::optional<domain::Instant>& confirmedAt);

Q_SIGNALS:
    void latestChanged();
    void stateChanged();

private:
    explicit AnnouncementsStore(Arguments arguments);

    void selectLanguage(const std::string& language);
    void apply(const app_logic::AnnouncementFetchResult& result);
    void setLatest(std::optional<app_logic::Announcement> latest);
    void setState(app_logic::AnnouncementsState state);
    [[nodiscard]] std::chrono::system_clock::time_point now() const;
    // Seconds until the next timed refresh: what is left of the interval since the last fetch,
    // a whole interval when none is left.
    [[nodiscard]] double timerDelaySeconds() const;
    // Ends with its observation: an older loop's timer must not switch back to its language.
    [[nodiscard]] runtime::TaskHandle<> startRefreshTimer(const std::string& language,
                                                          std::uint64_t observation);
    static QCoro::Task<void> runRefreshTimer(std::weak_ptr<AnnouncementsStore> weak,
                                             std::shared_ptr<runtime::Clock> clock,
                                             std::string language, std::uint64_t observation,
                                             runtime::CancellationToken token);

    Arguments arguments_;
    std::optional<app_logic::Announcement> latest_;
    app_logic::AnnouncementsState state_ = app_logic::AnnouncementsLoading{};
    std::optional<std::string> language_;
    std::optional<std::chrono::system_clock::time_point> lastFetchedAt_;
    std::optional<runtime::TaskHandle<app_logic::AnnouncementFetchResult>> pendingFetch_;
    std::uint64_t generation_ = 0;
    std::uint64_t observationGeneration_ = 0;
};

}  // namespace quorla::app_composition
