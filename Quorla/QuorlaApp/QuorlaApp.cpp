/*
 * Drives start-up from the launch recipe to a running environment or a reported failure. A scene
 * phase change or a retry goes through `restart`, which cancels the current run and spawns
 * another; `run` then awaits the recipe's steps in order and checks after each wait whether it may
 * still go on. Errors caught before the first run are kept in `earlyFailure_` until an active run
 * hands them to `fail`. The state, title, message and retry answers are all computed from
 * `environment_`, `configurationFailed_` and `failureDetail_`, so these are set before
 * `stateChanged` is emitted.
 */
#include "Quorla/QuorlaApp/QuorlaApp.h"

#include <QKeySequence>
#include <QPointer>
#include <QtGlobal>

#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "L10n/Catalogs/AppShell/AppShellTranslate.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/QuorlaApp/LaunchAnalytics.h"
#include "Quorla/QuorlaApp/LaunchFailureText.h"

namespace quorla::app {

namespace {

constexpr const char* kPreparingTheFolders = "preparing the folders";

// A key the catalog has no text for is shown as the key itself, so the view never gets an empty
// string for a missing translation.
QString appShellText(l10n::AppLocale locale, std::string_view key) {
    const auto text = l10n::AppShell::translate(locale, key, {});
    return QString::fromStdString(text.value_or(std::string(key)));
}

}  // namespace

QuorlaApp::QuorlaApp(AppLaunchComposition launch, QObject* parent)
    : QObject(parent), launch_(std::move(launch)) {
    // Without its folders the start does not touch the cloud clients; `retry` configures them once
    // the folders pass.
    if (launch_.startupFailure) {
        earlyFailure_ = launch_.startupFailure;
        earlyFailureStep_ = kPreparingTheFolders;
        return;
    }
    configureCloud();
}

void QuorlaApp::configureCloud() {
    try {
        launch_.configureFirebase();
    } catch (...) {
        earlyFailure_ = std::current_exception();
        earlyFailureStep_ = "configuring the cloud clients";
    }
}

QuorlaApp::~QuorlaApp() {
    if (running_) {
        running_->cancel();
    }
}

QString QuorlaApp::state() const {
    // The environment is tested first, so once it is stored the answer stays "running" whatever
    // the failure flag says.
    if (environment_) {
        return QStringLiteral("running");
    }
    return configurationFailed_ ? QStringLiteral("failed") : QStringLiteral("loading");
}

QObject* QuorlaApp::environmentObject() const {
    // A borrowed pointer, null until the launch succeeds; `environment_` keeps the ownership.
    return environment_.get();
}

QString QuorlaApp::stateTitle(l10n::AppLocale locale) const {
    return appShellText(locale, configurationFailed_ ? "bootstrap.error.title" : "bootstrap.title");
}

QString QuorlaApp::stateMessage(l10n::AppLocale locale) const {
    if (!configurationFailed_) {
        // A returning user is only waited for; "Just a moment." is the search's own wait.
        return appShellText(locale, firstStart_ ? "bootstrap.message" : "search.loadingMessage");
    }
    switch (failureDetail_.kind) {
        case LaunchFailureDetail::Kind::keyringLocked:
        // Shares the locked keyring's message, but `canRetry` does not accept this kind, so no
        // retry comes with it.
        case LaunchFailureDetail::Kind::keyringUnanswered:
            return appShellText(locale, "bootstrap.error.keyringMessage");
        case LaunchFailureDetail::Kind::folder:
            return appShellText(locale, "bootstrap.error.folderMessage");
        default:
            return appShellText(locale, "bootstrap.error.message");
    }
}

void QuorlaApp::setFirstStart(bool firstStart) {
    if (firstStart_ != firstStart) {
        firstStart_ = firstStart;
        Q_EMIT firstStartChanged();
    }
}

bool QuorlaApp::canRetry() const {
    if (!configurationFailed_ || environment_) {
        return false;
    }
    // The folder case also needs the recipe's `prepareFolders`, because `retry` calls it without
    // testing it again.
    return failureDetail_.kind == LaunchFailureDetail::Kind::keyringLocked ||
           (failureDetail_.kind == LaunchFailureDetail::Kind::folder &&
            static_cast<bool>(launch_.prepareFolders));
}

void QuorlaApp::retry() {
    if (!canRetry()) {
        return;
    }
    if (failureDetail_.kind == LaunchFailureDetail::Kind::folder) {
        // The run fails again at once, naming the folder, while one still cannot be written.
        earlyFailure_ = nullptr;
        try {
            launch_.prepareFolders();
            // Catches its own errors, so the handler below sees only a folder failure and the step
            // name it sets is right.
            configureCloud();
        } catch (...) {
            earlyFailure_ = std::current_exception();
            earlyFailureStep_ = kPreparingTheFolders;
        }
    }
    // Both are cleared before the new run, which returns at once while `configurationFailed_` is
    // set.
    configurationFailed_ = false;
    failureDetail_ = {};
    Q_EMIT stateChanged();
    restart();
}

QString QuorlaApp::retryLabel(l10n::AppLocale locale) const {
    return appShellText(locale, "bootstrap.retryLabel");
}

QString QuorlaApp::stateDetails(l10n::AppLocale locale) const {
    return QString::fromStdString(launchFailureDetailText(failureDetail_, locale));
}

QStringList QuorlaApp::quitSequences() {
    QStringList sequences;
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::Quit)) {
        sequences.append(sequence.toString(QKeySequence::PortableText));
    }
    return sequences.isEmpty() ? QStringList{QStringLiteral("Ctrl+Q")} : sequences;
}

