// The application's start-up: the window's three states and the launch task that moves them.
#pragma once

#include <exception>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "L10n/Runtime/AppLocale.h"
#include "Quorla/QuorlaApp/AppLaunchComposition.h"
#include "Quorla/QuorlaApp/LaunchFailureDetails.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {

class AppEnvironment;

// Main thread only. `state` is "loading" until the launch stores an environment ("running") or
// one of its steps fails ("failed"); "running" is never left, and "failed" only by `retry` after a
// keyring that stayed locked, which may be unlocked meanwhile, or a folder that could not be
// written, which may be mended meanwhile. The cloud configuration runs once, at construction,
// unless the recipe carries a start-up failure (then once the folders pass again); either failure
// is acted on by the first run in the active phase. Every change of the
// scene phase cancels the running launch run and starts a new one; only a run that starts and
// stays active and uncancelled builds and stores an environment, with its analytics store.
class QuorlaApp final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QObject* environment READ environmentObject NOTIFY stateChanged)
    Q_PROPERTY(QStringList quitSequences READ quitSequences CONSTANT)
    Q_PROPERTY(bool firstStart READ firstStart NOTIFY firstStartChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY stateChanged)

public:
    explicit QuorlaApp(AppLaunchComposition launch, QObject* parent = nullptr);
    ~QuorlaApp() override;

    [[nodiscard]] QString state() const;
    [[nodiscard]] const std::shared_ptr<AppEnvironment>& environment() const {
        return environment_;
    }
    [[nodiscard]] QObject* environmentObject() const;
    // Set with the environment, never without it.
    [[nodiscard]] const std::shared_ptr<app_composition::ProductAnalyticsStore>& productAnalytics()
        const {
        return productAnalytics_;
    }

    // The scene's phase, from the application's state; the first call starts the first run.
    void setScenePhase(Qt::ApplicationState phase);
    // Ends a start still loading as failed for `reason` (a wait the person gave up), as a step
    // failing does; the run under way then stores nothing. Nothing once running or failed.
    void abandon(const char* step, std::exception_ptr reason);

    // Whether this start has no signed-in user to come back to, so the loading view tells of
    // setting up the first workspace; false until the launch says so.
    [[nodiscard]] bool firstStart() const { return firstStart_; }
    void setFirstStart(bool firstStart);

    // Whether the failed start may be tried again in this process: the keyring stayed locked, or a
    // folder could not be written and the recipe checks the folders again.
    [[nodiscard]] bool canRetry() const;
    // Loading again and a new run, once `canRetry`; nothing otherwise. A folder failure checks
    // the folders again first, and configures the cloud clients once they pass.
    Q_INVOKABLE void retry();

    // The title and message of the state view ("loading" and "failed") in `locale`: a failure of
    // the keyring or of a folder says so instead of pointing at the connection.
    Q_INVOKABLE QString stateTitle(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString stateMessage(quorla::l10n::AppLocale locale) const;
    // The label of `retry`'s action.
    Q_INVOKABLE QString retryLabel(quorla::l10n::AppLocale locale) const;
    // Once failed, the folder or file at fault and why; empty otherwise.
    Q_INVOKABLE QString stateDetails(quorla::l10n::AppLocale locale) const;

    // The window's quit shortcut and its closing ask the process to end, as the termination
    // signals do.
    Q_INVOKABLE void requestTermination() { Q_EMIT terminationRequested(); }
    // The platform's quit keys; Ctrl+Q where it has none (a platform with the Windows key scheme,
    // as the offscreen one).
    [[nodiscard]] static QStringList quitSequences();

Q_SIGNALS:
    void stateChanged();
    void firstStartChanged();
    void terminationRequested();

private:
    // Configures the cloud clients, keeping the error for the next run.
    void configureCloud();
    // Cancels the run under way and starts a new one.
    void restart();
    QCoro::Task<void> run(runtime::CancellationToken token);
    // Logs the step and its error's cause, then shows the start-up error.
    void fail(const char* step, std::exception_ptr error);

    AppLaunchComposition launch_;
    // The failure found before the first run, and the step it belongs to.
    std::exception_ptr earlyFailure_;
    const char* earlyFailureStep_ = nullptr;
    Qt::ApplicationState phase_ = Qt::ApplicationSuspended;
    bool configurationFailed_ = false;
    bool firstStart_ = false;
    LaunchFailureDetail failureDetail_;
    std::shared_ptr<app_composition::ProductAnalyticsStore> productAnalytics_;
    std::shared_ptr<AppEnvironment> environment_;
    std::optional<runtime::TaskHandle<void>> running_;
};

}  // namespace quorla::app