void QuorlaApp::setScenePhase(Qt::ApplicationState phase) {
    // A repeated phase is ignored only once a run exists: a first call with
    // `ApplicationSuspended`, the initial value of `phase_`, still starts one.
    if (running_ && phase == phase_) {
        return;
    }
    phase_ = phase;
    restart();
}

void QuorlaApp::restart() {
    if (running_) {
        running_->cancel();
    }
    // The task may outlive this object, so it holds a guarded pointer that turns null on
    // destruction rather than a plain `this`.
    QPointer<QuorlaApp> self(this);
    running_ = runtime::spawn([self](runtime::CancellationToken token) -> QCoro::Task<void> {
        if (self) {
            co_await self->run(std::move(token));
        }
    });
}

void QuorlaApp::abandon(const char* step, std::exception_ptr reason) {
    if (environment_ || configurationFailed_) {
        return;
    }
    if (running_) {
        // Cancelled before the failure is shown, so the run stops at its next check instead of
        // storing an environment over it.
        running_->cancel();
    }
    fail(step, std::move(reason));
}

QCoro::Task<void> QuorlaApp::run(runtime::CancellationToken token) {
    QPointer<QuorlaApp> self(this);
    if (phase_ != Qt::ApplicationActive || environment_ || configurationFailed_) {
        co_return;
    }
    try {
        co_await launch_.prepareForeground();
    } catch (...) {
        if (self) {
            fail("preparing the foreground", std::current_exception());
        }
        co_return;
    }
    // `self` has to be tested first: the object may have been destroyed during the wait, and
    // `phase_` is a member.
    if (!self || token.isCancelled() || phase_ != Qt::ApplicationActive) {
        co_return;
    }
    // Looked at only in a run that is still active here; one that left earlier keeps the failure
    // for the next run.
    if (earlyFailure_) {
        fail(earlyFailureStep_, earlyFailure_);
        co_return;
    }
    // Optional in the recipe: without it `firstStart_` keeps its value and the launch goes
    // straight on to the environment.
    if (launch_.readSignedInUser) {
        bool returning = false;
        try {
            returning = co_await launch_.readSignedInUser();
        } catch (...) {
            if (self) {
                fail("reading the stored sign-in", std::current_exception());
            }
            co_return;
        }
        if (!self || token.isCancelled() || phase_ != Qt::ApplicationActive) {
            co_return;
        }
        setFirstStart(!returning);
    }
    std::shared_ptr<AppEnvironment> environment;
    try {
        environment = co_await launch_.makeEnvironment();
    } catch (...) {
        if (self) {
            fail("building the environment", std::current_exception());
        }
        co_return;
    }
    // A run cancelled or no longer active while it built drops what it built.
    if (!self || token.isCancelled() || phase_ != Qt::ApplicationActive || environment_ ||
        configurationFailed_) {
        co_return;
    }
    std::shared_ptr<app_composition::ProductAnalyticsStore> analytics;
    try {
        analytics = launch_.makeAnalytics(environment);
    } catch (...) {
        fail("building the analytics", std::current_exception());
        co_return;
    }
    connectLaunchAnalytics(*environment, analytics);
    // Both stores are filled before the signal, so a slot that sees "running" also finds the
    // analytics.
    productAnalytics_ = std::move(analytics);
    environment_ = std::move(environment);
    Q_EMIT stateChanged();
    // Awaited after the signal, so the state already reads "running" while the environment is
    // still starting.
    co_await launch_.startEnvironment(environment_);
}

void QuorlaApp::fail(const char* step, std::exception_ptr error) {
    // The one trace of why the window shows its start-up error.
    qWarning("start-up failed while %s: %s", step, launchFailureText(error).c_str());
    // Only the first failure decides what the window shows. A later one, such as a step that
    // throws after `abandon`, is still logged and reported but changes neither the detail nor the
    // state.
    if (!configurationFailed_) {
        failureDetail_ = launchFailureDetail(error, app_logic::RuntimeConfigEnvironment::current());
    }
    launch_.reportFailure(std::move(error));
    if (!configurationFailed_) {
        configurationFailed_ = true;
        Q_EMIT stateChanged();
    }
}

}  // namespace quorla::app
